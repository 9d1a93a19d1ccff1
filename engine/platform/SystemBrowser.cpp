#include "engine/platform/SystemBrowser.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

extern char** environ;

namespace pb {

bool SystemBrowser::Launch(const std::string& url) {
    std::vector<char*> argv{const_cast<char*>(program_.c_str()), const_cast<char*>(url.c_str()), nullptr};
    // The browser never reads from the app's terminal, and inherits none of the app's files,
    // sockets or devices (the log file, audio, the window system). What it prints goes to the
    // log, not the terminal.
    int out[2] = {-1, -1};
    if (::pipe2(out, O_CLOEXEC) != 0) out[0] = out[1] = -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (out[1] >= 0) {
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = 0;
    int err = posix_spawnp(&pid, program_.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (out[1] >= 0) ::close(out[1]);
    if (err != 0) {
        if (out[0] >= 0) ::close(out[0]);
        Log::Warning("Browser: could not start " + program_ + ": " + std::strerror(err));
        return false;
    }
    // Log what the child prints and reap it when it ends, so it doesn't linger as a zombie; the
    // app never waits for it. The log is safe from any thread.
    std::thread([pid, fd = out[0], program = program_] {
        if (fd >= 0) {
            FILE* in = ::fdopen(fd, "r");
            char line[1024];
            while (in && std::fgets(line, sizeof line, in)) {
                std::string text(line);
                while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
                if (!text.empty()) Log::Info(program + ": " + text);
            }
            if (in)
                std::fclose(in);
            else
                ::close(fd);
        }
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
            Log::Warning(program + " ended with code " + std::to_string(WEXITSTATUS(status)));
    }).detach();
    return true;
}

}  // namespace pb

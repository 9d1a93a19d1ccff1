/*
 * Works out the app's folders from the environment and reads and writes whole files. DataDir,
 * ConfigDir and StateDir go through Folder, where a folder set by SetDataDir replaces all three
 * defaults; ShareDir and LocaleDir can start from the executable's own path instead. WriteAllBytes
 * builds a file under a temporary name and renames it into place, and MoveOldFile relies on that
 * to remove the old file only after the new one is complete. gMutex guards the folder settings.
 */
#include "engine/core/Paths.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>

#include "engine/core/Log.h"

namespace pb {
namespace fs = std::filesystem;
namespace {

std::mutex gMutex;
std::string gDataDir;    // set by SetDataDir; empty for the default
std::string gWarnedDir;  // the last folder we failed to create, so the warning isn't repeated

std::string HomeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

// $VAR/playband, else ~/<fallback>/playband. The XDG rules say a relative value is to be ignored.
std::string XdgDir(const char* var, const char* fallback) {
    if (const char* xdg = std::getenv(var); xdg && xdg[0] == '/') return std::string(xdg) + "/playband";
    return HomeDir() + "/" + fallback + "/playband";
}

std::string DefaultDataDir() {
    return XdgDir("XDG_DATA_HOME", ".local/share");
}

// The folder set by SetDataDir, or `fallback`; created (with a warning once when it can't be).
std::string Folder(const std::string& fallback) {
    std::string dir;
    {
        std::lock_guard lock(gMutex);
        dir = gDataDir.empty() ? fallback : gDataDir;
    }
    if (!Paths::CreateDirectories(dir)) {
        std::lock_guard lock(gMutex);
        if (gWarnedDir != dir) {
            gWarnedDir = dir;
            Log::Warning("Could not create the folder " + dir);
        }
    }
    return dir;
}

// write may take only part of the bytes: of 10 it may accept 4, then p moves on by 4 and 6 remain.
// A signal that arrives before any byte is written gives EINTR, which is retried.
bool WriteFully(int fd, const char* p, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

int FsyncRetrying(int fd) {
    int r;
    do r = ::fsync(fd);
    while (r != 0 && errno == EINTR);
    return r;
}

// Removes temporaries of `name` left by writers that died between creating and renaming them.
// Their names carry the writer's process id; one whose process is gone is stale.
void SweepStaleTemporaries(const std::string& dir, const std::string& name) {
    static std::mutex mutex;
    static std::set<std::string> swept;  // once per file and process is enough
    {
        std::lock_guard lock(mutex);
        // insert reports false for a path already there, so later writes of the same file skip the
        // folder scan.
        if (!swept.insert(dir + "/" + name).second) return;
    }
    std::string prefix = "." + name + ".";
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string file = it->path().filename().string();
        // A match needs the prefix, at least one more character and the .tmp ending: for
        // save.json, .save.json.812.3.tmp passes, and strtol then stops at the dot and gives 812.
        if (file.size() <= prefix.size() + 4 || file.compare(0, prefix.size(), prefix) != 0 ||
            file.compare(file.size() - 4, 4, ".tmp") != 0)
            continue;
        long pid = std::strtol(file.c_str() + prefix.size(), nullptr, 10);
        // Zero means no digits were found, and kill would take zero or a negative number as a
        // process group. Files with our own id may belong to a write in progress on another
        // thread.
        if (pid <= 0 || pid == getpid()) continue;
        // Signal 0 sends nothing and only checks that the process exists. EPERM means it exists
        // under another user, so only ESRCH counts as gone.
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) ::unlink(it->path().c_str());
    }
}

}  // namespace

void Paths::SetDataDir(std::string dir) {
    std::lock_guard lock(gMutex);
    gDataDir = std::move(dir);
}

std::string Paths::DataDir() {
    return Folder(DefaultDataDir());
}
std::string Paths::ConfigDir() {
    return Folder(XdgDir("XDG_CONFIG_HOME", ".config"));
}
std::string Paths::StateDir() {
    return Folder(XdgDir("XDG_STATE_HOME", ".local/state"));
}

std::string Paths::RuntimeDir() {
    if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && xdg[0] == '/') return xdg;
    return ConfigDir();
}

std::string Paths::ShareDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "";
    // An executable at /usr/bin/playband leads to /usr/share/playband.
    fs::path installed = exe.parent_path().parent_path() / "share" / "playband";
    if (fs::is_directory(installed, ec)) return installed.lexically_normal().string();
#if defined(PLAYBAND_SOURCE_DIR) && defined(PLAYBAND_BINARY_DIR)
    // Only programs of the build tree read the sources; an installed or copied one never does.
    const std::string build = PLAYBAND_BINARY_DIR;
    // The slash in the comparison keeps sibling folders out: with a build folder /w/build,
    // /w/build2/app doesn't match.
    if (exe.string().compare(0, build.size() + 1, build + "/") == 0 &&
        fs::is_directory(PLAYBAND_SOURCE_DIR, ec))
        return PLAYBAND_SOURCE_DIR;
#endif
    return "";
}

std::string Paths::LocaleDir() {
    std::error_code ec;
    if (const char* env = std::getenv("PLAYBAND_LOCALE_DIR"); env && *env) return env;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "";
    fs::path share = exe.parent_path().parent_path() / "share";
    // An installed app gets its answer here either way: without a locale folder it is an empty
    // string, with no fall-through to the build tree.
    if (fs::is_directory(share / "playband", ec))
        return fs::is_directory(share / "locale", ec) ? (share / "locale").lexically_normal().string() : "";
#if defined(PLAYBAND_BINARY_DIR)
    const std::string build = PLAYBAND_BINARY_DIR;
    if (exe.string().compare(0, build.size() + 1, build + "/") == 0 &&
        fs::is_directory(build + "/locale", ec))
        return build + "/locale";
#endif
    return "";
}

bool Paths::MoveOldFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    if (fs::exists(to, ec)) return true;
    if (!FileExists(from)) return false;
    std::optional<std::string> bytes = ReadAllBytes(from);
    if (!bytes) {
        Log::Warning("Could not read " + from + "; it stays where it is");
        return false;
    }
    if (!CreateDirectories(fs::path(to).parent_path().string()) ||
        !WriteAllBytes(to, bytes->data(), bytes->size())) {
        Log::Warning("Could not move " + from + " to " + to + "; it stays where it is");
        return false;
    }
    // Runs only once the copy is on disk. If the removal fails, both files stay and the next call
    // returns early because `to` exists.
    fs::remove(from, ec);
    Log::Info("Moved " + from + " to " + to);
    return true;
}

bool Paths::CreateDirectories(const std::string& dir) {
    std::error_code ec;
    // The call's result is ignored because it is also false for a folder that was already there;
    // the check below decides.
    fs::create_directories(dir, ec);
    return fs::is_directory(dir, ec);
}

bool Paths::FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Paths::WriteAllBytes(const std::string& path, const void* data, size_t size) {
    static std::atomic<unsigned> counter{0};
    fs::path target(path);
    std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
    std::string name = target.filename().string();
    if (name.empty()) return false;

    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // The process id keeps processes apart and the counter keeps threads apart. The file sits
        // in the target's folder because rename can't cross file systems.
        temp = dir + "/." + name + "." + std::to_string(getpid()) + "." + std::to_string(counter++) + ".tmp";
        // O_EXCL refuses an existing name, perhaps one left by a dead process with the same id;
        // the next attempt then uses a new counter value.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;

    // A replaced file keeps its permissions.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

    // Flushed before the rename: otherwise a power cut could leave the new name on a file whose
    // bytes never reached the disk.
    bool ok = WriteFully(fd, static_cast<const char*>(data), size) && FsyncRetrying(fd) == 0;
    // close comes first in the expression so that the descriptor is released even when ok is
    // already false.
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    SweepStaleTemporaries(dir, name);
    // Make the rename itself durable. Some file systems can't flush a folder; that's no failure.
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return false;
    bool synced = FsyncRetrying(dirFd) == 0 || errno == EINVAL || errno == ENOTSUP;
    ::close(dirFd);
    return synced;
}

std::optional<std::string> Paths::ReadAllBytes(const std::string& path, size_t maxBytes, bool* tooLarge) {
    if (tooLarge) *tooLarge = false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    auto refuseLarge = [&] {
        ::close(fd);
        if (tooLarge) *tooLarge = true;
        return std::nullopt;
    };
    struct stat st {};
    // Only a regular file has a meaningful size here; pipes and the like are limited by the count
    // in the read loop.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) > maxBytes)
        return refuseLarge();
    std::string bytes;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        if (bytes.size() + static_cast<size_t>(n) > maxBytes) return refuseLarge();  // grew while read
        bytes.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

}  // namespace pb

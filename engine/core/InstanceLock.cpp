#include "engine/core/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "engine/core/Paths.h"

namespace pb {

InstanceLock::InstanceLock(const std::string& runtimeDir, const std::string& settingsDir) {
    // Named after the settings folder, so runs with folders of their own (--data-dir) never meet.
    char name[64];
    std::snprintf(name, sizeof name, "playband-%016zx.lock", std::hash<std::string>{}(settingsDir));
    Paths::CreateDirectories(runtimeDir);
    path_ = runtimeDir + "/" + name;
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        held_ = true;  // no lock can be had (a read-only folder): don't keep the app from starting
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        char buf[32] = {};
        ssize_t n = ::pread(fd_, buf, sizeof buf - 1, 0);
        otherPid_ = n > 0 ? std::strtol(buf, nullptr, 10) : 0;
        ::close(fd_);
        fd_ = -1;
        return;
    }
    held_ = true;
    std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd_, 0) == 0 && ::pwrite(fd_, pid.data(), pid.size(), 0) < 0) {
        // The pid is only a courtesy for the message of a second launch.
    }
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets go of the lock; the file stays for the next run
}

}  // namespace pb

// One running app per settings folder: a lock file in the runtime folder, held with flock for
// as long as the process lives. The kernel lets go when the process ends in any way (a crash or
// a kill included), so a stale file never keeps the next launch out.
//
//   InstanceLock lock(Paths::RuntimeDir(), Paths::ConfigDir());
//   if (!lock.held()) { /* another copy runs (lock.otherPid()) */ }
#pragma once

#include <string>

namespace pb {

class InstanceLock {
  public:
    // Tries to take the lock for `settingsDir` in `runtimeDir` without waiting.
    InstanceLock(const std::string& runtimeDir, const std::string& settingsDir);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    bool held() const { return held_; }
    // The process id written by the holder, when another one holds it (0 if unknown).
    long otherPid() const { return otherPid_; }
    const std::string& path() const { return path_; }

  private:
    int fd_ = -1;
    bool held_ = false;
    long otherPid_ = 0;
    std::string path_;
};

}  // namespace pb

// The desktop's browser: runs `xdg-open URL` as a child process with an argument vector (never
// through a shell, so nothing in the address is interpreted). The program is a parameter so tests
// can point it at a stand-in.
#pragma once

#include <string>

#include "engine/platform/Browser.h"

namespace pb {

class SystemBrowser : public Browser {
  public:
    explicit SystemBrowser(std::string program = "xdg-open") : program_(std::move(program)) {}
    const std::string& program() const { return program_; }

  protected:
    // Starts the program (found on PATH) and returns without waiting for it; false with a warning
    // when it could not be started.
    bool Launch(const std::string& url) override;

  private:
    std::string program_;
};

}  // namespace pb

// A browser that opens nothing, logs and remembers the addresses it was asked to open: for headless
// runs and tests. It refuses the same addresses as the system browser.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/Browser.h"

namespace pb {

class RecordingBrowser : public Browser {
  public:
    const std::vector<std::string>& opened() const { return opened_; }
    void Clear() { opened_.clear(); }
    // Plays a desktop where no browser starts: nothing is opened and Launch reports false.
    bool noBrowser = false;

  protected:
    bool Launch(const std::string& url) override;

  private:
    std::vector<std::string> opened_;
};

}  // namespace pb

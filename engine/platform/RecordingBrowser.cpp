/*
 * Records addresses in the order they reach Launch; with noBrowser set it warns and records
 * nothing.
 */
#include "engine/platform/RecordingBrowser.h"

#include "engine/core/Log.h"

namespace pb {

bool RecordingBrowser::Launch(const std::string& url) {
    if (noBrowser) {
        Log::Warning("Browser: could not start xdg-open");
        return false;
    }
    opened_.push_back(url);
    Log::Info("Browser: would open " + url);
    return true;
}

}  // namespace pb

#include "engine/platform/RecordingBrowser.h"

#include "engine/core/Log.h"

namespace pb {

bool RecordingBrowser::Launch(const std::string& url) {
    opened_.push_back(url);
    Log::Info("Browser: would open " + url);
    return true;
}

}  // namespace pb

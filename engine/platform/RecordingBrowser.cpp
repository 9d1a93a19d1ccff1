/*
 * Logs each accepted address in order and reports success.
 */
#include "engine/platform/RecordingBrowser.h"

namespace pb {

bool RecordingBrowser::Launch(const std::string& url) {
    opened_.push_back(url);
    return true;
}

}  // namespace pb

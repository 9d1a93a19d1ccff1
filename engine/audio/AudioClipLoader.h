// Loads audio clips from addresses. Only local files are accepted: "file:///abs/path.wav" or
// "file://localhost/abs/path.wav", with %XX escapes in the path decoded. Other schemes, remote
// hosts and escapes that decode to a NUL byte are refused with an error and no clip.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"

namespace pb {

class AudioClipLoader {
  public:
    // The clip in the WAV file at `url`, or null with an error line in the log.
    static std::shared_ptr<AudioClip> LoadFromUrl(const std::string& url, std::string* error = nullptr);
    // The local path a file:// address names, or nothing when it isn't one we accept.
    static std::optional<std::string> PathFromFileUrl(const std::string& url);
};

}  // namespace pb

// Rendered clips kept on disk by the hash of what they were rendered from, as WAV files in one
// folder (by default the user's cache folder, see folder()). A file that can't be read back whole
// counts as absent (with a warning), so the caller renders it again and stores it over the bad one.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace pb {

class ClipCache {
public:
    // An empty folder means the default (ClipCache.cpp), looked up when first needed.
    explicit ClipCache(std::string folder = "");

    std::string folder() const;
    std::string PathFor(const std::string& key) const;

    // The clip stored under `key`, named `name`; null when absent or damaged.
    std::shared_ptr<AudioClip> Find(const std::string& key, const std::string& name) const;
    // Writes the clip under `key` (atomically). False when it couldn't.
    bool Store(const std::string& key, const AudioClip& clip) const;

    // The key of some content: its 64-bit FNV-1a hash as 16 hex digits.
    static std::string KeyOf(std::string_view content);

private:
    std::string folder_;
};

}  // namespace pb

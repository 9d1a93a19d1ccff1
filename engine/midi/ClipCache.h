// Rendered clips kept on disk by the hash of what they were rendered from, as WAV files in one
// folder (by default the user's cache folder, see folder()). A file that can't be read back whole
// counts as absent (with a warning), so the caller renders it again and stores it over the bad one.
// The folder is held under capBytes(): a clip read is marked used (its file's time), and a store
// that takes the folder over the cap removes the least recently used files first. Clips come
// back compact (16-bit, as stored). Safe to use from several threads at once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace pb {

class ClipCache {
  public:
    // An empty folder means the default (ClipCache.cpp), looked up when first needed.
    explicit ClipCache(std::string folder = "", uintmax_t capBytes = DefaultCapBytes);

    // Several times what the app renders, so its sounds never push each other out.
    static constexpr uintmax_t DefaultCapBytes = uintmax_t(512) << 20;
    uintmax_t capBytes() const { return capBytes_; }

    std::string folder() const;
    std::string PathFor(const std::string& key) const;

    // The clip stored under `key`, named `name`; null when absent or damaged.
    std::shared_ptr<AudioClip> Find(const std::string& key, const std::string& name) const;
    // True when a file is stored under `key`, marking it used (it is not read).
    bool Touch(const std::string& key) const;
    // Writes the clip under `key` (atomically). False when it couldn't.
    bool Store(const std::string& key, const AudioClip& clip) const;

    // The key of some content: its 64-bit FNV-1a hash as 16 hex digits.
    static std::string KeyOf(std::string_view content);

  private:
    void Evict(const std::string& keep) const;

    std::string folder_;
    uintmax_t capBytes_;
};

}  // namespace pb

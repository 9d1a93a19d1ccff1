#include "engine/midi/ClipCache.h"

#include <cstdint>
#include <cstdlib>

#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace pb {

ClipCache::ClipCache(std::string folder) : folder_(std::move(folder)) {}

// Rendered sounds are a cache of the machine, not data of the user: $PLAYBAND_AUDIO_CACHE (the
// tests share one), else the user's cache folder, so a fresh data folder doesn't render anew.
std::string ClipCache::folder() const {
    if (!folder_.empty()) return folder_;
    if (const char* shared = std::getenv("PLAYBAND_AUDIO_CACHE"); shared && *shared) return shared;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg && xdg[0] == '/')
        return std::string(xdg) + "/playband/audio";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.cache/playband/audio";
    return Paths::DataDir() + "/cache/audio";
}

std::string ClipCache::PathFor(const std::string& key) const { return folder() + "/" + key + ".wav"; }

std::shared_ptr<AudioClip> ClipCache::Find(const std::string& key, const std::string& name) const {
    const std::string path = PathFor(key);
    if (!Paths::FileExists(path)) return nullptr;
    auto bytes = Paths::ReadAllBytes(path);
    std::string error;
    std::shared_ptr<AudioClip> clip;
    // We wrote it whole, so one cut short was damaged on the way: refuse it rather than play a part.
    if (bytes)
        clip = WavFile::Decode(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), name, &error,
                               WavFile::CutShort::Refuse);
    else error = "unreadable";
    if (clip && clip->samples() == 0) {
        clip.reset();
        error = "no samples";
    }
    if (!clip) Log::Warning("Audio cache file " + path + " is damaged (" + error + "); rendering it again");
    return clip;
}

bool ClipCache::Store(const std::string& key, const AudioClip& clip) const {
    if (!Paths::CreateDirectories(folder())) {
        Log::Warning("Audio cache folder " + folder() + " could not be created");
        return false;
    }
    return WavFile::Save16(PathFor(key), clip);
}

std::string ClipCache::KeyOf(std::string_view content) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : content) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    static const char* digits = "0123456789abcdef";
    std::string key(16, '0');
    for (int i = 15; i >= 0; --i, h >>= 4) key[size_t(i)] = digits[h & 15];
    return key;
}

}  // namespace pb

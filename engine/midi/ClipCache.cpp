/*
 * Keeps rendered sounds as WAV files named by key, so that they can be loaded instead of rendered
 * again. Find returns null on a miss or a damaged file, and Store writes the clip. Each hit renews
 * the file's modification time, which Evict reads as the time of last use when a Store takes the
 * folder over its cap.
 */
#include "engine/midi/ClipCache.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace pb {

ClipCache::ClipCache(std::string folder, uintmax_t capBytes)
    : folder_(std::move(folder)), capBytes_(capBytes) {}

// Rendered sounds are a cache of the machine, not data of the user: $PLAYBAND_AUDIO_CACHE (the
// tests share one), else the user's cache folder, so a fresh data folder doesn't render anew.
std::string ClipCache::folder() const {
    // The first one set wins, and an empty variable counts as unset.
    if (!folder_.empty()) return folder_;
    if (const char* shared = std::getenv("PLAYBAND_AUDIO_CACHE"); shared && *shared) return shared;
    // A relative path is ignored and the search goes on to HOME.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg && xdg[0] == '/')
        return std::string(xdg) + "/playband/audio";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.cache/playband/audio";
    return Paths::DataDir() + "/cache/audio";
}

std::string ClipCache::PathFor(const std::string& key) const {
    // The key enters the path as it is, so it must be a valid file name, as the hex digits of
    // KeyOf are.
    return folder() + "/" + key + ".wav";
}

std::shared_ptr<AudioClip> ClipCache::Find(const std::string& key, const std::string& name) const {
    const std::string path = PathFor(key);
    // A plain miss is silent; the warning below is for files that exist but fail.
    if (!Paths::FileExists(path)) return nullptr;
    auto bytes = Paths::ReadAllBytes(path);
    std::string error;
    std::shared_ptr<AudioClip> clip;
    // We wrote it whole, so one cut short was damaged on the way: refuse it rather than play a part.
    if (bytes)
        clip = WavFile::Decode(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), name, &error,
                               WavFile::CutShort::Refuse, WavFile::Storage::Compact);
    else
        error = "unreadable";
    // A file can decode and still hold nothing; it counts as damaged, so no caller gets an empty
    // clip.
    if (clip && clip->samples() == 0) {
        clip.reset();
        error = "no samples";
    }
    if (!clip)
        Log::Warning("Audio cache file " + path + " is damaged (" + error + "); rendering it again");
    else
        Touch(key);
    return clip;
}

bool ClipCache::Touch(const std::string& key) const {
    std::error_code ec;
    // With an error code a failure, such as a missing file, returns false instead of throwing.
    std::filesystem::last_write_time(PathFor(key), std::filesystem::file_time_type::clock::now(), ec);
    return !ec;
}

bool ClipCache::Store(const std::string& key, const AudioClip& clip) const {
    if (!Paths::CreateDirectories(folder())) {
        Log::Warning("Audio cache folder " + folder() + " could not be created");
        return false;
    }
    if (!WavFile::Save16(PathFor(key), clip)) return false;
    // The new file is exempt, so it survives even when it alone exceeds the cap.
    Evict(PathFor(key));
    return true;
}

void ClipCache::Evict(const std::string& keep) const {
    namespace fs = std::filesystem;
    static std::mutex evicting;  // one sweep at a time; others find the folder swept
    std::lock_guard lock(evicting);
    struct Entry {
        fs::file_time_type used;
        uintmax_t size;
        fs::path path;
    };
    std::vector<Entry> entries;
    uintmax_t total = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder(), ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".wav") continue;
        std::error_code e;
        const uintmax_t size = it->file_size(e);
        const auto used = it->last_write_time(e);
        if (e) continue;
        total += size;
        entries.push_back({used, size, it->path()});
    }
    if (total <= capBytes_) return;
    // Least recently used first: with a cap of 100 and files of 40, 50 and 30 from oldest to
    // newest, removing the 40 leaves 80 and the sweep stops.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
    for (const Entry& e : entries) {
        if (total <= capBytes_) break;
        if (e.path == keep) continue;
        std::error_code removed;
        // Only a real removal lowers the total, so a file that can't be deleted makes the sweep go
        // on to the next.
        if (fs::remove(e.path, removed)) total -= e.size;
    }
}

std::string ClipCache::KeyOf(std::string_view content) {
    // Any change to this hash renames every key, and files stored under the old ones are no longer
    // found.
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : content) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    static const char* digits = "0123456789abcdef";
    std::string key(16, '0');
    // Writes the lowest four bits last in the string and keeps leading zeros, so a key is always
    // 16 digits: 0x1f ends in "001f".
    for (int i = 15; i >= 0; --i, h >>= 4) key[size_t(i)] = digits[h & 15];
    return key;
}

}  // namespace pb

/*
 * Turns a file address into a local path and hands that path to the WAV reader. LoadFromUrl goes
 * through PathFromFileUrl first, so an address that fails there is logged and reported without
 * touching the disk.
 */
#include "engine/audio/AudioClipLoader.h"

#include <cctype>

#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

namespace pb {

namespace {
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Lowers the case of s but not of prefix, so prefix must be given in lower case.
bool StartsWithNoCase(const std::string& s, const std::string& prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

std::optional<std::string> AudioClipLoader::PathFromFileUrl(const std::string& url) {
    const std::string scheme = "file://";
    if (!StartsWithNoCase(url, scheme)) return std::nullopt;
    std::string rest = url.substr(scheme.size());
    // Removes the nine letters of the host but keeps the slash after it, which the next check
    // needs.
    if (StartsWithNoCase(rest, "localhost/")) rest.erase(0, 9);
    if (rest.empty() || rest[0] != '/') return std::nullopt;  // a host other than this machine
    // Query and fragment parts don't belong to the path.
    if (size_t cut = rest.find_first_of("?#"); cut != std::string::npos) rest.resize(cut);

    // Decoding comes after the cut above, so an escaped %3F stays in the path as a question mark.
    std::string path;
    path.reserve(rest.size());
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        // Both digits must lie inside the string: "%4" at the end gives -1 and is refused, while
        // "%41" becomes 'A'.
        int hi = i + 2 < rest.size() ? HexValue(rest[i + 1]) : -1;
        int lo = i + 2 < rest.size() ? HexValue(rest[i + 2]) : -1;
        if (hi < 0 || lo < 0) return std::nullopt;
        char c = char(hi * 16 + lo);
        if (c == '\0') return std::nullopt;
        path += c;
        i += 2;
    }
    return path;
}

std::shared_ptr<AudioClip> AudioClipLoader::LoadFromUrl(const std::string& url, std::string* error) {
    auto path = PathFromFileUrl(url);
    if (!path) {
        const std::string why = "only local file:// addresses can be loaded";
        Log::Error("Could not load audio clip from " + url + ": " + why);
        if (error) *error = why;
        return nullptr;
    }
    return WavFile::Load(*path, error);
}

}  // namespace pb

// RIFF WAVE files: reading PCM (8, 16, 24 and 32-bit integers, 32 and 64-bit floats; mono or
// stereo; plain or extensible format chunks; unknown chunks skipped) and writing 16-bit PCM.
// Outside data is never trusted: every size is checked against the bytes present, and a damaged
// or truncated file gives an error text and no clip.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace pb {

class WavFile {
public:
    // Decodes a whole file held in memory. On failure returns null and, when `error` is given,
    // says why ("truncated data chunk", "unsupported format 85"...). Logs nothing.
    static std::shared_ptr<AudioClip> Decode(const uint8_t* bytes, size_t size, std::string name,
                                             std::string* error = nullptr);
    // Reads and decodes a file; the clip is named after the file without its extension.
    // Failures are logged as errors naming the path.
    static std::shared_ptr<AudioClip> Load(const std::string& path, std::string* error = nullptr);

    // The canonical 44-byte header and 16-bit samples: each float is clamped to [-1, 1] and
    // scaled by 32767, truncating toward zero (NaN gives 0).
    static std::vector<uint8_t> Encode16(const AudioClip& clip);
    static std::vector<uint8_t> Encode16(const float* interleaved, size_t frames, int channels, int frequency);
    // Writes Encode16 atomically, creating missing parent folders. False (logged) on failure.
    static bool Save16(const std::string& path, const AudioClip& clip);
    static bool Save16(const std::string& path, const float* interleaved, size_t frames, int channels,
                       int frequency);

    static constexpr int kMaxChannels = 2;
    static constexpr int kMinFrequency = 1000;
    static constexpr int kMaxFrequency = 384000;
};

}  // namespace pb

// RIFF WAVE files: reading PCM (8, 16, 24 and 32-bit integers, 32 and 64-bit floats, µ-law and
// A-law; plain or extensible format chunks; unknown chunks skipped) and writing 16-bit PCM.
// Mono and stereo are kept; more channels are mixed down to stereo. Float samples are clamped
// to [-1, 1] (NaN reads as 0). Outside data is never trusted: every size is checked against the
// bytes present, and a file that can't be read gives an error text and no clip.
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
    // A data chunk that runs past the end of the file: a WAV streamed to a pipe (its size left
    // as 0x7FFFF000) or a recording cut off while written. ReadToEnd takes the whole frames that
    // are there, dropping a partial last one; Refuse fails with "truncated data chunk" (and a
    // data chunk ending inside a frame fails too), for files that must have been written whole.
    enum class CutShort { ReadToEnd, Refuse };
    // How the clip keeps its samples: floats, or compact (AudioClip), where 16-bit files are
    // kept exactly as stored.
    enum class Storage { Float, Compact };

    // Decodes a file held in memory. On failure returns null and, when `error` is given, says
    // why ("no data chunk", "unsupported encoding IMA ADPCM (format 17)"...). Logs nothing.
    static std::shared_ptr<AudioClip> Decode(const uint8_t* bytes, size_t size, std::string name,
                                             std::string* error = nullptr,
                                             CutShort cutShort = CutShort::ReadToEnd,
                                             Storage storage = Storage::Float);
    // Reads and decodes a file; the clip is named after the file without its extension.
    // Failures are logged as errors naming the path.
    static std::shared_ptr<AudioClip> Load(const std::string& path, std::string* error = nullptr);

    // The canonical 44-byte header and 16-bit samples: each float is clamped to [-1, 1] and
    // scaled by 32767, truncating toward zero (NaN gives 0).
    static std::vector<uint8_t> Encode16(const AudioClip& clip);
    static std::vector<uint8_t> Encode16(const float* interleaved, size_t frames, int channels,
                                         int frequency);
    // Writes Encode16 atomically, creating missing parent folders. False (logged) on failure.
    static bool Save16(const std::string& path, const AudioClip& clip);
    static bool Save16(const std::string& path, const float* interleaved, size_t frames, int channels,
                       int frequency);

    static constexpr int kMaxChannels = 32;  // read; clips get at most two
    static constexpr int kMinFrequency = 1000;
    static constexpr int kMaxFrequency = 384000;
};

}  // namespace pb

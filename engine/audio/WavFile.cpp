/*
 * Converts between WAV bytes and float clips. Decode walks the chunks of a file in memory, has
 * ParseFormat check the format, and turns samples into floats with ReadSample only after both the
 * format and the data have been found and their sizes checked. Load wraps Decode with file reading
 * and logging. In the other direction, Encode16 builds the complete file in memory, and Save16
 * hands it to WriteFile.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace pb {

namespace {

// Built byte by byte, so the result depends neither on the host's byte order nor on the alignment
// of p.
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }

// Keeps only the low 16 bits, which is how negative samples are stored: -2 arrives as 0xFFFFFFFE
// and is written as FE FF.
void Put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

enum class Encoding { Pcm, Float };

struct WavFormat {
    Encoding encoding = Encoding::Pcm;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
    int blockAlign = 0;
};

// Returns false so that a check can report and leave in one statement; Decode uses the comma
// operator to turn the same call into a null result.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

bool ParseFormat(const uint8_t* p, uint32_t size, WavFormat& f, std::string* error) {
    if (size < 16) return Fail(error, "format chunk too short");
    uint16_t tag = U16(p);
    f.channels = U16(p + 2);
    // Capped before the conversion to int, so a rate above the int range stays positive and is
    // rejected by the range check below.
    f.frequency = int(std::min<uint32_t>(U32(p + 4), 0x7fffffff));
    f.blockAlign = U16(p + 12);
    f.bits = U16(p + 14);
    if (tag == 0xFFFE) {  // extensible: the real tag leads the sub-format GUID
        if (size < 40) return Fail(error, "extensible format chunk too short");
        tag = U16(p + 24);
    }
    if (tag == 1) f.encoding = Encoding::Pcm;
    else if (tag == 3) f.encoding = Encoding::Float;
    else return Fail(error, Format("unsupported format {0}", int(tag)));

    if (f.channels < 1 || f.channels > WavFile::kMaxChannels)
        return Fail(error, Format("unsupported channel count {0}", f.channels));
    if (f.frequency < WavFile::kMinFrequency || f.frequency > WavFile::kMaxFrequency)
        return Fail(error, Format("unsupported sample rate {0}", f.frequency));
    bool pcmOk = f.encoding == Encoding::Pcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    bool floatOk = f.encoding == Encoding::Float && (f.bits == 32 || f.bits == 64);
    if (!pcmOk && !floatOk) return Fail(error, Format("unsupported sample size {0} bits", f.bits));
    // Decode counts frames by blockAlign but steps through samples by bits / 8, so the two must
    // agree or it would read past the data. Stereo 24-bit, for instance, needs 2 * 24 / 8 = 6. The
    // checks above also make the value non-zero, which Decode's divisions rely on.
    if (f.blockAlign != f.channels * f.bits / 8)
        return Fail(error, Format("inconsistent block size {0}", f.blockAlign));
    return true;
}

float ReadSample(const uint8_t* p, const WavFormat& f) {
    if (f.encoding == Encoding::Float) {
        if (f.bits == 32) {
            float v;
            uint32_t u = U32(p);
            std::memcpy(&v, &u, 4);
            // Infinities and NaN become silence, as they would otherwise spread through everything
            // mixed with them.
            return std::isfinite(v) ? v : 0.0f;
        }
        uint64_t u = uint64_t(U32(p)) | (uint64_t(U32(p + 4)) << 32);
        double v;
        std::memcpy(&v, &u, 8);
        return std::isfinite(v) ? float(v) : 0.0f;
    }
    switch (f.bits) {
        // 8-bit samples are unsigned with silence at 128: 0 gives -1 and 255 gives about 0.992.
        case 8: return (int(p[0]) - 128) / 128.0f;
        case 16: return int16_t(U16(p)) / 32768.0f;
        // The three bytes go into the top of the word so that shifting back down by 8 copies the
        // sign bit: FF FF FF becomes 0xFFFFFF00 and then -1.
        case 24: return (int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 8) / 8388608.0f;
        default: return float(double(int32_t(U32(p))) / 2147483648.0);
    }
}

std::string StemOf(const std::string& path) { return std::filesystem::path(path).stem().string(); }

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    auto parent = std::filesystem::path(path).parent_path();
    // A bare file name has no parent, and then there is no folder to create.
    if (!parent.empty() && !Paths::CreateDirectories(parent.string())) {
        Log::Error("Could not create folder " + parent.string());
        return false;
    }
    if (!Paths::WriteAllBytes(path, bytes.data(), bytes.size())) {
        Log::Error("Could not write " + path);
        return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<AudioClip> WavFile::Decode(const uint8_t* bytes, size_t size, std::string name, std::string* error) {
    if (!bytes || size < 12) return Fail(error, "not a WAV file (too short)"), nullptr;
    if (std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return Fail(error, "not a WAV file (no RIFF/WAVE header)"), nullptr;

    // The RIFF size is often wrong in the wild; the chunks are bounded by the bytes present.
    WavFormat fmt;
    bool haveFormat = false;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t at = 12;
    // Guarantees that the 8-byte chunk header can be read, and that size - body below can't wrap
    // around.
    while (at + 8 <= size) {
        const uint8_t* id = bytes + at;
        uint32_t chunkSize = U32(bytes + at + 4);
        size_t body = at + 8;
        size_t avail = size - body;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (haveFormat) return Fail(error, "two format chunks"), nullptr;
            if (chunkSize > avail) return Fail(error, "truncated format chunk"), nullptr;
            if (!ParseFormat(bytes + body, chunkSize, fmt, error)) return nullptr;
            haveFormat = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            if (data) return Fail(error, "two data chunks"), nullptr;
            if (chunkSize > avail) return Fail(error, "truncated data chunk"), nullptr;
            // Points into the caller's bytes. Conversion waits until the loop is over because the
            // format chunk may come after the data.
            data = bytes + body;
            dataSize = chunkSize;
        }
        // Both known chunk types have already failed by now if cut short, so leaving the loop
        // keeps whatever was found earlier.
        if (chunkSize > avail) break;  // an unknown chunk cut short at the end: ignore it
        // A 5-byte chunk whose body starts at 20 is followed by one padding byte, so the next
        // header is at 26.
        at = body + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat) return Fail(error, "no format chunk"), nullptr;
    if (!data) return Fail(error, "no data chunk"), nullptr;
    if (dataSize % size_t(fmt.blockAlign) != 0) return Fail(error, "data chunk ends inside a sample frame"), nullptr;
    // 1000 bytes of 16-bit stereo have a block size of 4 and give 250 frames.
    size_t frames = dataSize / size_t(fmt.blockAlign);
    if (frames == 0) return Fail(error, "no samples"), nullptr;
    // AudioClip takes its length as an int.
    if (frames > size_t(0x7fffffff)) return Fail(error, "too many samples"), nullptr;

    auto clip = std::make_shared<AudioClip>(std::move(name), int(frames), fmt.channels, fmt.frequency);
    const int step = fmt.bits / 8;
    float* out = clip->data().data();
    const size_t count = frames * size_t(fmt.channels);
    for (size_t i = 0; i < count; ++i) out[i] = ReadSample(data + i * size_t(step), fmt);
    return clip;
}

std::shared_ptr<AudioClip> WavFile::Load(const std::string& path, std::string* error) {
    // Collected locally so that the log has the reason even when the caller passes no error
    // string.
    std::string why;
    std::shared_ptr<AudioClip> clip;
    if (auto bytes = Paths::ReadAllBytes(path)) {
        clip = Decode(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), StemOf(path), &why);
    } else {
        why = "cannot read the file";
    }
    if (!clip) {
        Log::Error("Could not load audio file " + path + ": " + why);
        if (error) *error = why;
    }
    return clip;
}

std::vector<uint8_t> WavFile::Encode16(const float* interleaved, size_t frames, int channels, int frequency) {
    const size_t n = frames * size_t(channels);
    std::vector<uint8_t> b(44 + 2 * n);
    std::memcpy(&b[0], "RIFF", 4);
    // The RIFF size leaves out its own 8-byte header, hence 44 + 2n - 8. For 100 stereo frames n
    // is 200 and the field holds 436.
    Put32(b, 4, uint32_t(36 + 2 * n));
    std::memcpy(&b[8], "WAVEfmt ", 8);
    Put32(b, 16, 16);
    Put16(b, 20, 1);
    Put16(b, 22, uint32_t(channels));
    Put32(b, 24, uint32_t(frequency));
    Put32(b, 28, uint32_t(frequency * channels * 2));
    Put16(b, 32, uint32_t(channels * 2));
    Put16(b, 34, 16);
    std::memcpy(&b[36], "data", 4);
    Put32(b, 40, uint32_t(2 * n));
    for (size_t i = 0; i < n; ++i) {
        float s = interleaved[i];
        // NaN is tested first because clamp would let it through, and converting NaN to an integer
        // is undefined.
        s = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
        // 0.5 becomes 16383 and -1 becomes -32767, so -32768 is never written. ReadSample divides
        // by 32768, so a full-scale 1.0 comes back as about 0.99997.
        Put16(b, 44 + 2 * i, uint32_t(int32_t(s * 32767.0f)));  // truncates toward zero
    }
    return b;
}

std::vector<uint8_t> WavFile::Encode16(const AudioClip& clip) {
    // Keeps the samples from changing while they are encoded. Save16 writes the file only after
    // this lock has been released.
    std::lock_guard lock(clip.mutex());
    return Encode16(clip.data().data(), size_t(clip.samples()), clip.channels(), clip.frequency());
}

bool WavFile::Save16(const std::string& path, const float* interleaved, size_t frames, int channels, int frequency) {
    return WriteFile(path, Encode16(interleaved, frames, channels, frequency));
}

bool WavFile::Save16(const std::string& path, const AudioClip& clip) { return WriteFile(path, Encode16(clip)); }

}  // namespace pb

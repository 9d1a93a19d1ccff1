/*
 * Converts between RIFF/WAVE bytes and audio clips. Decode walks the chunks, has ParseFormat vet
 * the format, and only then reads samples: 16-bit PCM can stay as integers, other encodings become
 * floats through ReadSample, and more than two channels are folded to stereo with DownmixWeights.
 * A failure yields null and a reason, which Load also logs. In the other direction Encode16 builds
 * a 44-byte header and 16-bit samples in memory, and Save16 hands those bytes to WriteFile.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace pb {

namespace {

// Built from single bytes, so neither the host's byte order nor the alignment of p matters.
uint16_t U16(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t* p) {
    // Each byte is widened to unsigned first; as an int, a top byte of 0x80 or more shifted by 24
    // would not fit.
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// Overwrites bytes that must already exist in b, and keeps the low 16 bits, so a negative sample
// passed as unsigned is stored in two's complement.
void Put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

enum class Encoding { Pcm, Float, MuLaw, ALaw };

struct WavFormat {
    Encoding encoding = Encoding::Pcm;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
    int blockAlign = 0;
    uint32_t channelMask = 0;  // speaker positions of the channels (extensible chunks only)
};

// Returns false so that a check can fail in one return statement; Decode, which returns a pointer,
// follows the call with a comma and nullptr. The error string is optional.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// Encodings we meet in the wild but don't decode, named in the error.
const char* EncodingName(uint16_t tag) {
    switch (tag) {
        case 0x0002:
            return "Microsoft ADPCM";
        case 0x0011:
            return "IMA ADPCM";
        case 0x0031:
            return "GSM 6.10";
        case 0x0040:
            return "G.721 ADPCM";
        case 0x0050:
            return "MPEG audio";
        case 0x0055:
            return "MP3";
        case 0x0161:
            return "Windows Media Audio";
        case 0x2000:
            return "AC-3";
        case 0xF1AC:
            return "FLAC";
        default:
            return nullptr;
    }
}

// Fills f and accepts only what the rest of the code can decode. Decode relies on that afterwards:
// channels and blockAlign are above zero, and ReadSample knows the sample size.
bool ParseFormat(const uint8_t* p, uint32_t size, WavFormat& f, std::string* error) {
    if (size < 16) return Fail(error, "format chunk too short");
    uint16_t tag = U16(p);
    f.channels = U16(p + 2);
    // Capped before the cast, so a huge rate stays positive and meets the range check as a large
    // number.
    f.frequency = int(std::min<uint32_t>(U32(p + 4), 0x7fffffff));
    f.blockAlign = U16(p + 12);
    f.bits = U16(p + 14);
    if (tag == 0xFFFE) {  // extensible: the real tag leads the sub-format GUID
        // The sub-format GUID occupies bytes 24 to 39, so 40 bytes must be present before the mask
        // and the tag are read.
        if (size < 40) return Fail(error, "extensible format chunk too short");
        f.channelMask = U32(p + 20);
        tag = U16(p + 24);
    }
    if (tag == 1)
        f.encoding = Encoding::Pcm;
    else if (tag == 3)
        f.encoding = Encoding::Float;
    else if (tag == 7)
        f.encoding = Encoding::MuLaw;
    else if (tag == 6)
        f.encoding = Encoding::ALaw;
    else if (const char* name = EncodingName(tag))
        return Fail(error, Format("unsupported encoding {0} (format {1})", name, int(tag)));
    else
        return Fail(error, Format("unsupported format {0}", int(tag)));

    if (f.channels < 1 || f.channels > WavFile::kMaxChannels)
        return Fail(error, Format("unsupported channel count {0}", f.channels));
    if (f.frequency < WavFile::kMinFrequency || f.frequency > WavFile::kMaxFrequency)
        return Fail(error, Format("unsupported sample rate {0}", f.frequency));
    // These sizes match the branches of ReadSample; a size added here needs one there as well.
    bool ok = false;
    switch (f.encoding) {
        case Encoding::Pcm:
            ok = f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32;
            break;
        case Encoding::Float:
            ok = f.bits == 32 || f.bits == 64;
            break;
        case Encoding::MuLaw:
        case Encoding::ALaw:
            ok = f.bits == 8;
            break;
    }
    if (!ok) return Fail(error, Format("unsupported sample size {0} bits", f.bits));
    // Samples must be packed without padding, since Decode steps through them by bits / 8: six
    // channels of 24 bits need a block of exactly 18 bytes.
    if (f.blockAlign != f.channels * f.bits / 8)
        return Fail(error, Format("inconsistent block size {0}", f.blockAlign));
    return true;
}

// G.711 companding, expanded to 16-bit linear and scaled to [-1, 1).
constexpr std::array<float, 256> MuLawTable() {
    std::array<float, 256> t{};
    for (int i = 0; i < 256; ++i) {
        // Mu-law bytes are stored inverted. Byte 0xFF gives u = 0 and v = 0x84, which less the
        // bias is 0, silence. Byte 0x00 gives u = 0xFF and v = 0xFC << 7 = 32256, hence 132 -
        // 32256 = -32124, about -0.98.
        int u = ~i & 0xFF;
        int v = (((u & 0x0F) << 3) + 0x84) << ((u & 0x70) >> 4);
        t[size_t(i)] = float((u & 0x80) ? 0x84 - v : v - 0x84) / 32768.0f;
    }
    return t;
}
constexpr std::array<float, 256> ALawTable() {
    std::array<float, 256> t{};
    for (int i = 0; i < 256; ++i) {
        // A-law bytes have every other bit flipped. Byte 0xD5 becomes 0x80: segment 0 with a set
        // sign bit, which here means positive, so the value is 8 / 32768.
        int a = i ^ 0x55;
        int v = (a & 0x0F) << 4;
        int segment = (a & 0x70) >> 4;
        // The 8 puts the value in the middle of its step. Segments above 0 also have an implied
        // leading bit, 0x100, and each one doubles the step size of the one before.
        v = segment == 0 ? v + 8 : (v + 0x108) << (segment - 1);
        t[size_t(i)] = float((a & 0x80) ? v : -v) / 32768.0f;
    }
    return t;
}
// Computed at compile time, so decoding a companded byte is one lookup.
constexpr auto kMuLaw = MuLawTable();
constexpr auto kALaw = ALawTable();

// Out-of-range floats are clamped as other readers do; NaN is silence.
float ClampFloat(double v) {
    // NaN has to be tested first, because std::clamp would pass it through.
    return std::isnan(v) ? 0.0f : float(std::clamp(v, -1.0, 1.0));
}

// Reads one sample starting at p in a format that ParseFormat has accepted. Integer PCM is divided
// by its negative full scale, so results run from -1 to just below 1.
float ReadSample(const uint8_t* p, const WavFormat& f) {
    switch (f.encoding) {
        case Encoding::MuLaw:
            return kMuLaw[p[0]];
        case Encoding::ALaw:
            return kALaw[p[0]];
        case Encoding::Float:
            if (f.bits == 32) {
                float v;
                uint32_t u = U32(p);
                // Copies the bit pattern into the float; a cast would convert the integer's value
                // instead.
                std::memcpy(&v, &u, 4);
                return ClampFloat(v);
            } else {
                uint64_t u = uint64_t(U32(p)) | (uint64_t(U32(p + 4)) << 32);
                double v;
                std::memcpy(&v, &u, 8);
                return ClampFloat(v);
            }
        case Encoding::Pcm:
            break;
    }
    switch (f.bits) {
        case 8:
            // 8-bit PCM is unsigned around 128: 0 gives -1, 128 gives 0 and 255 gives about 0.992.
            return (int(p[0]) - 128) / 128.0f;
        case 16:
            return int16_t(U16(p)) / 32768.0f;
        case 24:
            // The three bytes go into the top of a 32-bit word, so the shift back down carries the
            // sign: FF FF FF becomes 0xFFFFFF00 and then -1.
            return (int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 8) /
                   8388608.0f;
        default:
            // Only 32 bits can arrive here, as ParseFormat lets no other size through.
            return float(double(int32_t(U32(p))) / 2147483648.0);
    }
}

// Left and right weights of each speaker position of a channel mask, in mask-bit order: front,
// side, back and top speakers go to their side, centre ones to both; the LFE channel is left
// out, as in the usual downmix.
constexpr float kHalf = 0.70710678f;
// The row number is the mask bit, so the rows can't be reordered.
constexpr float kSpeakerWeights[18][2] = {
    {1, 0},         {0, 1},         {kHalf, kHalf},
    {0, 0},  // front left, right, centre; LFE
    {kHalf, 0},     {0, kHalf},     {1, 0},
    {0, 1},  // back left, right; front left and right of centre
    {kHalf, kHalf}, {kHalf, 0},     {0, kHalf},
    {kHalf, kHalf},                              // back centre; side left, right; top centre
    {kHalf, 0},     {kHalf, kHalf}, {0, kHalf},  // top front left, centre, right
    {kHalf, 0},     {kHalf, kHalf}, {0, kHalf},  // top back left, centre, right
};

// The usual layouts when a file gives no mask: 3.0, quad, 5.0, 5.1, 6.1 and 7.1.
uint32_t DefaultMask(int channels) {
    // Each mask has as many bits set as there are channels: 0x33 is front left and right plus back
    // left and right.
    switch (channels) {
        case 3:
            return 0x7;
        case 4:
            return 0x33;
        case 5:
            return 0x37;
        case 6:
            return 0x3F;
        case 7:
            return 0x70F;
        case 8:
            return 0x63F;
        default:
            // Shifting by 32 or more is undefined, hence the test. The final mask limits the
            // result to the 18 rows of the speaker table.
            return (channels >= 32 ? 0xFFFFFFFFu : (1u << channels) - 1) & 0x3FFFF;
    }
}

// Per input channel, its share of the left and right output, scaled so neither side can clip.
std::vector<std::array<float, 2>> DownmixWeights(const WavFormat& f) {
    uint32_t mask = f.channelMask ? f.channelMask : DefaultMask(f.channels);
    std::vector<std::array<float, 2>> w(size_t(f.channels), {kHalf, kHalf});  // channels past the mask
    size_t c = 0;
    // Channels are stored in the order of their mask bits, so the next set bit belongs to the next
    // channel. Surplus bits are ignored, and channels without a bit keep the equal share set
    // above.
    for (int bit = 0; bit < 18 && c < w.size(); ++bit)
        if (mask & (1u << bit)) w[c++] = {kSpeakerWeights[bit][0], kSpeakerWeights[bit][1]};
    float left = 0, right = 0;
    for (const auto& x : w) left += x[0], right += x[1];
    // For 5.1 the left side sums to 1 + 0.707 + 0.707 = 2.414, so all weights are multiplied by
    // about 0.414. The 1.0 in the maximum keeps a quiet layout from being amplified. One scale
    // serves both sides, which preserves their balance.
    const float scale = 1.0f / std::max({left, right, 1.0f});
    for (auto& x : w) x[0] *= scale, x[1] *= scale;
    return w;
}

std::string StemOf(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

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

std::shared_ptr<AudioClip> WavFile::Decode(const uint8_t* bytes, size_t size, std::string name,
                                           std::string* error, CutShort cutShort, Storage storage) {
    if (!bytes || size < 12) return Fail(error, "not a WAV file (too short)"), nullptr;
    if (std::memcmp(bytes + 8, "WAVE", 4) == 0) {
        // These two relatives of the format are recognised first, so they get their own message
        // instead of the general one below.
        if (std::memcmp(bytes, "RIFX", 4) == 0)
            return Fail(error, "unsupported big-endian WAV file (RIFX)"), nullptr;
        if (std::memcmp(bytes, "RF64", 4) == 0)
            return Fail(error, "unsupported 64-bit WAV file (RF64)"), nullptr;
    }
    if (std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return Fail(error, "not a WAV file (no RIFF/WAVE header)"), nullptr;

    // The RIFF size is often wrong in the wild; the chunks are bounded by the bytes present.
    WavFormat fmt;
    bool haveFormat = false;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t at = 12;
    // A chunk header takes 8 bytes; with that many left, body can't pass size and the subtraction
    // for avail can't wrap.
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
            // Longer than the file, so it is the last chunk: streamed or cut short.
            if (chunkSize > avail && cutShort == CutShort::Refuse)
                return Fail(error, "truncated data chunk"), nullptr;
            // Only noted for now; decoding waits until the loop is done, so the data chunk may
            // come before the format chunk.
            data = bytes + body;
            dataSize = std::min<size_t>(chunkSize, avail);
        }
        if (chunkSize > avail) break;             // a chunk cut short at the end: nothing follows it
        // A 5-byte chunk whose body starts at 20 is followed by one at 26. As chunkSize is at most
        // avail here, the sum exceeds size by no more than the pad byte.
        at = body + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat) return Fail(error, "no format chunk"), nullptr;
    if (!data) return Fail(error, "no data chunk"), nullptr;
    if (dataSize % size_t(fmt.blockAlign) != 0 && cutShort == CutShort::Refuse)
        return Fail(error, "data chunk ends inside a sample frame"), nullptr;
    size_t frames = dataSize / size_t(fmt.blockAlign);  // a partial last frame is dropped
    if (frames == 0) return Fail(error, "no samples"), nullptr;
    // The clip counts its frames in an int.
    if (frames > size_t(0x7fffffff)) return Fail(error, "too many samples"), nullptr;

    const int inChannels = fmt.channels;
    const int outChannels = std::min(inChannels, 2);
    // Already in the form a compact clip holds, so the samples skip the trip through floats. Files
    // that need a downmix can't take this path.
    if (storage == Storage::Compact && fmt.encoding == Encoding::Pcm && fmt.bits == 16 &&
        inChannels == outChannels) {
        std::vector<int16_t> samples(frames * size_t(inChannels));
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t(U16(data + 2 * i));
        return AudioClip::CreateCompact(std::move(name), std::move(samples), outChannels, fmt.frequency);
    }
    auto clip = std::make_shared<AudioClip>(std::move(name), int(frames), outChannels, fmt.frequency);
    const size_t step = size_t(fmt.bits / 8);
    float* out = clip->data().data();
    if (inChannels == outChannels) {
        // With the channel count unchanged, input and output are interleaved alike, so one flat
        // loop covers all channels.
        const size_t count = frames * size_t(inChannels);
        for (size_t i = 0; i < count; ++i) out[i] = ReadSample(data + i * step, fmt);
        if (storage == Storage::Compact) clip->Compact();
        return clip;
    }
    const auto weights = DownmixWeights(fmt);
    for (size_t i = 0; i < frames; ++i) {
        const uint8_t* frame = data + i * size_t(fmt.blockAlign);
        // Each output side is a weighted sum over the frame's channels. The weights of a side add
        // up to at most 1, which keeps samples within [-1, 1] there, apart from rounding.
        float left = 0, right = 0;
        for (size_t c = 0; c < size_t(inChannels); ++c) {
            const float s = ReadSample(frame + c * step, fmt);
            left += weights[c][0] * s;
            right += weights[c][1] * s;
        }
        out[2 * i] = left;
        out[2 * i + 1] = right;
    }
    if (storage == Storage::Compact) clip->Compact();
    return clip;
}

std::shared_ptr<AudioClip> WavFile::Load(const std::string& path, std::string* error) {
    // Collected locally so the log has the reason even when the caller passes no error string;
    // that string is touched only on failure.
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
    // The 44 bytes are 12 of RIFF header, 8 + 16 of format chunk and 8 of data chunk header.
    std::vector<uint8_t> b(44 + 2 * n);
    std::memcpy(&b[0], "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes. For 100 stereo frames n is 200: 400 bytes of
    // data, 436 here and a file of 444.
    Put32(b, 4, uint32_t(36 + 2 * n));
    std::memcpy(&b[8], "WAVEfmt ", 8);
    Put32(b, 16, 16);
    Put16(b, 20, 1);
    Put16(b, 22, uint32_t(channels));
    Put32(b, 24, uint32_t(frequency));
    // Bytes per second: 44100 Hz stereo gives 176400.
    Put32(b, 28, uint32_t(frequency * channels * 2));
    Put16(b, 32, uint32_t(channels * 2));
    Put16(b, 34, 16);
    std::memcpy(&b[36], "data", 4);
    Put32(b, 40, uint32_t(2 * n));
    for (size_t i = 0; i < n; ++i) {
        float s = interleaved[i];
        s = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
        // Scaling by 32767 keeps +1 within 16 bits, and -1 becomes -32767. Decode divides by
        // 32768, so a 1.0 comes back as about 0.99997.
        Put16(b, 44 + 2 * i, uint32_t(int32_t(s * 32767.0f)));  // truncates toward zero
    }
    return b;
}

std::vector<uint8_t> WavFile::Encode16(const AudioClip& clip) {
    // Held while either branch reads the samples, since both work on the clip's own storage.
    std::lock_guard lock(clip.mutex());
    if (clip.compact()) {
        // Kept as 16-bit already: written as it is.
        const auto& samples = clip.compactData();
        // With zero frames only the header is built and the null pointer is not read. The two size
        // fields are then patched; samples.size() already counts all channels.
        auto b = Encode16(nullptr, 0, clip.channels(), clip.frequency());
        b.resize(44 + 2 * samples.size());
        Put32(b, 4, uint32_t(36 + 2 * samples.size()));
        Put32(b, 40, uint32_t(2 * samples.size()));
        for (size_t i = 0; i < samples.size(); ++i) Put16(b, 44 + 2 * i, uint16_t(samples[i]));
        return b;
    }
    return Encode16(clip.data().data(), size_t(clip.samples()), clip.channels(), clip.frequency());
}

bool WavFile::Save16(const std::string& path, const float* interleaved, size_t frames, int channels,
                     int frequency) {
    return WriteFile(path, Encode16(interleaved, frames, channels, frequency));
}

bool WavFile::Save16(const std::string& path, const AudioClip& clip) {
    // The clip's lock is released when Encode16 returns, so it is not held during the disk write.
    return WriteFile(path, Encode16(clip));
}

}  // namespace pb

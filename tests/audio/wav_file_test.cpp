#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>

#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

namespace pb {
namespace {

// A little WAV writer for the formats we read, so fixtures stay small and readable.
struct WavBuilder {
    // The defaults describe a valid mono 16-bit PCM file, so a case sets only what it is about.
    // Tag 1 is integer PCM and 3 is float.
    int tag = 1, channels = 1, rate = 8000, bits = 16;
    bool extensible = false;
    uint32_t mask = 0;  // speaker positions, extensible only
    std::vector<uint8_t> data;
    // Lets the header lie about its length, as a file does when its writer was stopped early.
    std::optional<uint32_t> dataSize;  // what the data chunk claims, when not its real size
    size_t cutBy = 0;                  // bytes dropped from the end of the file
    std::vector<std::pair<std::string, std::vector<uint8_t>>> before;  // extra chunks before "fmt "

    // Low byte first, as RIFF wants. Higher bits are dropped, so U32 can pass its two halves, low
    // half first.
    static void U16(std::vector<uint8_t>& b, uint32_t v) {
        b.push_back(uint8_t(v)), b.push_back(uint8_t(v >> 8));
    }
    static void U32(std::vector<uint8_t>& b, uint32_t v) { U16(b, v & 0xffff), U16(b, v >> 16); }
    // An odd-sized body gets a padding byte that the size field doesn't count: a 3-byte body says
    // 3 but takes up 4.
    static void Chunk(std::vector<uint8_t>& b, const std::string& id, const std::vector<uint8_t>& body,
                      std::optional<uint32_t> size = {}) {
        b.insert(b.end(), id.begin(), id.end());
        U32(b, size.value_or(uint32_t(body.size())));
        b.insert(b.end(), body.begin(), body.end());
        if (body.size() & 1) b.push_back(0);
    }
    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> fmt;
        // An extensible header carries the marker 0xFFFE here and the real tag further down, at
        // the start of the sub-format.
        U16(fmt, extensible ? 0xFFFE : tag);
        U16(fmt, channels);
        U32(fmt, rate);
        // Bytes per second and, next, bytes per frame. The division is whole, so 4-bit mono gives
        // a frame size of 0, and the tests still expect the encoding to be what gets reported.
        U32(fmt, rate * channels * bits / 8);
        U16(fmt, channels * bits / 8);
        U16(fmt, bits);
        if (extensible) {
            // 22 is the size of the extension: 2 bytes of valid bits, 4 of speaker mask and 16 of
            // sub-format, of which the tag takes the first 2.
            U16(fmt, 22), U16(fmt, bits), U32(fmt, mask);
            U16(fmt, tag);
            for (int i = 0; i < 14; ++i) fmt.push_back(0);
        }
        std::vector<uint8_t> body = {'W', 'A', 'V', 'E'};
        for (auto& [id, b] : before) Chunk(body, id, b);
        Chunk(body, "fmt ", fmt);
        Chunk(body, "data", data, dataSize);
        std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
        // The size counts from "WAVE" on, leaving out the first 8 bytes of the file.
        U32(out, uint32_t(body.size()));
        out.insert(out.end(), body.begin(), body.end());
        out.resize(out.size() - cutBy);
        return out;
    }
};

// Leaves the cut-short policy at its default, which accepts a partial data chunk.
std::shared_ptr<AudioClip> DecodeBytes(const std::vector<uint8_t>& b, std::string* error = nullptr) {
    return WavFile::Decode(b.data(), b.size(), "clip", error);
}

TEST(WavFileTest, ReadsEverySupportedSampleFormat) {
    struct Case {
        const char* name;
        int tag, bits;
        bool extensible;
        std::vector<uint8_t> bytes;  // two samples: full-scale negative, then half-scale positive
        float first, second;
    };
    const float f32a = -1.0f, f32b = 0.5f;
    // Copying memory gives the host's byte order, which matches the file's on a little-endian
    // machine.
    std::vector<uint8_t> floats(8);
    std::memcpy(&floats[0], &f32a, 4), std::memcpy(&floats[4], &f32b, 4);
    const double f64a = -1.0, f64b = 0.5;
    std::vector<uint8_t> doubles(16);
    std::memcpy(&doubles[0], &f64a, 8), std::memcpy(&doubles[8], &f64b, 8);
    // 8-bit samples are unsigned around 128, so 0xC0 is (192 - 128) / 128 = 0.5. The wider
    // integers are signed and low byte first: 00 40 is 0x4000, and 16384 / 32768 = 0.5.
    const Case cases[] = {
        {"8-bit", 1, 8, false, {0x00, 0xC0}, -1.0f, 0.5f},
        {"16-bit", 1, 16, false, {0x00, 0x80, 0x00, 0x40}, -1.0f, 0.5f},
        {"24-bit", 1, 24, false, {0x00, 0x00, 0x80, 0x00, 0x00, 0x40}, -1.0f, 0.5f},
        {"32-bit", 1, 32, false, {0, 0, 0, 0x80, 0, 0, 0, 0x40}, -1.0f, 0.5f},
        {"float32", 3, 32, false, floats, -1.0f, 0.5f},
        {"float64", 3, 64, false, doubles, -1.0f, 0.5f},
        {"extensible 16-bit", 1, 16, true, {0x00, 0x80, 0x00, 0x40}, -1.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WavBuilder w;
        w.tag = c.tag, w.bits = c.bits, w.extensible = c.extensible, w.data = c.bytes;
        std::string error;
        auto clip = DecodeBytes(w.Bytes(), &error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->samples(), 2);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->frequency(), 8000);
        EXPECT_FLOAT_EQ(clip->data()[0], c.first);
        EXPECT_FLOAT_EQ(clip->data()[1], c.second);
    }
}

TEST(WavFileTest, SkipsUnknownOddSizedChunksAndKeepsStereoInterleaved) {
    WavBuilder w;
    w.channels = 2;
    // The 3-byte chunk is followed by a padding byte. A reader that didn't skip it would look for
    // the next chunk one byte too early. The empty chunk checks that a size of 0 still moves on.
    w.before = {{"LIST", {1, 2, 3}}, {"junk", {}}};
    w.data = {0x00, 0x40, 0x00, 0xC0, 0xFF, 0x7F, 0x01, 0x80};
    auto clip = DecodeBytes(w.Bytes());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 2);
    EXPECT_EQ(clip->channels(), 2);
    // Compared exactly, which works because dividing a 16-bit value by 32768 loses nothing in a
    // float.
    EXPECT_EQ(clip->data(), (std::vector<float>{0.5f, -0.5f, 32767 / 32768.0f, -32767 / 32768.0f}));
}

std::vector<uint8_t> Floats(std::initializer_list<float> values) {
    std::vector<uint8_t> b(values.size() * 4);
    std::memcpy(b.data(), std::data(values), b.size());
    return b;
}
std::vector<uint8_t> Shorts(std::initializer_list<int16_t> values) {
    std::vector<uint8_t> b;
    // The cast keeps the two's complement bits, so -32768 is stored as 00 80.
    for (int16_t v : values) WavBuilder::U16(b, uint16_t(v));
    return b;
}

// 1001 stereo frames of a ramp as our writer stores them, with their expected read-back.
std::vector<float> Ramp() {
    // Climbs from -0.5 to 0.495 and starts again every 200 values. The right channel ends at 0.495
    // in frame 999 and at -0.495 in frame 1000, so reading one frame too many or too few shows at
    // once.
    std::vector<float> v(2 * 1001);
    for (size_t i = 0; i < v.size(); ++i) v[i] = float(i % 200) / 200.0f - 0.5f;
    return v;
}
// Encodes the whole ramp, overwrites its sizes and then keeps the first keepBytes bytes. The
// header takes 44 bytes and a frame 4, so 44 + 4 * 1000 drops exactly the last frame.
std::vector<uint8_t> RampFile(uint32_t claimedDataSize, size_t keepBytes) {
    const auto ramp = Ramp();
    auto b = WavFile::Encode16(ramp.data(), 1001, 2, 8000);
    // The data size sits at byte 40 and the RIFF size at byte 4, which is larger by the 36 header
    // bytes in between. Both are written low byte first.
    for (int i = 0; i < 4; ++i)
        b[40 + i] = uint8_t(claimedDataSize >> (8 * i)),
               b[4 + i] = uint8_t((claimedDataSize + 36) >> (8 * i));
    b.resize(keepBytes);
    return b;
}

TEST(WavFileTest, ReadsWhatOtherToolsWrite) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // About 0.414. Centre and back count 0.707 each beside the front's 1, so all of them at full
    // scale add up to 2.414, and s brings that back to 1.
    const float s = 1 / (1 + 2 * 0.70710678f);  // 5.1 downmix: front, centre and back sum to full scale
    auto wav = [](auto edit) {
        WavBuilder w;
        edit(w);
        return w.Bytes();
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int channels, frames;
        std::vector<float> head;  // the first samples read, interleaved
        float last;               // the last sample read
    };
    // Writing multiplies by 32767 and drops the fraction, while reading divides by 32768. For the
    // first sample, -0.5 becomes -16383 and comes back as -16383 / 32768.
    const float r0 = int16_t(Ramp()[0] * 32767) / 32768.0f, r1 = int16_t(Ramp()[1] * 32767) / 32768.0f;
    const float r999 = int16_t(Ramp()[2 * 999 + 1] * 32767) / 32768.0f,
                r1000 = int16_t(Ramp()[2 * 1000 + 1] * 32767) / 32768.0f;
    // The first three files claim more data than they hold, and the fourth has a whole chunk with
    // an odd byte at its end. In all four the whole frames must be kept and the remainder dropped.
    const Case cases[] = {
        {"streamed to a pipe", RampFile(0x7FFFF000, 44 + 4 * 1001), 2, 1001, {r0, r1}, r1000},
        {"cut short", RampFile(4 * 1001, 44 + 4 * 1000), 2, 1000, {r0, r1}, r999},
        {"cut inside a frame", RampFile(4 * 1001, 44 + 4 * 1000 + 3), 2, 1000, {r0, r1}, r999},
        {"whole chunk ending inside a frame",
         wav([](WavBuilder& w) { w.data = Shorts({0x4000}), w.data.push_back(7); }),
         1,
         1,
         {0.5f},
         0.5f},
        {"six channels (5.1)",
         wav([](WavBuilder& w) {
             w.channels =
                 6;  // front L, R, centre, LFE, back L, R; one speaker at a time, then all at full scale
             // Five frames of six samples. The fourth has only the LFE sounding and must come out
             // silent, so that channel isn't mixed in. The last gives -2.414 * s = -1 on both
             // sides.
             w.data = Shorts({16384, 0,     0, 0, 0,      0,      0,      16384,  0,      0,
                              0,     0,     0, 0, 16384,  0,      0,      0,      0,      0,
                              0,     16384, 0, 0, -32768, -32768, -32768, -32768, -32768, -32768});
         }),
         2,
         5,
         {0.5f * s, 0, 0, 0.5f * s, 0.5f * 0.70710678f * s, 0.5f * 0.70710678f * s, 0, 0, -1},
         -1},
        {"four side channels by mask",
         wav([](WavBuilder& w) {
             // Only front and side feed each output here, so the divisor is 1 + 0.707. The side
             // left sample of 0.5 gives 0.354 / 1.707, about 0.207, on the left and nothing on the
             // right.
             w.channels = 4, w.extensible = true, w.mask = 0x603;  // front L, R, side L, R
             w.data = Shorts({0, 0, 16384, 0});
         }),
         2,
         1,
         {0.5f * 0.70710678f / (1 + 0.70710678f), 0},
         0},
        {"µ-law",
         wav([](WavBuilder& w) {
             // The top bit holds the sign, so 0x00 and 0x80 are the two extremes. The bits are
             // stored inverted: 0xFF is zero, and 0xF0 is the largest value of the lowest segment,
             // 120.
             w.tag = 7, w.bits = 8, w.data = {0x00, 0x80, 0xFF, 0xF0};
         }),
         1,
         4,
         {-32124 / 32768.0f, 32124 / 32768.0f, 0, 120 / 32768.0f},
         120 / 32768.0f},
        {"A-law",
         wav([](WavBuilder& w) {
             // A-law has no code for zero. The quietest pair, 0x55 and 0xD5, is -8 and 8.
             w.tag = 6, w.bits = 8, w.data = {0x2A, 0xAA, 0x55, 0xD5};
         }),
         1,
         4,
         {-32256 / 32768.0f, 32256 / 32768.0f, -8 / 32768.0f, 8 / 32768.0f},
         8 / 32768.0f},
        {"float out of range",
         wav([&](WavBuilder& w) {
             // Values beyond full scale and infinities are clamped to 1 or -1, and NaN becomes 0,
             // so neither reaches the clip.
             w.tag = 3, w.bits = 32, w.data = Floats({1.5f, -2, 3, inf, -inf, nan, 0.25f});
         }),
         1,
         7,
         {1, -1, 1, 1, -1, 0, 0.25f},
         0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto clip = DecodeBytes(c.bytes, &error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels(), c.channels);
        // Stops here on a mismatch, because the reads below index the clip by the expected
        // samples.
        ASSERT_EQ(clip->samples(), c.frames);
        for (size_t i = 0; i < c.head.size(); ++i) EXPECT_NEAR(clip->data()[i], c.head[i], 1e-6) << i;
        EXPECT_NEAR(clip->data().back(), c.last, 1e-6);
    }
}

TEST(WavFileTest, RejectsWhatCannotBeReadWithAReason) {
    WavBuilder good;
    // Two frames of silence make a 48-byte file: 12 of RIFF header, 24 of format chunk, 8 of data
    // header and 4 of samples. The cuts below are measured against this layout.
    good.data = {0, 0, 0, 0};
    const auto bytes = good.Bytes();
    auto cut = [&](size_t n) { return std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(n)); };
    // Edits a copy, so a case can't affect the ones after it.
    auto with = [&](auto edit) {
        WavBuilder w = good;
        edit(w);
        return w.Bytes();
    };
    auto rifx = bytes;
    rifx[3] = 'X';
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    // The cuts land on different stages: 12 ends after the RIFF header, 30 inside the format
    // chunk, 36 before the data chunk, and 45 leaves one byte of a two-byte sample. Format numbers
    // are reported in decimal, so 0x31 reads as 49. The 33-channel case gets 66 bytes, one full
    // frame, so a lack of samples can't be the cause.
    const Case cases[] = {
        {"empty", {}, "not a WAV file (too short)"},
        {"not RIFF", std::vector<uint8_t>(40, 'x'), "not a WAV file (no RIFF/WAVE header)"},
        {"big-endian", rifx, "unsupported big-endian WAV file (RIFX)"},
        {"header only", cut(12), "no format chunk"},
        {"cut inside fmt", cut(30), "truncated format chunk"},
        {"no data", cut(36), "no data chunk"},
        {"cut before the first frame", cut(45), "no samples"},
        {"IMA ADPCM", with([](WavBuilder& w) { w.tag = 0x11, w.bits = 4; }),
         "unsupported encoding IMA ADPCM (format 17)"},
        {"Microsoft ADPCM", with([](WavBuilder& w) { w.tag = 2, w.bits = 4; }),
         "unsupported encoding Microsoft ADPCM (format 2)"},
        {"GSM", with([](WavBuilder& w) { w.tag = 0x31, w.bits = 0; }),
         "unsupported encoding GSM 6.10 (format 49)"},
        {"unknown", with([](WavBuilder& w) { w.tag = 0x1234; }), "unsupported format 4660"},
        {"33 channels", with([](WavBuilder& w) { w.channels = 33, w.data.resize(66); }),
         "unsupported channel count 33"},
        {"zero rate", with([](WavBuilder& w) { w.rate = 0; }), "unsupported sample rate 0"},
        {"12-bit", with([](WavBuilder& w) { w.bits = 12; }), "unsupported sample size 12 bits"},
        {"16-bit µ-law", with([](WavBuilder& w) { w.tag = 7; }), "unsupported sample size 16 bits"},
        {"no samples", with([](WavBuilder& w) { w.data.clear(); }), "no samples"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(DecodeBytes(c.bytes, &error));
        EXPECT_EQ(error, c.error);
    }
    // A bad block size is caught even when bits and channels look fine.
    auto bad = good.Bytes();
    // Byte 32 is the low byte of the frame size, which is 2 for mono 16-bit.
    bad[32] = 7;
    std::string error;
    EXPECT_FALSE(DecodeBytes(bad, &error));
    EXPECT_EQ(error, "inconsistent block size 7");
}

TEST(WavFileTest, FilesThatMustBeWholeAreRefusedWhenCutShort) {
    WavBuilder good;
    good.data = Shorts({1, 2, 3, 4});
    auto partial = good;
    // Makes 9 data bytes and a header that says 9. Nothing is missing, yet the last frame is half
    // there, which is why the message differs from that of a truncated chunk.
    partial.data.push_back(9);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* error;  // null: read
    };
    // The two ramp files are ones the default policy reads without complaint in the test above.
    const Case cases[] = {
        {"whole", good.Bytes(), nullptr},
        {"streamed", RampFile(0x7FFFF000, 44 + 4 * 1001), "truncated data chunk"},
        {"cut short", RampFile(4 * 1001, 44 + 4 * 1000), "truncated data chunk"},
        {"ends inside a frame", partial.Bytes(), "data chunk ends inside a sample frame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto clip =
            WavFile::Decode(c.bytes.data(), c.bytes.size(), "clip", &error, WavFile::CutShort::Refuse);
        EXPECT_EQ(bool(clip), !c.error);
        // A successful read has to leave the error text empty.
        EXPECT_EQ(error, c.error ? c.error : "");
    }
}

TEST(WavFileTest, Encode16WritesTheCanonicalHeaderAndTruncatesSamples) {
    auto clip = AudioClip::Create("take", 6, 1, 44100);
    const float in[] = {1.0f, -1.0f, 0.5f, -0.5f, 2.0f, -7.0f};
    clip->SetData(in, 6, 0);
    auto b = WavFile::Encode16(*clip);
    // 44 bytes of header and six mono samples of 2 bytes each.
    ASSERT_EQ(b.size(), 44u + 12u);
    auto u32 = [&](int at) { return uint32_t(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24); };
    // The cast to int16_t brings back the sign that joining the two bytes loses.
    auto s16 = [&](int at) { return int16_t(b[at] | b[at + 1] << 8); };
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(u32(4), 36u + 12u);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u32(16), 16u);
    EXPECT_EQ(s16(20), 1);
    EXPECT_EQ(s16(22), 1);
    EXPECT_EQ(u32(24), 44100u);
    // 44100 frames of 2 bytes each per second.
    EXPECT_EQ(u32(28), 88200u);
    EXPECT_EQ(s16(32), 2);
    EXPECT_EQ(s16(34), 16);
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    EXPECT_EQ(u32(40), 12u);
    // Out-of-range samples are clamped, never wrapped around.
    const int16_t expected[] = {32767, -32767, 16383, -16383, 32767, -32767};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(s16(44 + 2 * i), expected[i]) << i;
}

// Gives a test its own folder name and a log capture. Console logging is restored and the folder
// removed in the destructor, so that also happens when an ASSERT ends the test early.
class WavFileOnDisk : public ::testing::Test {
  protected:
    WavFileOnDisk() { Log::SetStderr(false); }
    ~WavFileOnDisk() override {
        Log::SetStderr(true);
        std::filesystem::remove_all(dir);
    }
    // The test's name is part of the path, so tests of this fixture don't share files. The folder
    // isn't created here.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("pb_wav_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    LogCapture log;
};

TEST_F(WavFileOnDisk, SavedStereoClipLoadsBackThroughAFileUrl) {
    auto clip = AudioClip::Create("x", 3, 2, 22050);
    const float in[] = {0.25f, -0.25f, 0.0f, 1.0f, -1.0f, 0.5f};
    clip->SetData(in, 6, 0);
    const std::string path = (dir / "my take #1.wav").string();  // folder made on the way
    ASSERT_TRUE(WavFile::Save16(path, *clip));

    // The space and the # are percent-encoded, since a bare # would start a fragment and cut the
    // path short. The clip's name below shows them decoded again, without the extension.
    std::string url = "file://" + (dir / "my%20take%20%231.wav").string();
    auto back = AudioClipLoader::LoadFromUrl(url);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name(), "my take #1");
    EXPECT_EQ(back->samples(), 3);
    EXPECT_EQ(back->channels(), 2);
    EXPECT_EQ(back->frequency(), 22050);
    // The allowance is about one 16-bit step: 1.0 is stored as 32767 and read back as 32767 /
    // 32768.
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(back->data()[i], in[i], 1.0 / 32767) << i;
}

TEST_F(WavFileOnDisk, BadAddressesAndFilesGiveAnErrorAndNoClip) {
    // An output stream doesn't create missing folders, so this has to come first.
    std::filesystem::create_directories(dir);
    // Ends right after the chunk's name, with no size or body, so the reader finds no format
    // chunk.
    std::ofstream(dir / "broken.wav") << "RIFF....WAVEfmt ";
    const std::string broken = (dir / "broken.wav").string();
    struct Case {
        std::string url, log;
    };
    // The wording tells how far loading got. "audio clip from" names an address that was turned
    // down: another scheme, a remote host, an encoded null or an incomplete escape. "audio file"
    // names a path that was accepted but couldn't be read or decoded.
    const Case cases[] = {
        {"http://example.com/a.wav",
         "Could not load audio clip from http://example.com/a.wav: only local file:// addresses can be "
         "loaded"},
        {"file://server/a.wav",
         "Could not load audio clip from file://server/a.wav: only local file:// addresses can be loaded"},
        {"file:///tmp/a%00.wav",
         "Could not load audio clip from file:///tmp/a%00.wav: only local file:// addresses can be loaded"},
        {"file:///tmp/a%2.wav",
         "Could not load audio clip from file:///tmp/a%2.wav: only local file:// addresses can be loaded"},
        {"file://" + (dir / "missing.wav").string(),
         "Could not load audio file " + (dir / "missing.wav").string() + ": cannot read the file"},
        {"file://" + broken, "Could not load audio file " + broken + ": no format chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        log.Clear();
        EXPECT_FALSE(AudioClipLoader::LoadFromUrl(c.url));
        EXPECT_EQ(log.texts(), std::vector<std::string>{c.log});
    }
    // The scheme's case doesn't matter, localhost counts as local, %41 decodes to A, and the query
    // and fragment are dropped.
    EXPECT_EQ(AudioClipLoader::PathFromFileUrl("FILE://localhost/a/b%41.wav?x#y"), "/a/bA.wav");
}

}  // namespace
}  // namespace pb

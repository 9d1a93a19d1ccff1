// SavWav: the canonical 16-bit PCM header, the sample conversion, the file name rule, atomic
// replacement, and files that sox reads back as what was saved.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/composer/SavWav.h"
#include "tests/support/EngineFixture.h"

namespace pb::test {
namespace {

namespace fs = std::filesystem;

class Wav : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = fs::temp_directory_path() / ("savwav-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::vector<uint8_t> Bytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
        return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
    }
    static int U16(const std::vector<uint8_t>& b, size_t at) { return b[at] | b[at + 1] << 8; }
    static int16_t S16(const std::vector<uint8_t>& b, size_t at) { return int16_t(U16(b, at)); }
    static std::shared_ptr<AudioClip> Clip(std::vector<float> samples, int channels = 1, int rate = 44100) {
        auto clip = AudioClip::Create("c", int(samples.size()) / channels, channels, rate);
        clip->SetData(samples.data(), samples.size(), 0);
        return clip;
    }
    // What a shell command prints; "" when it can't run.
    static std::string Run(const std::string& command) {
        std::string out;
        if (FILE* p = ::popen(command.c_str(), "r")) {
            char buf[256];
            while (std::fgets(buf, sizeof buf, p)) out += buf;
            ::pclose(p);
        }
        return out;
    }

    fs::path dir;
};

TEST_F(Wav, AMonoSecondHasTheCanonicalHeader) {
    ASSERT_TRUE(SavWav::Save((dir / "second.wav").string(), *Clip(std::vector<float>(44100, 0.1f))));
    auto b = Bytes(dir / "second.wav");
    ASSERT_EQ(b.size(), 44u + 2 * 44100);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    const std::pair<size_t, uint32_t> fields32[] = {
        {4, 36 + 2 * 44100}, {16, 16}, {24, 44100}, {28, 2 * 44100}, {40, 2 * 44100}};
    for (auto [at, value] : fields32) EXPECT_EQ(U32(b, at), value) << "offset " << at;
    const std::pair<size_t, int> fields16[] = {{20, 1}, {22, 1}, {32, 2}, {34, 16}};
    for (auto [at, value] : fields16) EXPECT_EQ(U16(b, at), value) << "offset " << at;
    EXPECT_TRUE(log.Contains("Saved to " + (dir / "second.wav").string()));
}

TEST_F(Wav, SamplesAreScaledBy32767TruncatedAndClampedOutsideTheRange) {
    const std::pair<float, int> cases[] = {{1.0f, 32767}, {-1.0f, -32767}, {0.5f, 16383},   {-0.5f, -16383},
                                           {0.0f, 0},     {2.0f, 32767},   {-3.0f, -32767}, {1.5f, 32767}};
    std::vector<float> samples;
    for (auto [v, _] : cases) samples.push_back(v);
    // Stereo, so the interleaved order is kept too.
    ASSERT_TRUE(SavWav::Save((dir / "table.wav").string(), *Clip(samples, 2, 22050)));
    auto b = Bytes(dir / "table.wav");
    EXPECT_EQ(U16(b, 22), 2);
    EXPECT_EQ(U32(b, 28), 22050u * 4);
    EXPECT_EQ(U16(b, 32), 4);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(S16(b, 44 + 2 * i), cases[i].second) << cases[i].first;
}

TEST_F(Wav, OnlyAnExactLowerCaseWavEndingIsKept) {
    const std::pair<const char*, const char*> cases[] = {{"take.wav", "take.wav"},
                                                         {"take", "take.wav"},
                                                         {"take.WAV", "take.WAV.wav"},
                                                         {"take.wav.bak", "take.wav.bak.wav"}};
    for (auto [given, written] : cases) {
        EXPECT_EQ(SavWav::WithExtension((dir / given).string()), (dir / written).string());
        ASSERT_TRUE(SavWav::Save((dir / "names" / given).string(), *Clip({0.25f})));
        EXPECT_TRUE(fs::exists(dir / "names" / written)) << given;
    }
}

TEST_F(Wav, SavingAgainReplacesTheFileAndAFailedSaveLeavesNothingHalfWritten) {
    const fs::path path = dir / "deep" / "folder" / "take.wav";
    ASSERT_TRUE(SavWav::Save(path.string(), *Clip(std::vector<float>(1000, 0.5f))));
    ASSERT_TRUE(SavWav::Save(path.string(), *Clip(std::vector<float>(10, -0.5f))));
    auto b = Bytes(path);
    ASSERT_EQ(b.size(), 44u + 20);
    EXPECT_EQ(S16(b, 44), -16383);

    // A folder where the file should go: the write fails, says so, and leaves no temporary file.
    fs::create_directories(dir / "taken.wav" / "inside");
    EXPECT_FALSE(SavWav::Save((dir / "taken.wav").string(), *Clip({0.1f})));
    EXPECT_TRUE(fs::is_directory(dir / "taken.wav" / "inside"));
    EXPECT_FALSE(log.Contains("Saved to " + (dir / "taken.wav").string()));
    for (auto& e : fs::recursive_directory_iterator(dir)) EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

TEST_F(Wav, SoxReadsASavedTakeAs16BitPcmOfTheRightLength) {
    if (Run("command -v soxi").empty()) GTEST_SKIP() << "soxi (package sox) is not installed";
    std::vector<float> samples(44100 * 3 / 2);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.4f * float(std::sin(0.0627 * double(i)));
    const fs::path path = dir / "recording_20250303_140509.wav";
    ASSERT_TRUE(SavWav::Save(path.string(), *Clip(samples)));
    const std::string q = "'" + path.string() + "'";
    EXPECT_EQ(Run("soxi -t " + q), "wav\n");
    EXPECT_EQ(Run("soxi -e " + q), "Signed Integer PCM\n");
    EXPECT_EQ(Run("soxi -b " + q), "16\n");
    EXPECT_EQ(Run("soxi -c " + q), "1\n");
    EXPECT_EQ(Run("soxi -r " + q), "44100\n");
    EXPECT_EQ(Run("soxi -s " + q), "66150\n");
    EXPECT_EQ(Run("soxi -D " + q), "1.500000\n");
}

}  // namespace
}  // namespace pb::test

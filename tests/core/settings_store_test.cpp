/*
 * Checks how settings are saved, loaded and located on disk, from single values up to a process
 * killed in the middle of saving. Round trips save with one SettingsStore and read with a second
 * one on the same path, so what they compare has gone through the file and not just through
 * memory. LogCapture holds the log lines made while it is in scope, which is how a test tells a
 * quiet load from one that warned. The fixture's folder also serves as evidence: listing it shows
 * whether a save left anything beside the settings file.
 */
#include "engine/core/SettingsStore.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace pb {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder with a settings file path in it (the file itself not yet made).
class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "pb-settings-XXXXXX").string();
        // mkdtemp writes the generated name over the X's, so it needs the string's own writable
        // buffer, and tmpl is the real folder afterwards.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        file_ = dir_ + "/settings.json";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void WriteFile(const std::string& path, const std::string& bytes) {
        ASSERT_TRUE(Paths::WriteAllBytes(path, bytes.data(), bytes.size()));
    }
    std::vector<std::string> FilesInDir() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        return names;
    }

    std::string dir_;
    std::string file_;
};

// Lets floats be compared by representation: == would accept 0.0 for -0.0, while their bits differ
// in the sign. memcpy reads them without breaking the aliasing rules.
uint32_t Bits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

TEST_F(SettingsTest, EveryTypeComesBackExactly) {
    const float inf = std::numeric_limits<float>::infinity();
    const float denormal = std::numeric_limits<float>::denorm_min();
    // Text formats handle several of these badly: JSON numbers have no infinity, and -0.0 and
    // denormals are easily flattened to 0. 16777217 has no exact float and is already 16777216
    // here.
    const float floats[] = {0.5f,    0.1f,     1.0f / 3, -0.0f,       FLT_MAX, -FLT_MAX,
                            FLT_MIN, denormal, -1e-42f,  16777217.0f, inf,     -inf};
    const int ints[] = {0, 1, -1, INT32_MAX, INT32_MIN};
    // Invalid UTF-8 can't stand in a JSON string as it is, yet these must come back byte for byte.
    // The explicit length keeps the bytes after the NUL, which a plain literal would cut off.
    const std::string strings[] = {
        "",
        "Ada",
        "h\xc3\xa9llo \xe2\x9c\x93 \xf0\x9f\x8e\xb9",  // valid UTF-8 up to four bytes
        std::string("nul\0inside", 10),
        "\xff\xfe\x80 not UTF-8",
        "\xc0\x80",          // overlong NUL
        "\xed\xa0\x80",      // a surrogate
        "\xf4\x90\x80\x80",  // past U+10FFFF
        "cut \xe2\x9c",      // truncated sequence
        "quote \" back\\slash \n\t control \x01",
    };
    const std::string oddKeys[] = {"", std::string("\0lead", 5), "\xff key", "sp ace"};

    {
        SettingsStore store(file_);
        for (size_t i = 0; i < std::size(floats); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
        // NaN differs from itself, so it stays out of the table and is checked by isnan alone; its
        // bits aren't compared.
        store.SetFloat("nan", std::nanf(""));
        for (size_t i = 0; i < std::size(ints); ++i) store.SetInt("i" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < std::size(strings); ++i) store.SetString("s" + std::to_string(i), strings[i]);
        for (size_t i = 0; i < std::size(oddKeys); ++i) store.SetInt(oddKeys[i], static_cast<int>(i) + 100);
        ASSERT_TRUE(store.Save());
    }
    LogCapture log;
    SettingsStore loaded(file_);
    EXPECT_TRUE(log.lines().empty());
    // The fallbacks 7 and "default" don't occur among the stored values, so a lost key or one of
    // another type shows up as a mismatch.
    for (size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(Bits(loaded.GetFloat("f" + std::to_string(i), 7)), Bits(floats[i])) << floats[i];
    EXPECT_TRUE(std::isnan(loaded.GetFloat("nan")));
    for (size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(loaded.GetInt("i" + std::to_string(i), 7), ints[i]);
    for (size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(loaded.GetString("s" + std::to_string(i), "default"), strings[i]) << i;
    for (size_t i = 0; i < std::size(oddKeys); ++i)
        EXPECT_EQ(loaded.GetInt(oddKeys[i]), static_cast<int>(i) + 100);
}

TEST_F(SettingsTest, ReadsTheDocumentedFileShape) {
    WriteFile(file_, R"({"PrivacyAccepted": {"int": 1}, "Volume": {"float": 0.5},
                         "Name": {"string": "x"}, "Raw": {"string_hex": "ff00"}})");
    LogCapture log;
    SettingsStore store(file_);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(store.GetInt("PrivacyAccepted"), 1);
    EXPECT_EQ(store.GetFloat("Volume"), 0.5f);
    EXPECT_EQ(store.GetString("Name"), "x");
    // string_hex gives two digits per byte: ff00 is the two bytes 0xFF and 0x00, hence the
    // explicit length 2.
    EXPECT_EQ(store.GetString("Raw"), std::string("\xff\0", 2));

    // And writes the same shape back.
    ASSERT_TRUE(store.Save());
    auto doc = nlohmann::json::parse(*Paths::ReadAllBytes(file_));
    EXPECT_EQ(doc["PrivacyAccepted"], nlohmann::json({{"int", 1}}));
    EXPECT_EQ(doc["Volume"], nlohmann::json({{"float", 0.5}}));
    EXPECT_EQ(doc["Name"], nlohmann::json({{"string", "x"}}));
}

TEST_F(SettingsTest, AKeyHoldsOneTypeAndDeletionsPersist) {
    SettingsStore store(file_);
    EXPECT_FALSE(store.HasKey("k"));
    EXPECT_EQ(store.GetInt("k", 5), 5);
    store.SetInt("k", 3);
    store.SetFloat("k", 2.5f);  // replaces the int
    // The key now holds a float, and asking for another type gives the caller's fallback, not a
    // conversion: 2.5 doesn't come back as 2.
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetString("k", "d"), "d");
    EXPECT_EQ(store.GetFloat("k"), 2.5f);
    store.SetString("k", "s");
    EXPECT_EQ(store.GetFloat("k", 9), 9.0f);
    EXPECT_EQ(store.GetString("k"), "s");

    store.SetInt("gone", 1);
    store.SetInt("kept", 2);
    store.DeleteKey("gone");
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("gone"));
    ASSERT_TRUE(store.Save());
    {
        SettingsStore reloaded(file_);
        EXPECT_FALSE(reloaded.HasKey("gone"));
        EXPECT_EQ(reloaded.GetInt("kept"), 2);
        EXPECT_EQ(reloaded.GetString("k"), "s");
        EXPECT_EQ(reloaded.GetInt("k", -1), -1);
    }
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("kept"));
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(SettingsStore(file_).HasKey("kept"));
}

TEST_F(SettingsTest, DamagedFileGivesOneWarningAnEmptyStoreAndIsReplacedBySave) {
    std::string good;
    {
        SettingsStore store(file_);
        store.SetInt("a", 1);
        store.SetString("b", "two");
        store.SetFloat("c", 3);
        ASSERT_TRUE(store.Save());
        good = *Paths::ReadAllBytes(file_);
    }
    // Each entry must spoil the whole file, even where a valid "a" comes before the bad part. Some
    // numbers don't fit their type: 3000000000 is above INT32_MAX, -2147483649 is one below
    // INT32_MIN and 1e300 is past FLT_MAX. "abc" has an odd number of hex digits. The last entry
    // is valid JSON for an empty object, kMaxFileBytes + 2 long, so only its size can reject it.
    const std::string damaged[] = {
        "",
        good.substr(0, good.size() / 2),         // truncated
        good + "}",                              // trailing garbage
        std::string("\xff\x00\x13garbage", 10),  // binary
        "[1, 2]",
        R"({"a": 5})",
        R"({"a": {}})",
        R"({"a": {"int": 1, "float": 2}})",
        R"({"a": {"int": 1.5}})",
        R"({"a": {"int": 3000000000}})",
        R"({"a": {"int": -2147483649}})",
        R"({"a": {"float": 1e300}})",
        R"({"a": {"float": "huge"}})",
        R"({"a": {"string": 4}})",
        R"({"a": {"string_hex": "abc"}})",
        R"({"a": {"string_hex": "zz"}})",
        R"({"a": {"bool": true}})",
        "{\"\\u0000zz\": {\"int\": 1}}",                             // a hex-encoded key that isn't hex
        R"({"a": {"int": 1}, "b": 2})",                              // one bad entry after a good one
        "{" + std::string(SettingsStore::kMaxFileBytes, ' ') + "}",  // too large to be settings: not read
    };
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(bytes);
        WriteFile(file_, bytes);
        {
            LogCapture log;
            SettingsStore store(file_);
            auto lines = log.lines();
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].level, LogLevel::Warning);
            EXPECT_NE(lines[0].text.find(file_), std::string::npos) << lines[0].text;
            EXPECT_NE(lines[0].text.find("The damaged file is kept as " + file_ + ".bad."),
                      std::string::npos);
            EXPECT_FALSE(store.HasKey("a"));
            EXPECT_FALSE(store.HasKey("b"));
            store.SetInt("fresh", 7);
            ASSERT_TRUE(store.Save());
        }
        LogCapture log;
        SettingsStore again(file_);
        EXPECT_TRUE(log.lines().empty());
        EXPECT_EQ(again.GetInt("fresh"), 7);
        EXPECT_FALSE(again.HasKey("a"));
        // Each pass finds its own bytes here, so a newer damaged file replaces the .bad kept
        // earlier. ReadAllBytes returns an optional, and a missing .bad compares unequal to any
        // string.
        EXPECT_EQ(Paths::ReadAllBytes(file_ + ".bad"), bytes) << "the damaged file was kept, not lost";
    }
}

TEST_F(SettingsTest, MissingFileIsEmptyAndSaveMakesItsFolder) {
    std::string nested = dir_ + "/a/b/settings.json";
    LogCapture log;
    SettingsStore store(nested);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(store.path(), nested);
    EXPECT_FALSE(store.HasKey("x"));
    store.SetInt("x", 1);
    // Two folder levels are missing here; Save makes them, while Paths::WriteAllBytes alone fails
    // in that case, as AtomicWriteReplacesWholeFilesOnly checks.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(nested).GetInt("x"), 1);
}

TEST_F(SettingsTest, UnreadablePathWarnsOnceAndSaveFailsWithoutHarm) {
    fs::create_directories(file_ + "/inside");  // a folder where the file should be
    LogCapture log;
    SettingsStore store(file_);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find(file_), std::string::npos);
    store.SetInt("x", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(fs::is_directory(file_ + "/inside"));
    EXPECT_EQ(FilesInDir(), std::vector<std::string>{"settings.json"});  // no temporary left behind
}

TEST_F(SettingsTest, AtomicWriteReplacesWholeFilesOnly) {
    std::string path = dir_ + "/data.bin";
    EXPECT_FALSE(Paths::FileExists(path));
    EXPECT_FALSE(Paths::ReadAllBytes(path).has_value());
    WriteFile(path, std::string(100000, 'x'));
    // Far shorter than the 100000 bytes before it, so any old tail would show in the next read.
    WriteFile(path, std::string("short\0!", 7));
    EXPECT_EQ(*Paths::ReadAllBytes(path), std::string("short\0!", 7));
    EXPECT_TRUE(Paths::FileExists(path));
    EXPECT_FALSE(Paths::FileExists(dir_));
    WriteFile(path, "");
    EXPECT_EQ(*Paths::ReadAllBytes(path), "");
    EXPECT_EQ(FilesInDir(), std::vector<std::string>{"data.bin"});

    EXPECT_FALSE(Paths::WriteAllBytes(dir_ + "/no/such/folder/f", "x", 1));
    EXPECT_FALSE(Paths::ReadAllBytes(dir_).has_value());  // a folder is not a file
}

TEST_F(SettingsTest, DataDirFollowsTheSetFolderThenXdgThenHome) {
    // Copies the value, since later setenv calls may invalidate what getenv returned; nullopt
    // marks an unset variable, so that restore can unset it again.
    auto saved = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            ::setenv(name, v->c_str(), 1);
        else
            ::unsetenv(name);
    };
    auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");

    ::setenv("XDG_DATA_HOME", (dir_ + "/xdg").c_str(), 1);
    ::setenv("HOME", (dir_ + "/home").c_str(), 1);
    Paths::SetDataDir(dir_ + "/chosen/deep");
    EXPECT_EQ(Paths::DataDir(), dir_ + "/chosen/deep");
    EXPECT_TRUE(fs::is_directory(dir_ + "/chosen/deep"));
    Paths::SetDataDir("");
    EXPECT_EQ(Paths::DataDir(), dir_ + "/xdg/playband");
    EXPECT_TRUE(fs::is_directory(dir_ + "/xdg/playband"));
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    // A relative XDG_DATA_HOME is passed over, and the result is the same as with the variable
    // unset.
    EXPECT_EQ(Paths::DataDir(), dir_ + "/home/.local/share/playband");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Paths::DataDir(), dir_ + "/home/.local/share/playband");
    EXPECT_TRUE(fs::is_directory(dir_ + "/home/.local/share/playband"));

    // The environment is shared by the whole process. The checks above are EXPECTs, which don't
    // return early, so these lines are reached even after a failed check.
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

// A child process saves in a loop and is killed with SIGKILL at varied moments. After every kill
// the file must load cleanly and hold one whole state, never older than the one before.
TEST_F(SettingsTest, SurvivesTheSavingProcessBeingKilled) {
    const char* child = SETTINGS_CHILD_PATH;
    std::vector<char*> argv = {const_cast<char*>(child), file_.data(), nullptr};
    int previous = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        // O_CLOEXEC closes both pipe ends at exec, and dup2 makes a copy without that flag, so
        // stdout is the child's only write end. With the parent's copy closed too, a child that
        // dies early ends the pipe, and the poll below returns at once instead of running out its
        // 10 s.
        ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // If execv fails, _exit skips the exit handlers and the flushing of buffers copied from
        // the test process.
        if (pid == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::execv(child, argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        // Wait for the run's first save, then let it go on for 0 to 5 ms before the kill.
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        bool started = ::poll(&p, 1, 10000) == 1 && ::read(fds[0], &c, 1) == 1 && c == 's';
        // The delay is in microseconds and varies by round: round 3 gives 5331 % 5000 = 331.
        if (started) ::usleep((round * 1777) % 5000);
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(fds[0]);
        // Asserted only now, because a failed ASSERT returns: the child is already killed and
        // reaped, and the pipe closed.
        ASSERT_TRUE(started) << "the child did not start saving";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "child ended by itself: " << status;

        LogCapture log;
        SettingsStore store(file_);
        ASSERT_TRUE(log.lines().empty()) << log.texts()[0];
        int n = store.GetInt("counter", -1);
        // Strict, because the child reports only after a finished save and counts on from the
        // number in the file.
        ASSERT_GT(n, previous);
        // The other fields are recomputed from n, so a mix of two saves wouldn't match: n = 30
        // needs half "15", third 10 and 2030 letters 'e'.
        EXPECT_EQ(store.GetString("half"), std::to_string(n / 2));
        EXPECT_EQ(Bits(store.GetFloat("third", -1)), Bits(n / 3.0f));
        EXPECT_EQ(store.GetString("padding"), std::string(2000 + n % 1000, static_cast<char>('a' + n % 26)));
        previous = n;
    }
    // Each run's first save sweeps up the temporary a killed run may have left; so does ours.
    ASSERT_TRUE(SettingsStore(file_).Save());
    // A .bad file would show up here as well, so this also rules out that a load in any round
    // found damage.
    EXPECT_EQ(FilesInDir(), std::vector<std::string>{"settings.json"});
}

}  // namespace
}  // namespace pb

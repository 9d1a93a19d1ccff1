// The playband executable as ./run starts it: the tour headless, files in the output folder.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

extern char** environ;

namespace {

// Runs playband with `args` (no shell), its output to `log`; the exit code.
int Playband(std::vector<std::string> args, const std::filesystem::path& log) {
    // Put in before the pointers are taken, since inserting can move the strings they point to.
    args.insert(args.begin(), PLAYBAND_EXE);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    // O_TRUNC empties the log at each run, so a Read after the call sees that run alone, even when
    // several share one file name.
    posix_spawn_file_actions_addopen(&io, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&io, 1, 2);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, PLAYBAND_EXE, &io, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&io);
    // -1 stands for a run that never started and, below, for one ended by a signal; neither can
    // equal a real exit code.
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Read(const std::filesystem::path& p) {
    // A file that cannot be opened gives an empty string. Parsing that as JSON throws, which fails
    // the test.
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class PlaybandExeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Named by process and test, so runs side by side do not share files. It is emptied first,
        // in case an earlier failure left something there.
        dir = std::filesystem::path(testing::TempDir()) /
              ("exe_" + std::to_string(::getpid()) + "_" +
               std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    // A failed run keeps its files to look at.
    void TearDown() override {
        if (!HasFailure()) std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

TEST_F(PlaybandExeTest, HeadlessTourWritesScreenshotsAudioAndADump) {
    auto out = dir / "out";
    ASSERT_EQ(Playband({"--headless", "--tour", "--out", out.string(), "--data-dir", (dir / "data").string(),
                        "--stats", (dir / "stats.json").string()},
                       dir / "log.txt"),
              0)
        << Read(dir / "log.txt");
    // Every screenshot the tour takes is there and holds a picture.
    std::ifstream tour(std::string(std::getenv("PLAYBAND_SOURCE_DIR")) + "/main/tour.pbs");
    // The names come from the tour script itself, so a new screenshot is checked without touching
    // this test. The minimum further down catches a script that could not be opened, when the loop
    // would not run at all.
    int shots = 0;
    for (std::string line; std::getline(tour, line);) {
        // rfind with position 0 can only match at the start of the line, so this is a prefix test.
        // The prefix is 11 characters long, and what follows it is the file name: "screenshot
        // 01-splash.png" gives "01-splash.png".
        if (line.rfind("screenshot ", 0) != 0) continue;
        std::string png = line.substr(11);
        ++shots;
        ASSERT_TRUE(std::filesystem::exists(out / png)) << png;
        EXPECT_GT(std::filesystem::file_size(out / png), 10000u) << png;
    }
    EXPECT_GE(shots, 7);
    EXPECT_GT(std::filesystem::file_size(out / "audio.wav"), 44u + 48000u);  // more than a second of sound
    auto dump = nlohmann::json::parse(Read(out / "scene.json"));
    EXPECT_FALSE(dump["scene"].get<std::string>().empty());
    EXPECT_FALSE(dump["nodes"].empty());
    auto stats = nlohmann::json::parse(Read(dir / "stats.json"));
    EXPECT_GT(stats["frames"].get<int>(), 100);
    EXPECT_GT(stats["draw_cpu"]["median_ms"].get<double>(), 0.0);
    // Beside the main thread's CPU: wall time and the whole process's CPU per frame, the longest
    // frame with its cause, and the frames that repeated the last one and were not drawn again.
    EXPECT_GT(stats["wall"]["median_ms"].get<double>(), 0.0);
    EXPECT_GT(stats["process_cpu"]["max_ms"].get<double>(), 0.0);
    // The longest frame is picked by wall time, so its figure has to agree with the maximum in the
    // wall summary.
    EXPECT_DOUBLE_EQ(stats["longest_frame"]["wall_ms"].get<double>(), stats["wall"]["max_ms"].get<double>());
    EXPECT_THAT(stats["longest_frame"]["cause"].get<std::string>(), testing::AnyOf("scene load", "frame"));
    // Each frame is counted once, either as drawn or as a repeat of the last one.
    EXPECT_EQ(stats["frames_drawn"].get<int>() + stats["frames_reused"].get<int>(),
              stats["frames"].get<int>());
    EXPECT_GT(stats["frames_reused"].get<int>(), 0) << "the tour has still moments";
    EXPECT_TRUE(std::filesystem::exists(out / "playband.log"));
}

TEST_F(PlaybandExeTest, BadArgumentsAndScriptsFailWithAClearMessage) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
    };
    // The unnamed stream closes at the end of the statement, so the file is complete before
    // playband opens it. Its second line gives tap one number where two are needed, hence ":2:" in
    // the expected message.
    std::ofstream(dir / "bad.pbs") << "frames 1\ntap 1\n";
    // Code 2 goes with arguments that are refused and input files that do not exist, code 1 with a
    // script that was found but holds a bad line.
    const Case cases[] = {
        {{"--colour", "pink"}, 2, "playband: unknown argument '--colour'"},
        {{"--headless", "--seconds"}, 2, "playband: --seconds needs a value"},
        {{"--headless", "--script", (dir / "none.pbs").string()}, 2, "no script file"},
        {{"--headless", "--script", (dir / "bad.pbs").string()}, 1, "bad.pbs:2: tap: expected X Y"},
        {{"--headless", "--mic", (dir / "none.wav").string()}, 2, "no microphone file"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Playband(c.args, dir / "log.txt"), c.code) << c.args[0];
        EXPECT_THAT(Read(dir / "log.txt"), ::testing::HasSubstr(c.message));
    }
    EXPECT_EQ(Playband({"--help"}, dir / "log.txt"), 0);
    EXPECT_THAT(Read(dir / "log.txt"), ::testing::HasSubstr("--headless"));
}

TEST_F(PlaybandExeTest, LangShowsTheScreensInThatLanguage) {
    // Each dump is taken before the tap that leaves its screen, and the waits give the screens
    // time to change. The data folder is new, so no earlier consent is stored that could skip the
    // first one.
    std::ofstream(dir / "first.pbs") << "wait 2.5\ntap-node Skip\nwait 0.3\ndump consent.json\n"
                                        "tap-node Accept\nwait 1.0\ndump home.json\n";
    // Gathers the text of the nodes in one dump. Nodes whose text is not a string are passed over,
    // and repeated texts count once.
    auto texts = [&](const char* file) {
        std::set<std::string> all;
        const auto dump = nlohmann::json::parse(Read(dir / "out" / file));
        for (const auto& n : dump["nodes"])
            if (n["text"].is_string()) all.insert(n["text"].get<std::string>());
        return all;
    };
    ASSERT_EQ(Playband({"--headless", "--lang", "de", "--script", (dir / "first.pbs").string(), "--out",
                        (dir / "out").string(), "--data-dir", (dir / "data").string()},
                       dir / "log.txt"),
              0)
        << Read(dir / "log.txt");
    // Supersets, because the screens hold other texts as well; these few are enough to show that
    // German was used.
    EXPECT_THAT(texts("consent.json"), ::testing::IsSupersetOf({"Hallo, liebe Eltern!", "Einverstanden"}));
    EXPECT_THAT(texts("home.json"), ::testing::IsSupersetOf({"Instrumente", "Schlaflied"}));
}

TEST_F(PlaybandExeTest, AdSettingsInTheDataFolderShapeTheRunsAds) {
    // With a fill rate of 0 no ad is ever found, so the run must log the message given here. The
    // zero delays keep it from waiting any longer than it has to.
    std::ofstream(dir / "ad_settings.json")
        << R"({"fillRate": 0, "noFillMessage": "Nothing to show.", "initializeDelay": 0, "loadDelay": 0})";
    // The network answers on its own thread in real time: a few seconds of frames leave it room on a busy
    // machine.
    EXPECT_EQ(Playband({"--headless", "--data-dir", dir.string(), "--seconds", "6"}, dir / "log.txt"), 0);
    EXPECT_THAT(Read(dir / "log.txt"),
                ::testing::HasSubstr("Interstitial ad failed to load: Nothing to show."));

    // Writes over the same file, now with a key that is not known. The run still has to end with
    // 0, as a bad settings file costs the settings and not the start.
    std::ofstream(dir / "ad_settings.json") << R"({"fill": 0})";
    EXPECT_EQ(Playband({"--headless", "--data-dir", dir.string(), "--seconds", "0.5"}, dir / "log.txt"), 0);
    EXPECT_THAT(Read(dir / "log.txt"),
                ::testing::HasSubstr("Ad settings: " + (dir / "ad_settings.json").string() +
                                     ": unknown key \"fill\"; the built-in settings apply"));
}

}  // namespace

// playband as a parent installs and starts it: installed into a prefix and run from another
// folder, the launcher and AppStream files valid, --version, a clear exit without a display,
// one instance at a time, settings moved from where older versions kept them, a quiet terminal.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/InstanceLock.h"
#include "engine/core/SettingsStore.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

struct Result {
    // Stays -1 when the program could not be started or was ended by a signal. Exit codes run from
    // 0 to 255, so the two cannot be confused.
    int code = -1;
    std::string output;  // stdout and stderr together
};

std::string Read(const fs::path& p) {
    // A missing file reads as an empty string, not as an error, so a check that some text is
    // absent needs another one that the text was there at all.
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs `program` with `args` (no shell) in `cwd`, with the environment changed by `env` (an
// empty value removes the variable).
Result Spawn(const std::string& program, std::vector<std::string> args, const fs::path& cwd,
             const std::map<std::string, std::string>& env = {}) {
    std::map<std::string, std::string> vars;
    for (char** e = environ; *e; ++e) {
        std::string kv = *e;
        // Split at the first '=' only, as a value may hold more of them: "A=b=c" gives A and
        // "b=c".
        auto eq = kv.find('=');
        if (eq != std::string::npos) vars[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    for (auto& [k, v] : env)
        if (v.empty())
            vars.erase(k);
        else
            vars[k] = v;
    std::vector<std::string> envStrings;
    for (auto& [k, v] : vars) envStrings.push_back(k + "=" + v);
    // envp points into envStrings, and argv below into args, so both lists must be complete before
    // the first pointer is taken: growing them later could move the strings. They must also live
    // until the spawn call returns.
    std::vector<char*> envp;
    for (auto& s : envStrings) envp.push_back(s.data());
    envp.push_back(nullptr);
    // By convention the first argument is the program's own name.
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // The child opens this path after it has changed folder, so cwd has to be absolute; a relative
    // one would be applied twice.
    const fs::path log = cwd / ("run-" + std::to_string(::getpid()) + ".txt");
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addchdir_np(&io, cwd.c_str());
    posix_spawn_file_actions_addopen(&io, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Standard error becomes a copy of descriptor 1, so it has to come after the open. Sharing one
    // file position, the two streams follow each other in the log instead of overwriting.
    posix_spawn_file_actions_adddup2(&io, 1, 2);
    pid_t pid = 0;
    Result r;
    // The p variant searches PATH for a name without a slash, which is how the validators are
    // found. It returns the error number itself, 0 meaning started.
    int rc = posix_spawnp(&pid, program.c_str(), &io, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&io);
    if (rc != 0) return r;
    int status = 0;
    // Blocks until the child has ended; the log is complete only then.
    waitpid(pid, &status, 0);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.output = Read(log);
    fs::remove(log);
    return r;
}

// Looks for an executable file in each folder of PATH. An unset PATH gives false, and empty
// entries are skipped.
bool OnPath(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string d; std::getline(dirs, d, ':');)
        if (!d.empty() && ::access((fs::path(d) / tool).c_str(), X_OK) == 0) return true;
    return false;
}

class DesktopExe : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name keep runs going on at the same time out of each other's
        // folders.
        dir = fs::path(testing::TempDir()) / ("desktop_" + std::to_string(::getpid()) + "_" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "elsewhere");
    }
    void TearDown() override {
        // A failed test leaves its folder behind to look at.
        if (!HasFailure()) fs::remove_all(dir);
    }
    // A home of its own: every XDG folder inside the test's folder.
    std::map<std::string, std::string> OwnHome() const {
        // The empty XDG_CACHE_HOME makes Spawn remove the variable, so by the XDG rules the cache
        // falls back to a folder under HOME.
        return {{"HOME", (dir / "home").string()},           {"XDG_CONFIG_HOME", (dir / "config").string()},
                {"XDG_DATA_HOME", (dir / "data").string()},  {"XDG_STATE_HOME", (dir / "state").string()},
                {"XDG_RUNTIME_DIR", (dir / "run").string()}, {"XDG_CACHE_HOME", ""}};
    }
    fs::path dir;
};

TEST_F(DesktopExe, AnInstalledCopyRunsTheTourFromAnotherFolderWithEveryAsset) {
    const fs::path prefix = dir / "prefix";
    Result install =
        Spawn(CMAKE_COMMAND, {"--install", PLAYBAND_BINARY_DIR, "--prefix", prefix.string()}, dir);
    ASSERT_EQ(install.code, 0) << install.output;
    for (const char* file :
         {"bin/playband", "share/playband/tour.pbs", "share/playband/assets/characters/unicorn.json",
          "share/playband/assets/midi/twinkle_twinkle.mid",
          "share/applications/app.playband.Playband.desktop", "share/icons/hicolor/48x48/apps/playband.png",
          "share/icons/hicolor/512x512/apps/playband.png",
          "share/metainfo/app.playband.Playband.metainfo.xml", "share/man/man6/playband.6"})
        EXPECT_TRUE(fs::exists(prefix / file)) << file;

    // "out" is relative on purpose: it lands below the working folder, dir/elsewhere/out, where
    // the checks that follow look for it.
    Result tour = Spawn((prefix / "bin/playband").string(),
                        {"--headless", "--tour", "--out", "out", "--data-dir", (dir / "data").string()},
                        dir / "elsewhere");
    ASSERT_EQ(tour.code, 0) << tour.output;
    EXPECT_TRUE(fs::exists(dir / "elsewhere/out/01-splash.png"));
    const std::string log = Read(dir / "elsewhere/out/playband.log");
    for (const char* missing : {"can't read", "not found", "no voice clip", "cannot read"})
        EXPECT_THAT(log, Not(HasSubstr(missing)));
    // Also proves that a log was written; with none, the absence checks above would pass on an
    // empty string.
    EXPECT_THAT(log, HasSubstr("GoToScene called for Instruments")) << "the tour went past the home screen";
}

TEST_F(DesktopExe, TheLauncherAndTheAppStreamFileAreValid) {
    bool checked = false;
    if (OnPath("desktop-file-validate")) {
        Result r = Spawn("desktop-file-validate",
                         {PLAYBAND_SOURCE_DIR "/desktop/app.playband.Playband.desktop"}, dir);
        EXPECT_EQ(r.code, 0) << r.output;
        checked = true;
    }
    if (OnPath("appstreamcli")) {
        // --no-net keeps the validator from trying the links in the file. This file comes from the
        // build folder, the launcher from the source folder.
        Result r =
            Spawn("appstreamcli",
                  {"validate", "--no-net", PLAYBAND_BINARY_DIR "/app.playband.Playband.metainfo.xml"}, dir);
        EXPECT_EQ(r.code, 0) << r.output;
        checked = true;
    }
    // One tool is enough to count as checked; the test is skipped only when both are absent.
    if (!checked) GTEST_SKIP() << "neither desktop-file-validate nor appstreamcli is installed";
}

TEST_F(DesktopExe, VersionAndNoDisplay) {
    Result version = Spawn(PLAYBAND_EXE, {"--version"}, dir);
    EXPECT_EQ(version.code, 0);
    // Compared whole, and the output includes stderr, so a stray warning would fail this too.
    EXPECT_EQ(version.output, "playband " PLAYBAND_VERSION "\n");

    auto env = OwnHome();
    // Empty means removed here, not set to nothing, so the child finds no trace of a display or a
    // chosen driver.
    env["DISPLAY"] = env["WAYLAND_DISPLAY"] = env["SDL_VIDEODRIVER"] = "";
    Result none = Spawn(PLAYBAND_EXE, {}, dir, env);
    EXPECT_EQ(none.code, 1);
    EXPECT_THAT(none.output, HasSubstr("playband: no display found"));
    EXPECT_THAT(none.output, HasSubstr("--headless"));
}

TEST_F(DesktopExe, ASecondLaunchIsRefusedAndACrashLeavesNoLockBehind) {
    auto env = OwnHome();
    const std::string data = (dir / "data").string();
    const std::vector<std::string> args = {"--headless", "--frames", "2", "--data-dir", data};
    {
        // Both folders must match what the child gets as XDG_RUNTIME_DIR and --data-dir, or the
        // two would not compete for one lock. The block ends the hold before the crash case
        // starts.
        pb::InstanceLock running((dir / "run").string(), data);  // as the first launch holds it
        ASSERT_TRUE(running.held());
        Result second = Spawn(PLAYBAND_EXE, args, dir, env);
        EXPECT_EQ(second.code, 1);
        EXPECT_THAT(second.output,
                    HasSubstr("Playband is already running (process " + std::to_string(::getpid()) + ")"));
    }
    // A launch that dies holding the lock.
    pid_t crashed = fork();
    // SIGKILL cannot be caught, so the child ends without running the lock's destructor, as in a
    // real crash.
    if (crashed == 0) {
        pb::InstanceLock lock((dir / "run").string(), data);
        ::raise(SIGKILL);
    }
    int status = 0;
    // Waiting first makes sure the holder is gone before the next launch tries the lock.
    waitpid(crashed, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    Result next = Spawn(PLAYBAND_EXE, args, dir, env);
    EXPECT_EQ(next.code, 0) << next.output;
}

// In a window on SDL's dummy driver: the mode chosen on the command line is remembered.
TEST_F(DesktopExe, TheWindowModeIsRememberedUntilTheCommandLineSaysOtherwise) {
    auto env = OwnHome();
    env["SDL_VIDEODRIVER"] = "dummy";
    env["SDL_RENDER_DRIVER"] = "software";
    env["SDL_AUDIODRIVER"] = "dummy";
    const std::string data = (dir / "data").string();
    // Opens the file anew at each call to see what the launch left on disk. The -1 tells a missing
    // setting from 0, windowed.
    auto saved = [&] {
        return pb::SettingsStore((dir / "data/settings.json").string()).GetInt("Window.Fullscreen", -1);
    };
    // The order matters: each launch without flags must repeat the mode of the one before it, so 1
    // follows 1 and 0 follows 0.
    const std::pair<std::vector<std::string>, int> launches[] = {
        {{"--fullscreen"}, 1}, {{}, 1}, {{"--windowed"}, 0}, {{}, 0}};
    for (const auto& [flags, fullscreen] : launches) {
        std::vector<std::string> args = {"--frames", "3", "--data-dir", data};
        args.insert(args.end(), flags.begin(), flags.end());
        Result r = Spawn(PLAYBAND_EXE, args, dir, env);
        ASSERT_EQ(r.code, 0) << r.output;
        EXPECT_EQ(saved(), fullscreen) << (flags.empty() ? "(as last time)" : flags[0]);
    }
    EXPECT_EQ(pb::SettingsStore((dir / "data/settings.json").string()).GetInt("Window.Width"), 1280);
}

TEST_F(DesktopExe, SettingsMoveFromTheOldFolderAndTheTerminalGetsOnlyWarnings) {
    // These paths follow the folders set in OwnHome. The launches below pass no --data-dir, so
    // playband works out its folders from the environment.
    const fs::path old = dir / "data/playband/settings.json", moved = dir / "config/playband/settings.json";
    fs::create_directories(old.parent_path());
    {
        pb::SettingsStore store(old.string());
        store.SetInt("PrivacyAccepted", 1);
        store.SetFloat("GrownUps.SoundVolume", 0.5f);
        ASSERT_TRUE(store.Save());
    }
    Result quiet = Spawn(PLAYBAND_EXE, {"--headless", "--frames", "30"}, dir, OwnHome());
    ASSERT_EQ(quiet.code, 0) << quiet.output;
    EXPECT_FALSE(fs::exists(old)) << quiet.output;
    pb::SettingsStore store(moved.string());
    EXPECT_EQ(store.GetInt("PrivacyAccepted"), 1);
    // 0.5 is exact in binary, so it survives being written and read back unchanged.
    EXPECT_EQ(store.GetFloat("GrownUps.SoundVolume"), 0.5f);
    EXPECT_THAT(quiet.output, Not(HasSubstr("info: "))) << quiet.output;
    // The same level the terminal was spared has to be in the log file.
    EXPECT_THAT(Read(dir / "state/playband/playband.log"), HasSubstr("info: Moved " + old.string()));

    // A newer file wins; the old one stays where it is, untouched.
    {
        // The old file now says 0 and the moved one 1, so the value read at the end shows which of
        // them won.
        pb::SettingsStore again(old.string());
        again.SetInt("PrivacyAccepted", 0);
        ASSERT_TRUE(again.Save());
    }
    Result verbose = Spawn(PLAYBAND_EXE, {"--headless", "--frames", "30", "--verbose"}, dir, OwnHome());
    ASSERT_EQ(verbose.code, 0) << verbose.output;
    EXPECT_THAT(verbose.output, HasSubstr("info: "));
    EXPECT_TRUE(fs::exists(old)) << verbose.output;
    EXPECT_EQ(pb::SettingsStore(moved.string()).GetInt("PrivacyAccepted"), 1);
}

}  // namespace

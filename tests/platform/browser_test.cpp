// The system browser: http and https addresses only, handed over as one argument, never to a shell.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingBrowser.h"
#include "engine/platform/SystemBrowser.h"
#include "tests/support/EngineFixture.h"

namespace pb {
namespace {

namespace fs = std::filesystem;

// Covers the address filter on its own, then real launches through SystemBrowser, then the
// replaceable browser behind Platform. The launch tests point SystemBrowser at small shell scripts
// instead of a real browser. A script runs as a separate process, so it reports through a file
// that the test polls for. It writes under a temporary name and renames at the end, which means
// that a file found under the final name is complete.
TEST(BrowserTest, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool web;
    };
    const Case cases[] = {
        {"https://playband.example/privacy-policy.html", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/a?b=c#d", true},
        {"https://user@example.org:8443/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"mailto:someone@example.org", false},
        {"ftp://example.org/", false},
        {"/home/user/page.html", false},
        {"https://", false},
        {"https:///path", false},
        {"http://:80/", false},
        {"https://user@/", false},
        {"https://exa mple.org/", false},
        {"https://example.org/\n--flag", false},
        {"-https://example.org/", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Browser::IsWebAddress(c.url), c.web) << c.url;
}

class SystemBrowserTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps parallel runs apart, but tests within one process share the path.
        // TearDown therefore has to remove the folder, or an old args.txt would end the next wait
        // at once.
        dir = fs::temp_directory_path() / ("pb_browser_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        out = dir / "args.txt";
        program = dir / "fake-open";
        // Writes its argument count and each argument on a line of its own.
        std::ofstream(program) << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > '"
                               << out.string() << ".tmp' && mv '" << out.string() << ".tmp' '" << out.string()
                               << "'\n";
        ::chmod(program.c_str(), 0755);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string WaitForArgs() {
        // Waits at most 500 times 10 ms, about five seconds. If the file never appears the result
        // is an empty string, which the callers' checks turn into a failure.
        for (int i = 0; i < 500 && !fs::exists(out); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::stringstream s;
        s << std::ifstream(out).rdbuf();
        return s.str();
    }
    fs::path dir, out, program;
};

TEST_F(SystemBrowserTest, TheAddressIsOneArgumentThatNoShellSees) {
    SystemBrowser browser(program.string());
    // Full of characters a shell would act on. ${IFS} stands in for a space, because the filter
    // refuses an address with a real one.
    std::string url = "https://example.org/a;touch${IFS}pwned$(touch${IFS}pwned2)&x=`id`|y";
    ASSERT_TRUE(browser.OpenURL(url));
    // The leading 1 is the script's argument count; an address split into words would give a
    // higher number.
    EXPECT_EQ(WaitForArgs(), "1\n" + url + "\n");
    // A touch run by a shell would have left its file in the working directory, hence the relative
    // names.
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists("pwned2"));
}

TEST_F(SystemBrowserTest, RefusalsAndFailuresAreWarningsNotLaunches) {
    SystemBrowser browser(program.string());
    EXPECT_FALSE(browser.OpenURL("file:///etc/passwd"));
    EXPECT_TRUE(log.Contains(
        "Browser: refusing to open \"file:///etc/passwd\": only http and https addresses are opened"));
    // A launch that must not happen cannot be waited for, so a wrongly started script gets a
    // moment to write its file.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(out)) << "nothing was started";

    // The address used here passes the filter, so the failure can only come from starting the
    // program.
    SystemBrowser missing((dir / "no-such-program").string());
    EXPECT_FALSE(missing.OpenURL("https://example.org/"));
    EXPECT_EQ(log.lines().back().level, LogLevel::Warning);
    EXPECT_THAT(log.lines().back().text, ::testing::StartsWith("Browser: could not start "));
}

TEST_F(SystemBrowserTest, TheBrowserInheritsNoDescriptorOfTheApp) {
    fs::path lister = dir / "fd-lister";
    // Writes "descriptor target" for each descriptor it holds (the shell's own included).
    std::ofstream(lister)
        << "#!/bin/sh\nfor f in /proc/$$/fd/*; do echo \"${f##*/} $(readlink $f)\"; done > '" << out.string()
        << ".tmp' && mv '" << out.string() << ".tmp' '" << out.string() << "'\n";
    ::chmod(lister.c_str(), 0755);
    // Gives the app a log file descriptor that must not turn up in the script's list.
    ASSERT_TRUE(Log::OpenFile((dir / "app.log").string()));
    int plain = ::open("/dev/null", O_RDONLY);  // an ordinary descriptor, not marked close-on-exec
    // Numbers 0 to 2 are the standard streams, which a child may well hold, so the check on this
    // number needs a higher one.
    ASSERT_GE(plain, 3);
    SystemBrowser browser(lister.string());
    ASSERT_TRUE(browser.OpenURL("https://example.org/"));
    std::string fds = WaitForArgs();
    ::close(plain);
    Log::OpenFile("");
    // An empty list would pass both searches below without proving anything.
    ASSERT_FALSE(fds.empty());
    EXPECT_EQ(fds.find("app.log"), std::string::npos) << fds;
    // The leading line break anchors the number: for descriptor 5 it finds "5 /dev/null" but not
    // "15 /dev/null". The target is part of the search because the script may use the same number
    // for a file of its own.
    EXPECT_EQ(fds.find("\n" + std::to_string(plain) + " /dev/null"), std::string::npos) << fds;
}

TEST_F(SystemBrowserTest, PlatformBrowserCanBeReplacedForHeadlessRuns) {
    EXPECT_NE(dynamic_cast<SystemBrowser*>(&Platform::Get().browser()), nullptr) << "the desktop default";
    auto& recorded = Platform::Get().UseBrowser(std::make_unique<RecordingBrowser>());
    EXPECT_TRUE(Platform::Get().OpenURL("https://playband.example/privacy-policy.html"));
    EXPECT_TRUE(Platform::Get().OpenURL("https://playband.example/privacy-policy.html"));
    // The scheme rule holds for the replacement too, and a refused address is not recorded.
    EXPECT_FALSE(Platform::Get().OpenURL("market://details?id=x"));
    EXPECT_THAT(recorded.opened(), ::testing::ElementsAre("https://playband.example/privacy-policy.html",
                                                          "https://playband.example/privacy-policy.html"));
    EXPECT_EQ(log.Count("Browser: would open https://playband.example/privacy-policy.html"), 2)
        << "said in the log";
}

}  // namespace
}  // namespace pb

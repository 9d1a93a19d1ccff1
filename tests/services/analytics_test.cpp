// Local analytics: JSON lines in the data folder and the captured events, from any thread.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/Services.h"
#include "tests/support/EngineFixture.h"

namespace pb {
namespace {

// Runs LocalAnalytics against a temporary data folder and checks both places where an event lands:
// the list in memory, read with events(), and the JSON lines file, read back with ReadFile. The
// fixture redirects Paths before each test body, so the analytics object has to be created inside
// the test to pick up that folder. Log lines captured by the engine fixture show what was refused
// or could not be written.
class AnalyticsTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir = std::filesystem::temp_directory_path() / ("pb_analytics_" + std::to_string(::getpid()));
        // Clears what an aborted run with the same process id may have left, since old lines would
        // upset the counts.
        std::filesystem::remove_all(dir);
        Paths::SetDataDir(dir.string());
    }
    void TearDown() override {
        Paths::SetDataDir("");
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

TEST_F(AnalyticsTest, EventsBecomeJsonLinesInTheDataFolder) {
    auto& analytics = Services::Get().Use(std::make_unique<LocalAnalytics>());
    analytics.LogEvent("section_entered", "section_name", "Melody");
    analytics.LogEvent("section_exited", {{"section_name", "Melody"}, {"session_length", 12.5}});
    // The line break inside the value matters most: written unescaped, it would split one event
    // over two lines of the file.
    analytics.LogEvent("banner_ad_clicked", {{"section_name", "caf\xC3\xA9 \"quoted\"\n"}, {"count", 3}});

    EXPECT_EQ(analytics.path(), (dir / "analytics.jsonl").string());
    auto read = LocalAnalytics::ReadFile(analytics.path());
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].name, "section_entered");
    EXPECT_EQ(read[0].Param("section_name"), "Melody");
    // Param gives text whatever type was logged, so the number 12.5 is compared as a string.
    EXPECT_EQ(read[1].Param("session_length"), "12.5");
    EXPECT_EQ(read[2].Param("section_name"), "caf\xC3\xA9 \"quoted\"\n") << "text survives escaping";
    EXPECT_EQ(read[2].Param("count"), "3");

    ASSERT_EQ(analytics.events("section_exited").size(), 1u);
    EXPECT_EQ(analytics.events("section_exited")[0].Param("section_name"), "Melody");
    EXPECT_EQ(analytics.events().size(), 3u);
}

TEST_F(AnalyticsTest, HeadlessRunsStampEventsWithTheSimulatedClockFromAnyThread) {
    auto& analytics = Services::Get().Use(std::make_unique<LocalAnalytics>());
    // Moves the simulated clock on by 2.5 seconds; the stamps below read 09:00:02, with the half
    // second dropped.
    runner.RunFor(2.5);
    analytics.LogEvent("section_entered", "section_name", "Melody");
    // Joining at once makes sure that the second line is written before the file is read.
    std::thread([&] { analytics.LogEvent("banner_ad_impression", "section_name", "Melody"); }).join();
    std::ifstream in(analytics.path());
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    for (const std::string& line : {first, second})
        EXPECT_THAT(line, ::testing::HasSubstr("\"time\":\"2026-01-01T09:00:02Z\""))
            << "the same in every run";
}

TEST_F(AnalyticsTest, BadNamesAreRefusedAndAnUnwritableFileWarnsOnce) {
    LocalAnalytics analytics((dir / "no" / "such" / "folder" / "a.jsonl").string());
    for (const char* bad : {"", "9lives", "has space", "x-y", "an_event_name_that_is_far_too_long_for_it"})
        analytics.LogEvent(bad, "p", "v");
    EXPECT_TRUE(analytics.events().empty());
    // One line for each refused name: empty, leading digit, space, hyphen, and one of 41
    // characters.
    EXPECT_EQ(log.lines().size(), 5u);

    // Drops those five lines so that the count below covers the file warning alone.
    log.Clear();
    analytics.LogEvent("ok_event", "p", "v");
    analytics.LogEvent("ok_event", "p", "v");
    EXPECT_EQ(analytics.events().size(), 2u) << "kept in memory";
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(AnalyticsTest, EventsFromManyThreadsAllArriveWhole) {
    LocalAnalytics analytics;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            // Four threads times 50 events make the 200 expected below. The n values never repeat:
            // thread 0 logs 0 to 49, thread 3 logs 300 to 349.
            for (int i = 0; i < 50; ++i)
                analytics.LogEvent("interstitial_ad_impression", {{"section_name", "T"}, {"n", t * 100 + i}});
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(analytics.events().size(), 200u);
    // The file is counted as well as the memory, since a line lost or broken by overlapping writes
    // would show only there.
    EXPECT_EQ(LocalAnalytics::ReadFile(analytics.path()).size(), 200u);
}

}  // namespace
}  // namespace pb

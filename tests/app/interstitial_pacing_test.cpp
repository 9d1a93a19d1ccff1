// Interstitial pacing: the first-ad delay, the spacing, remote values, the watchdog and the
// continuation that always runs exactly once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/ads/AdManager.h"
#include "app/ads/InterstitialAdManager.h"
#include "engine/services/LocalRemoteConfig.h"
#include "tests/support/AdFixture.h"

namespace pb::test {
namespace {

// Interstitials are requested at chosen moments of game time, and the tests check whether an ad
// shows and how often the continuation ran. Start() installs the remote values and creates both
// managers, and must come before any use of pacing; At() then moves the clock, and the done
// callback counts completions. Two similar names differ: ads_ is the app's manager, while ads
// comes from the base fixture and lets a test see or close the showing ad.
class Pacing : public AdTest {
  protected:
    // Remote values (a JSON document) or none; then the two managers, settled.
    void Start(const std::string& remoteJson = "") {
        if (!remoteJson.empty()) {
            // The test's own name is part of the path, so tests of this suite do not overwrite
            // each other's values.
            auto dir = std::filesystem::temp_directory_path() /
                       ("pacing-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
            std::filesystem::create_directories(dir);
            // The stream is a temporary: it is closed at the end of the statement, so the file is
            // complete before the config opens it.
            std::ofstream(dir / "remote.json") << remoteJson;
            // Has to happen before the pacing manager is created, since that reads its intervals
            // as it starts.
            Services::Get().Use(std::make_unique<LocalRemoteConfig>((dir / "remote.json").string()));
        }
        auto* node = SceneNode::Create("Services");
        ads_ = node->AddComponent<AdManager>();
        pacing = node->AddComponent<InterstitialAdManager>();
        Settle();
        runner.RunUntil([&] { return initialised(); }, 2);
    }
    // Readiness is read from the log, by the start of the manager's own lines; if their wording
    // changes, Start() waits out its full two seconds.
    bool initialised() const {
        for (auto& t : log.texts())
            if (t.find("[InterstitialAdManager] Initialized") == 0 ||
                t.find("[InterstitialAdManager] Remote") == 0)
                return true;
        return false;
    }
    // Runs the clock to `seconds` of game time.
    void At(double seconds) { runner.RunFor(seconds - engine.clock().time()); }

    AdManager* ads_ = nullptr;
    InterstitialAdManager* pacing = nullptr;
    int completed = 0;
    std::function<void()> done = [this] { ++completed; };
};

TEST_F(Pacing, BeforeTheFirstAdDelayTheCallIsSkippedAndCompletesAtOnce) {
    Start();
    At(30);
    pacing->ShowTemplateThenAd(done, false, false);
    // No frame has run since the call, so the continuation came from within it: a skipped ad must
    // not hold up the transition.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(log.Contains(
        "[InterstitialAdManager] ShowTemplateThenAd called. Force show ad: False, Show template: False"));
    // 90 s of delay less the 30 s gone by leaves 60.
    EXPECT_TRUE(log.Contains("[InterstitialAdManager] Skipping first interstitial ad. First ad in 60s"));
    EXPECT_TRUE(log.Contains(
        "[InterstitialAdManager] Initialized with ad frequency: 300 seconds, first ad delay: 90 seconds"));
}

TEST_F(Pacing, ForcedAdShowsAndCompletesOnceAfterItClosesAndTheWatchdogStaysQuiet) {
    Start();
    At(10);
    pacing->ShowTemplateThenAd(done, true, false);
    // The clock is set when the ad is requested, before it shows; the spacing of later ads counts
    // from this moment.
    EXPECT_FLOAT_EQ(pacing->lastAdTime(), 10);
    EXPECT_EQ(completed, 0);
    Settle();
    ASSERT_NE(ads->showingInterstitial(), nullptr);
    runner.RunFor(2);
    ads->CloseInterstitial();
    Settle();
    EXPECT_EQ(completed, 1);
    // Five more seconds take the test past the watchdog's limit, so a timer left running would
    // have completed a second time.
    runner.RunFor(5);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(log.Contains("[InterstitialAdManager] Ad callback fallback triggered"));
}

TEST_F(Pacing, SpacingCountsFromTheLastAdRequest) {
    Start();
    At(100);
    pacing->ShowTemplateThenAd(done, true, false);
    Settle();
    ads->CloseInterstitial();
    Settle(4);
    // Makes sure that an ad is waiting, so the skip that follows can only come from the spacing.
    ASSERT_TRUE(ads_->IsInterstitialAdReady());
    At(350);
    pacing->ShowTemplateThenAd(done, false, false);
    // The last request was at 100 s: at 350 s, 250 have passed and 50 remain. At 400 s exactly 300
    // have passed, and the limit itself already counts as due.
    EXPECT_TRUE(log.Contains(
        "[InterstitialAdManager] Skipping interstitial ad (last shown 250s ago). Next ad in 50s"));
    At(400);
    pacing->ShowTemplateThenAd(done, false, false);
    EXPECT_TRUE(log.Contains("[InterstitialAdManager] Showing interstitial ad. Time since last ad: 300s"));
    EXPECT_FLOAT_EQ(pacing->lastAdTime(), 400);
}

TEST_F(Pacing, AnAdDueButNotReadyContinuesAtOnceAndKeepsTheClock) {
    auto s = ads->settings();
    // Set before Start(), so that no request is ever filled and the manager never holds an ad.
    s.fillRate = 0;
    ads->SetSettings(s);
    Start();
    At(95);
    pacing->ShowTemplateThenAd(done, false, false);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(
        log.Contains("[InterstitialAdManager] Interstitial ad not ready. Executing callback directly."));
    // Still negative, the value from before any ad: a failed attempt does not use up the interval,
    // and the next transition may try again.
    EXPECT_LT(pacing->lastAdTime(), 0);
    pacing->ShowTemplateThenAd(nullptr, false, true);  // no continuation, no templates: no trouble
    EXPECT_TRUE(
        log.Contains("[InterstitialAdManager] showTemplate=true but celebrationTemplates is empty. "
                     "Continuing without template."));
}

TEST_F(Pacing, AnAdThatNeverEndsIsCutOffByTheWatchdogAfterFiveSeconds) {
    Start();
    pacing->ShowTemplateThenAd(done, true, false);
    Settle();
    runner.RunFor(4.9);
    EXPECT_EQ(completed, 0);
    runner.RunFor(0.2);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(log.Contains("[InterstitialAdManager] Ad callback fallback triggered"));
    // Closing the ad late, after the watchdog has already completed, must not run the continuation
    // again.
    ads->CloseInterstitial();
    Settle();
    EXPECT_EQ(completed, 1);
}

TEST_F(Pacing, ZeroIntervalsShowAnAdAtEveryCallWhenOneIsReady) {
    Start(R"({"ad_frequency": 0, "ad_first_time": 0})");
    ASSERT_FLOAT_EQ(pacing->frequency(), 0);
    for (int call = 0; call < 2; ++call) {
        // After each showing a new ad has to load before the next call can succeed, which is why
        // the wait is inside the loop.
        Settle(4);
        ASSERT_TRUE(ads_->IsInterstitialAdReady());
        pacing->ShowTemplateThenAd(done, false, false);
        Settle();
        ASSERT_NE(ads->showingInterstitial(), nullptr) << "call " << call;
        ads->CloseInterstitial();
        Settle();
    }
    EXPECT_EQ(completed, 2);
}

// A null warning means that the log is not checked for that case, not that it must be free of
// warnings.
struct RemoteCase {
    const char* json;
    float frequency;
    float firstTime;
    const char* warning;
};

TEST_F(Pacing, RemoteValuesRoundTiesToEvenAndBadOnesFallBack) {
    // Ties go to the even number: 2.5 becomes 2 and 3.5 becomes 4. A negative value falls back
    // alone, and its neighbour 0 stays valid. Text in one field drops both, so the readable 10
    // gives way to 90. Rounded, 2147483647.6 would be one past the largest int, so it is capped.
    const RemoteCase cases[] = {
        {R"({"ad_frequency": 2.5, "ad_first_time": 3.5})", 2, 4, nullptr},
        {R"({"ad_frequency": -5, "ad_first_time": 0})", 300, 0,
         "[InterstitialAdManager] Invalid value for 'ad_frequency': -5. Using fallback: 300"},
        {R"({"ad_frequency": "soon", "ad_first_time": 10})", 300, 90, nullptr},
        // Beyond the integer range means "very long", never a wrapped negative "always".
        {R"({"ad_frequency": 1e20, "ad_first_time": 5e9})", 2147483647.0f, 2147483647.0f, nullptr},
        {R"({"ad_frequency": 3e9, "ad_first_time": 2147483647.6})", 2147483647.0f, 2147483647.0f, nullptr},
    };
    for (const RemoteCase& c : cases) {
        SCOPED_TRACE(c.json);
        // The log capture and runner are declared after the engine and so are destroyed before it,
        // at the end of each case.
        Engine local;  // a fresh app run per case
        LogCapture caseLog;
        HeadlessRunner r(local);
        local.scenes().Register("T", [] {});
        local.scenes().LoadSceneNow("T");
        auto dir = std::filesystem::temp_directory_path() / "pacing-remote-cases";
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "remote.json") << c.json;
        Services::Get().Use(std::make_unique<LocalRemoteConfig>((dir / "remote.json").string()));
        auto* p = SceneNode::Create("Pacing")->AddComponent<InterstitialAdManager>();
        r.RunFor(0.5);
        EXPECT_FLOAT_EQ(p->frequency(), c.frequency);
        EXPECT_FLOAT_EQ(p->firstTime(), c.firstTime);
        if (c.warning) {
            EXPECT_TRUE(caseLog.Contains(c.warning));
        }
    }
}

TEST_F(Pacing, HugeRemoteIntervalsNeverShowAnAdAtATransition) {
    Start(R"({"ad_frequency": 1e20, "ad_first_time": 5e9})");
    At(100);
    // Not forced, so the intervals decide. An interval wrapped to a negative number would be over
    // at once, and an ad would show here.
    pacing->ShowTemplateThenAd(done, false, false);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(ads->showingInterstitial(), nullptr);
    EXPECT_FALSE(log.Contains("[InterstitialAdManager] Initialized with ad frequency: -"));
}

}  // namespace
}  // namespace pb::test

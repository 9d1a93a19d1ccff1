// The local ad network as the ad manager meets it: answers on a thread of its own, the child
// audience configuration, and banners and interstitials a person sees, taps and closes.
#include <gmock/gmock.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/services/ContinuationQueue.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/LocalAdSettingsFile.h"
#include "tests/support/EngineFixture.h"

namespace pb {
namespace {

using ::testing::ElementsAre;

// Records the events of an ad in arrival order, and on which thread they came.
class EventLog {
  public:
    // Runs on whichever thread raises the event, so the list is guarded by the mutex.
    void Add(const std::string& e) {
        std::lock_guard lock(mutex_);
        events_.push_back(e);
        // The flag is never reset: a single event on the thread that built the log is enough to
        // set it.
        if (std::this_thread::get_id() == main_) onMain_ = true;
    }
    // Hands out a copy made under the lock, so a caller can go through it while further events
    // arrive.
    std::vector<std::string> events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }
    bool anyOnMainThread() const { return onMain_; }

    // The handlers capture this, so the log must outlive the events. The tests call WaitIdle
    // before a log goes out of scope.
    void Watch(BannerView& b) {
        b.OnBannerAdLoaded.Add([this] { Add("loaded"); });
        b.OnBannerAdLoadFailed.Add([this](AdError e) { Add("failed: " + e.message); });
        b.OnAdImpressionRecorded.Add([this] { Add("impression"); });
        b.OnAdPaid.Add([this](AdValue v) { Add("paid " + std::to_string(v.value) + " " + v.currencyCode); });
        b.OnAdClicked.Add([this] { Add("clicked"); });
    }
    // Attach before Show, or the opening events may pass unrecorded. An interstitial has no loaded
    // event here because its load is answered through the callback of LoadInterstitial.
    void Watch(InterstitialAd& ad) {
        ad.OnAdFullScreenContentOpened.Add([this] { Add("opened"); });
        ad.OnAdImpressionRecorded.Add([this] { Add("impression"); });
        ad.OnAdPaid.Add([this](AdValue v) { Add("paid " + std::to_string(v.value) + " " + v.currencyCode); });
        ad.OnAdClicked.Add([this] { Add("clicked"); });
        ad.OnAdFullScreenContentClosed.Add([this] { Add("closed"); });
        ad.OnAdFullScreenContentFailed.Add([this](AdError e) { Add("show failed: " + e.message); });
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> events_;
    // Taken when the log is constructed, so "main" means the thread that created the log.
    std::thread::id main_ = std::this_thread::get_id();
    // Atomic because anyOnMainThread reads it without taking the mutex.
    std::atomic<bool> onMain_{false};
};

LocalAdSettings Instant() {
    LocalAdSettings s;
    // Zero delays leave WaitIdle almost nothing to wait for; the remaining settings keep their
    // defaults.
    s.initializeDelay = s.loadDelay = s.impressionDelay = 0;
    return s;
}

// Turns the asynchronous load into a plain call: it returns the ad, or null if the load failed.
// When the error pointer is given, its target is overwritten on success too, with an empty
// optional.
std::shared_ptr<InterstitialAd> LoadInterstitial(LocalAdNetwork& net,
                                                 std::optional<AdError>* error = nullptr) {
    std::shared_ptr<InterstitialAd> got;
    std::optional<AdError> err;
    net.LoadInterstitial("unit", {}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> e) {
        got = std::move(ad);
        err = std::move(e);
    });
    // The callback writes to local variables of this function, so it must have run before the
    // function returns.
    net.WaitIdle();
    if (error) *error = err;
    return got;
}

TEST(LocalAdNetworkTest, AnswersArriveOnTheNetworksOwnThread) {
    LocalAdNetwork net(Instant());
    auto main = std::this_thread::get_id();
    // A default id belongs to no thread, which lets the check below tell "never called" from
    // "called on another thread".
    std::thread::id initThread, loadThread;
    net.Initialize([&](const InitializationStatus& status) {
        initThread = std::this_thread::get_id();
        EXPECT_TRUE(status.adapterReady.at("local"));
    });
    net.LoadInterstitial("unit", {}, [&](std::shared_ptr<InterstitialAd>, std::optional<AdError>) {
        loadThread = std::this_thread::get_id();
    });
    net.WaitIdle();
    EXPECT_TRUE(net.initialized());
    EXPECT_NE(initThread, std::thread::id());
    EXPECT_NE(initThread, main);
    EXPECT_NE(loadThread, main);

    EventLog log;
    auto banner =
        net.CreateBannerView("banner-unit", AdSize::LandscapeAnchoredAdaptive(1920), AdPosition::Top);
    // Handlers go on before LoadAd; with zero delays the loaded event could otherwise be over
    // before anyone listens.
    log.Watch(*banner);
    banner->LoadAd({});
    net.WaitIdle();
    // Nobody calls Show: a loaded banner goes on screen by itself, and its impression and payment
    // follow.
    EXPECT_THAT(log.events(), ElementsAre("loaded", "impression", "paid 1500 USD"));
    EXPECT_FALSE(log.anyOnMainThread());
}

TEST(LocalAdNetworkTest, ChildDirectedConfigurationIsRecordedWithEveryRequestAndHonoured) {
    LocalAdNetwork net(Instant());
    // Loaded before the configuration changes, as the baseline of a personalized ad.
    auto before = LoadInterstitial(net);
    ASSERT_TRUE(before);
    EXPECT_TRUE(before->responseInfo().personalized);

    RequestConfiguration child;
    child.tagForChildDirectedTreatment = true;
    child.tagForUnderAgeOfConsent = true;
    child.maxAdContentRating = MaxAdContentRating::G;
    // Counts for requests made from now on; the record of the first request keeps its unset tags.
    net.SetRequestConfiguration(child);
    auto after = LoadInterstitial(net);
    auto banner = net.CreateBannerView("b", AdSize::Banner(), AdPosition::Top);
    banner->LoadAd({});
    net.WaitIdle();

    EXPECT_FALSE(after->responseInfo().personalized);
    EXPECT_EQ(after->responseInfo().contentRating, MaxAdContentRating::G);
    EXPECT_FALSE(banner->responseInfo().personalized);
    auto requests = net.requests();
    // In order: the interstitial loaded before the change, the one after it, and the banner.
    ASSERT_EQ(requests.size(), 3u);
    // Checks for "unset", which is a different state from a tag set to false.
    EXPECT_FALSE(requests[0].configuration.tagForChildDirectedTreatment.has_value());
    for (int i : {1, 2}) {
        // Comparing the optional with true fails for an unset tag as well as for false.
        EXPECT_EQ(requests[i].configuration.tagForChildDirectedTreatment, true);
        EXPECT_EQ(requests[i].configuration.tagForUnderAgeOfConsent, true);
        EXPECT_EQ(requests[i].configuration.maxAdContentRating, MaxAdContentRating::G);
    }
    EXPECT_EQ(requests[2].format, "banner");
}

TEST(LocalAdNetworkTest, BannerStateFollowsLoadShowHideAndDestroy) {
    LocalAdNetwork net(Instant());
    EventLog log;
    auto banner = net.CreateBannerView("b", AdSize::LandscapeAnchoredAdaptive(1920), AdPosition::Top);
    log.Watch(*banner);
    EXPECT_FALSE(banner->isVisible()) << "nothing to show before it loads";
    EXPECT_EQ(net.displayedBanner(), nullptr);

    banner->LoadAd({});
    net.WaitIdle();
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(net.displayedBanner(), banner);
    EXPECT_EQ(banner->position(), AdPosition::Top);
    EXPECT_EQ(banner->size().width, 1920);
    // The adaptive size works out its own height: 90 for a width of 1920.
    EXPECT_EQ(banner->size().height, 90);

    banner->Hide();
    EXPECT_EQ(net.displayedBanner(), nullptr);
    // This tap must be dropped, not saved up for the next Show, so the log below holds one
    // "clicked" and not two.
    net.ClickBanner();  // nothing on screen to tap
    // Brings the banner back without another LoadAd, since hiding does not unload it.
    banner->Show();
    net.ClickBanner();
    net.WaitIdle();
    EXPECT_THAT(log.events(), ElementsAre("loaded", "impression", "paid 1500 USD", "clicked"))
        << "one impression per load, however often it is shown";

    banner->Destroy();
    EXPECT_FALSE(banner->isVisible());
    banner->LoadAd({});
    net.WaitIdle();
    // Still the four events from before Destroy, so the new LoadAd raised neither a loaded nor a
    // failed event.
    EXPECT_EQ(log.events().size(), 4u) << "a destroyed banner stays quiet";
}

TEST(LocalAdNetworkTest, InterstitialShowsOnceUntilClosed) {
    LocalAdNetwork net(Instant());
    EventLog log;
    auto ad = LoadInterstitial(net);
    ASSERT_TRUE(ad);
    log.Watch(*ad);
    EXPECT_EQ(net.showingInterstitial(), nullptr);

    ad->Show();
    // The showing state is already visible when Show returns, without waiting for the network's
    // thread; only the events need WaitIdle.
    EXPECT_TRUE(ad->isShowing());
    EXPECT_EQ(net.showingInterstitial(), ad);
    net.ClickInterstitial();
    // Lets the impression, the payment and the click arrive before the ad is closed, which fixes
    // the order compared below.
    net.WaitIdle();
    net.CloseInterstitial();
    net.WaitIdle();
    EXPECT_EQ(net.showingInterstitial(), nullptr);

    ad->Show();  // an ad is shown once
    net.WaitIdle();
    // The second Show raises neither an exception nor a second "opened"; it is answered with the
    // failure event.
    EXPECT_THAT(log.events(), ElementsAre("opened", "impression", "paid 1500 USD", "clicked", "closed",
                                          "show failed: The ad has already been shown."));
}

TEST(LocalAdNetworkTest, FailuresAndAutoCloseAreSettings) {
    LocalAdSettings s = Instant();
    // With a fill rate of 0 no request gets an ad, so both formats must report the same message,
    // each in its own way: the interstitial through its callback, the banner through an event.
    s.fillRate = 0;
    LocalAdNetwork net(s);
    std::optional<AdError> error;
    EXPECT_EQ(LoadInterstitial(net, &error), nullptr);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, "No fill.");
    EventLog bannerLog;
    auto banner = net.CreateBannerView("b", AdSize::Banner(), AdPosition::Top);
    bannerLog.Watch(*banner);
    banner->LoadAd({});
    net.WaitIdle();
    EXPECT_THAT(bannerLog.events(), ElementsAre("failed: No fill."));
    EXPECT_FALSE(banner->isLoaded());

    s.fillRate = 1;
    s.failShows = true;
    // The network works from the settings it was given, so changing s has no effect until it is
    // passed in again.
    net.SetSettings(s);
    EventLog failing;
    auto ad = LoadInterstitial(net);
    failing.Watch(*ad);
    ad->Show();
    net.WaitIdle();
    // A failed show stands alone: no "opened" before it and no "closed" after it.
    EXPECT_THAT(failing.events(), ElementsAre("show failed: The ad failed to show."));
    EXPECT_FALSE(ad->isShowing());

    s.failShows = false;
    s.autoCloseAfter = 0.01;
    net.SetSettings(s);
    EventLog closing;
    auto self = LoadInterstitial(net);
    closing.Watch(*self);
    self->Show();
    // Waits for the automatic close too, which is why "closed" is in the list without a call to
    // CloseInterstitial.
    net.WaitIdle();
    EXPECT_THAT(closing.events(), ElementsAre("opened", "impression", "paid 1500 USD", "closed"));
}

TEST(LocalAdNetworkTest, PartialFillRateIsReproducibleAndGoingAwayDropsPendingAnswers) {
    // Builds a new network on each call, so the random sequence starts from the seed again. Twenty
    // loads become a string with x for an ad and a dot for none.
    auto fills = [](unsigned seed) {
        LocalAdSettings s = Instant();
        s.fillRate = 0.5;
        s.seed = seed;
        LocalAdNetwork net(s);
        std::string pattern;
        for (int i = 0; i < 20; ++i) pattern += LoadInterstitial(net) ? 'x' : '.';
        return pattern;
    };
    std::string a = fills(7);
    EXPECT_EQ(a, fills(7));
    // Both signs must occur; two strings of only x would be equal as well and say nothing about
    // the seed.
    EXPECT_NE(a.find('x'), std::string::npos);
    EXPECT_NE(a.find('.'), std::string::npos);

    // Declared outside the block so that it outlives the network, and atomic because a callback
    // would count on the network's thread.
    std::atomic<int> answers{0};
    {
        LocalAdSettings slow;
        // Thirty seconds is far longer than the block lasts, so the answer is still pending when
        // the network is destroyed.
        slow.loadDelay = 30;
        LocalAdNetwork net(slow);
        net.LoadInterstitial("u", {},
                             [&](std::shared_ptr<InterstitialAd>, std::optional<AdError>) { ++answers; });
    }
    // The destructor neither waits for the pending answer nor delivers it early; either would make
    // this 1.
    EXPECT_EQ(answers, 0);
}

}  // namespace
}  // namespace pb

namespace pb {
namespace {

TEST(LocalAdSettingsFileTest, ReadsTheFieldsAScriptedRunSetsAndRefusesTheRestWithTheReason) {
    // A negative autoCloseAfter is accepted here, while a negative loadDelay is refused further
    // down.
    auto good = LocalAdSettingsFile::Parse(R"({"fillRate": 0.25, "loadDelay": 3, "failShows": true,
                                              "noFillMessage": "Nothing to show.", "autoCloseAfter": -1})");
    ASSERT_TRUE(good.ok()) << good.error();
    EXPECT_DOUBLE_EQ(good.value().fillRate, 0.25);
    EXPECT_DOUBLE_EQ(good.value().loadDelay, 3);
    EXPECT_TRUE(good.value().failShows);
    EXPECT_EQ(good.value().noFillMessage, "Nothing to show.");
    EXPECT_DOUBLE_EQ(good.value().initializeDelay, LocalAdSettings{}.initializeDelay)
        << "left out: the default";

    struct Case {
        const char* document;
        const char* error;
    };
    // Broken JSON and valid JSON that is not an object share one message. A bad value is quoted as
    // it stands in the document, so the text "yes" keeps its quotation marks.
    const Case refused[] = {
        {"[1]", "not a JSON object"},
        {"{\"fillRate\": ", "not a JSON object"},
        {R"({"fill": 1})", "unknown key \"fill\""},
        {R"({"fillRate": 1.5})", "bad value for \"fillRate\": 1.5"},
        {R"({"loadDelay": -2})", "bad value for \"loadDelay\": -2"},
        {R"({"failShows": "yes"})", "bad value for \"failShows\": \"yes\""},
    };
    for (const Case& c : refused) {
        auto r = LocalAdSettingsFile::Parse(c.document);
        EXPECT_FALSE(r.ok()) << c.document;
        EXPECT_EQ(r.error(), c.error) << c.document;
    }
}

// A headless run: the delays count in the frames' simulated time, so a banner loads in the same
// frame whether frames run flat out or slowly, as on a loaded machine.
class LocalAdNetworkOnFrames : public test::EngineTest {
  protected:
    // A value of -1 means the event never came. Two such runs would equal each other, so the test
    // also checks the frame numbers themselves.
    struct Seen {
        int frame = 0, loaded = -1, impression = -1;
    };
    Seen Visit(bool slow) {
        LocalAdNetwork net;  // the built-in delays: half a second to load, a fifth to the impression
        // Has to come before LoadAd, so that the load delay is counted in frames from the start.
        net.AnswerOnFrames(engine);
        // Shared because the handlers and the posted continuations hold on to it too, and one of
        // them may still exist when Visit returns.
        auto seen = std::make_shared<Seen>();
        // Fetched once here and captured, so a handler does not have to look up the queue from
        // whatever thread it runs on.
        auto inbox = ContinuationQueue::Get().inbox();
        auto banner =
            net.CreateBannerView("banner-unit", AdSize::LandscapeAnchoredAdaptive(1920), AdPosition::Top);
        banner->OnBannerAdLoaded.Add([seen, inbox] { inbox->Post([seen] { seen->loaded = seen->frame; }); });
        banner->OnAdImpressionRecorded.Add(
            [seen, inbox] { inbox->Post([seen] { seen->impression = seen->frame; }); });
        banner->LoadAd({});
        // The continuations read this counter while Step runs, so an event is noted under the
        // number of the frame that handled it. Sixty frames leave room beyond the 42 or so that
        // loading and impression need.
        for (seen->frame = 1; seen->frame <= 60; ++seen->frame) {
            runner.Step();
            // Adds at least 0.6 seconds of real time over the whole run, more than the load delay,
            // so delays measured in real time would give the two runs different results.
            if (slow) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return *seen;
    }
};

TEST_F(LocalAdNetworkOnFrames, ABannerLoadsInTheSameFrameHoweverFastFramesRun) {
    const Seen fast = Visit(false), slow = Visit(true);
    EXPECT_EQ(fast.loaded, slow.loaded);
    EXPECT_EQ(fast.impression, slow.impression);
    // Half a second in 30 frames means 60 frames per simulated second, which also gives 12 frames
    // for the fifth of a second below.
    EXPECT_NEAR(fast.loaded, 30, 1) << "half a second of frames";
    EXPECT_NEAR(fast.impression - fast.loaded, 12, 1) << "a fifth of a second on screen";
}

}  // namespace
}  // namespace pb

// Connectivity checker: probes against a server on 127.0.0.1, state changes announced once, ads
// reloaded when the connection returns, and the 5-minute grace for online work.
#include <gtest/gtest.h>

#include <chrono>

#include "app/ads/AdManager.h"
#include "app/cloud/NetworkConnectionChecker.h"
#include "engine/net/InternetReachability.h"
#include "tests/net/LocalHttpServer.h"
#include "tests/net/RealTime.h"
#include "tests/support/AdFixture.h"

namespace pb::test {
namespace {

class Connectivity : public AdTest {
  protected:
    void SetUp() override {
        AdTest::SetUp();
        // Reachability is process-wide state that some tests switch off, so every test starts by
        // setting it again.
        InternetReachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
        server.Set("/ok", {200, "hello"});
        server.Set("/broken", {500, "oops"});
        LocalHttpServer::Route silent;
        // A stalled route takes the request but never answers. Two such paths let hits be counted
        // for each address.
        silent.stall = true;
        server.Set("/slow", silent);
        server.Set("/slow2", silent);
    }
    // Nothing listens on this port, so a connection fails straight away and does not wait for a
    // timeout.
    std::string Refused() const {
        return "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/";
    }

    // A checker configured before it wakes, as a scene builder would set it up.
    NetworkConnectionChecker* MakeChecker(std::vector<std::string> urls, float interval = 30,
                                          float timeout = 5) {
        SceneNode* node = SceneNode::Create("Network");
        // The node stays inactive while the fields are filled in. Added to an active node, the
        // checker would wake at once and probe with its default addresses and interval.
        node->SetActive(false);
        auto* c = node->AddComponent<NetworkConnectionChecker>();
        c->pingUrls = std::move(urls);
        c->checkInterval = interval;
        c->timeoutSeconds = timeout;
        // The listener must be in place before activation, because an offline checker announces
        // the loss during its first probe.
        c->OnConnectionStateChanged.AddListener([this](bool on) { changes.push_back(on); });
        node->SetActive(true);
        return c;
    }
    // Counts the requests sent, whether or not a banner was loaded or shown.
    int BannerRequests() const {
        int n = 0;
        for (auto& r : ads->requests()) n += r.format == "banner";
        return n;
    }

    LocalHttpServer server;
    std::vector<bool> changes;
};

TEST_F(Connectivity, StartingOfflineAnnouncesTheLossOnceAndSendsNothing) {
    InternetReachability::Set(NetworkReachability::NotReachable);
    auto* checker = MakeChecker({server.url("/ok"), server.url("/ok")});
    EXPECT_FALSE(checker->IsConnected()) << "the first probe reports at once";
    // At an interval of 30 seconds the further probes fall at about 30, 60 and 90. Each finds the
    // same state, so nothing more is announced.
    runner.RunFor(100);  // three more probes
    EXPECT_EQ(log.Count("Internet connection lost"), 1);
    EXPECT_EQ(changes, std::vector<bool>{false});
    EXPECT_EQ(server.hits("/ok"), 0) << "no request while the network is unreachable";
}

TEST_F(Connectivity, ReturningConnectionIsAnnouncedOnceAndReloadsTheAds) {
    auto* node = SceneNode::Create("Ads");
    node->AddComponent<AdManager>();
    Settle();
    InternetReachability::Set(NetworkReachability::NotReachable);
    // The first address refuses, so the connection can only come back through the second one.
    auto* checker = MakeChecker({Refused(), server.url("/ok")});
    ASSERT_EQ(BannerRequests(), 0);

    InternetReachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    // The network has returned, but 29 seconds is still short of the next probe.
    runner.RunFor(29);
    EXPECT_FALSE(checker->IsConnected()) << "nothing changes between probes";
    // The answer comes over a real socket, so the number of frames it takes is not fixed; the test
    // steps until it arrives or the limit runs out.
    ASSERT_TRUE(StepUntil(
        runner, [&] { return checker->IsConnected(); }, 5));
    Settle();
    EXPECT_EQ(log.Count("Internet connection restored"), 1);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_EQ(BannerRequests(), 1) << "the missing banner is loaded again";

    // Later successful probes are quiet.
    runner.RunFor(31);
    ASSERT_TRUE(StepUntil(
        runner, [&] { return server.hits("/ok") >= 2; }, 5));
    // The server counts a hit before the checker has handled the answer, so a few more frames let
    // a wrong second announcement show up.
    runner.Step(3);
    EXPECT_EQ(log.Count("Internet connection restored"), 1);
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(Connectivity, AddressesAreTriedInOrderUntilOneAnswers) {
    struct Case {
        const char* name;
        std::string first, second;
        bool online;
        int secondHits;
    } cases[] = {
        {"first answers", server.url("/ok"), server.url("/ok2"), true, 0},
        {"first errs", server.url("/broken"), server.url("/ok2"), true, 1},
        {"first refuses", Refused(), server.url("/ok2"), true, 1},
        {"both fail", server.url("/broken"), server.url("/missing"), false, 1},
    };
    server.Set("/ok2", {200, "hi"});
    // Offline at the start, so the periodic probe sends nothing and IsConnected stays false.
    InternetReachability::Set(NetworkReachability::NotReachable);
    // No addresses and an interval of 1000 seconds keep the periodic probe out of the way, so the
    // hits counted below come from the requested probes alone.
    auto* checker = MakeChecker({}, 1000);
    InternetReachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    int baseHits = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        checker->pingUrls = {c.first, c.second};
        auto before = checker->lastSuccessfulPingTime();
        // -1 means no answer yet; the callback turns it into 0 or 1, which the wait below looks
        // for.
        int result = -1;
        checker->CheckConnectionNow([&](bool r) { result = r; });
        ASSERT_TRUE(StepUntil(
            runner, [&] { return result >= 0; }, 5));
        EXPECT_EQ(result == 1, c.online);
        EXPECT_EQ(c.online, checker->lastSuccessfulPingTime() > before) << "updated on success only";
        // Three cases share "/ok2", so the hits of earlier cases are subtracted. After "first
        // errs" the total is 1, and "first refuses" raises it to 2, which counts as 2 - 1 = 1.
        // "/missing" is used by one case only and needs no base.
        int secondPath =
            c.second == server.url("/ok2") ? server.hits("/ok2") - baseHits : server.hits("/missing");
        EXPECT_EQ(secondPath, c.secondHits);
        baseHits = server.hits("/ok2");
        EXPECT_FALSE(checker->IsConnected()) << "a probe on request leaves the state alone";
    }
    EXPECT_EQ(log.Count("Internet connection restored"), 0);
}

TEST_F(Connectivity, OnlineWorkMayProceedForFiveMinutesAfterStartWhileOffline) {
    // Quarter-second frames cover the 299 seconds in 1196 steps, where sixtieths would take 17940.
    runner.SetFrameTime(0.25);
    InternetReachability::Set(NetworkReachability::NotReachable);
    auto* checker = MakeChecker({server.url("/ok")});
    EXPECT_FALSE(checker->IsConnected());
    // With no successful probe at all, the start itself counts as the last success. At 299 seconds
    // it lies within five minutes (300) but outside four (240).
    runner.RunFor(299);
    EXPECT_TRUE(checker->HadRecentSuccessfulConnection(5));
    EXPECT_TRUE(checker->ShouldProceedWithOnlineOperations());
    EXPECT_FALSE(checker->HadRecentSuccessfulConnection(4));
    // This brings the total to 300.5 seconds, just over the limit.
    runner.RunFor(1.5);
    EXPECT_FALSE(checker->ShouldProceedWithOnlineOperations());
}

TEST_F(Connectivity, SilentServersTimeOutPerAddressAndTheNextProbeWaitsTheInterval) {
    using Clock = std::chrono::steady_clock;
    // Request timeouts run in real time, so the probe is timed with the steady clock and not with
    // the engine's.
    auto started = Clock::now();
    // Half a second truncates to none at all; each request still ends after a whole second.
    auto* checker = MakeChecker({server.url("/slow"), server.url("/slow2")}, 30, 0.5f);
    // The checker counts as connected until its first probe ends, so the change to false marks
    // that end.
    ASSERT_TRUE(StepUntil(
        runner, [&] { return !checker->IsConnected(); }, 6))
        << "the probe ends";
    double took = std::chrono::duration<double>(Clock::now() - started).count();
    // Two addresses at one second each make about 2 seconds; a timeout shared by both would end
    // after about 1. The bounds leave slack for a slow machine.
    EXPECT_GE(took, 1.8);
    EXPECT_LT(took, 4.0);
    EXPECT_EQ(server.hits("/slow"), 1);
    EXPECT_EQ(server.hits("/slow2"), 1);
    EXPECT_EQ(log.Count("Internet connection lost"), 1);

    // The interval is checked on the engine's clock, starting from the end of the probe and not
    // from its beginning.
    double ended = engine.clock().time();
    runner.RunFor(29.8);
    EXPECT_EQ(server.hits("/slow"), 1);
    ASSERT_TRUE(StepUntil(
        runner, [&] { return server.hits("/slow") == 2; }, 3));
    EXPECT_NEAR(engine.clock().time() - ended, 30, 0.3);
}

TEST_F(Connectivity, OneCheckerPerRun) {
    auto* first = MakeChecker({server.url("/ok")});
    SceneNode* second = SceneNode::Create("Network 2");
    second->AddComponent<NetworkConnectionChecker>();
    runner.Step();
    EXPECT_EQ(SceneNode::Find("Network 2"), nullptr);
    EXPECT_EQ(NetworkConnectionChecker::Instance(), first);
    // Loading a scene must not take the checker with it, and the instance must still be the first
    // one.
    engine.scenes().LoadSceneNow("Test");
    EXPECT_EQ(NetworkConnectionChecker::Instance(), first) << "it survives scene loads";
}

}  // namespace
}  // namespace pb::test

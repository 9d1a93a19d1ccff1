// HTTP GET against servers the test starts itself on 127.0.0.1.
#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "engine/net/HttpClient.h"
#include "engine/net/InternetReachability.h"
#include "tests/net/LocalHttpServer.h"
#include "tests/net/RealTime.h"
#include "tests/support/EngineFixture.h"

namespace pb {
namespace {

using test::EngineTest;
using test::LocalHttpServer;
using test::StepUntil;

// Drives the HTTP client through frames: Get returns a request handle at once, the transfer goes
// on in real time, and the answer appears on the handle only when the runner steps a frame. Tests
// therefore poll with StepUntil, whose limit is in real seconds, and then read the response. As a
// member of the fixture, the server goes away before the base class's engine.
class HttpTest : public EngineTest {
  protected:
    LocalHttpServer server;
    HttpClient& http = HttpClient::Current();
};

TEST_F(HttpTest, ProbeSucceedsWithTheAnswerDeliveredOnTheMainThreadInALaterFrame) {
    server.Set("/ping", {200, "pong"});
    auto main = std::this_thread::get_id();
    std::thread::id calledOn;
    int calls = 0;
    auto request = http.Get(server.url("/ping"), 5, [&](const HttpResponse& r) {
        ++calls;
        calledOn = std::this_thread::get_id();
        EXPECT_EQ(r.body, "pong");
    });
    EXPECT_FALSE(request->isDone()) << "never answered within the call";
    // Long enough for the loopback server to answer, yet no frame runs here, so a callback made
    // straight from a network thread would show up as a call.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(calls, 0) << "nothing arrives between frames";

    ASSERT_TRUE(StepUntil(
        runner, [&] { return request->isDone(); }, 5));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledOn, main);
    EXPECT_TRUE(request->response().ok());
    EXPECT_EQ(request->response().statusCode, 200);
    EXPECT_EQ(http.pendingCount(), 0);
}

TEST_F(HttpTest, FailuresAreReportedNotThrown) {
    server.Set("/gone", {404, "no"});
    server.Set("/oops", {503, "busy"});
    struct Case {
        std::string url;
        HttpResult result;
        long status;
    };
    // A server that answers 404 or 503 gives ProtocolError with its status; where no HTTP answer
    // comes at all, the result is ConnectionError and the status stays 0.
    const Case cases[] = {
        {server.url("/gone"), HttpResult::ProtocolError, 404},
        {server.url("/oops"), HttpResult::ProtocolError, 503},
        {"http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/",
         HttpResult::ConnectionError, 0},
        {"ftp://127.0.0.1/file", HttpResult::ConnectionError, 0},
        {"file:///etc/passwd", HttpResult::ConnectionError, 0},
        {"not a url", HttpResult::ConnectionError, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto r = http.Get(c.url, 2);
        ASSERT_TRUE(StepUntil(
            runner, [&] { return r->isDone(); }, 5));
        EXPECT_EQ(r->response().result, c.result);
        EXPECT_EQ(r->response().statusCode, c.status);
        EXPECT_FALSE(r->response().error.empty());
    }
}

TEST_F(HttpTest, HeadlessRunsReachOnlyThisMachine) {
    server.Set("/ping", {200, "pong"});
    struct Case {
        std::string url;
        bool reached;
    };
    const Case cases[] = {
        {server.url("/ping"), true},
        {"https://www.wikipedia.org/", false},
        {"http://127.0.0.1.example.com/", false},
        {"http://user@example.com@127.0.0.1x/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto r = http.Get(c.url, 2);
        ASSERT_TRUE(StepUntil(
            runner, [&] { return r->isDone(); }, 5));
        EXPECT_EQ(r->response().ok(), c.reached);
        if (!c.reached) {
            // The exact text tells a refusal from an ordinary failed connection, which would make
            // ok() false as well.
            EXPECT_EQ(r->response().error,
                      "Refused: this run reaches only this machine (127.0.0.1, localhost)");
        }
    }
}

TEST_F(HttpTest, StalledServerTimesOutAfterTheWholeSecondTimeOutWithoutHoldingUpOthers) {
    server.Set("/stall", {200, "", true});
    server.Set("/fast", {200, "ok"});
    auto start = std::chrono::steady_clock::now();
    auto stalled = http.Get(server.url("/stall"), 1);
    auto fast = http.Get(server.url("/fast"), 1);

    ASSERT_TRUE(StepUntil(
        runner, [&] { return fast->isDone(); }, 5));
    EXPECT_TRUE(fast->response().ok());
    // The second request finished first, so the two aren't served one after the other; this relies
    // on the fast answer coming within the stalled request's 1 second.
    EXPECT_FALSE(stalled->isDone());

    ASSERT_TRUE(StepUntil(
        runner, [&] { return stalled->isDone(); }, 15));
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(took, 0.95);
    EXPECT_LT(took, 10.0) << "ends by its own time-out (a wide margin for a loaded machine)";
    EXPECT_EQ(stalled->response().result, HttpResult::ConnectionError);
    EXPECT_TRUE(stalled->response().timedOut);
    EXPECT_EQ(stalled->response().error, "Request timeout");
}

TEST_F(HttpTest, AnEngineThatGoesAwayAbandonsItsRequests) {
    // Answers after 150 ms, the last field, while the inner engine lives about 30 ms; the sleep
    // gives the request time to reach the server before that engine goes.
    server.Set("/slow", {200, "late", false, "text/plain", "", 150});
    bool called = false;
    {
        Engine other;
        // Current() is asked again here instead of using http, which was bound to the fixture's
        // client before this engine existed.
        HttpClient::Current().Get(server.url("/slow"), 2, [&](const HttpResponse&) { called = true; });
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    // The answer comes after its engine has gone; frames of the engine still here never see it.
    StepUntil(
        runner, [] { return false; }, 0.4);
    // The condition above is never true, so frames run for the full 0.4 s, well past the 150 ms;
    // the hit proves that the silence isn't due to a request that was never sent.
    EXPECT_EQ(server.hits("/slow"), 1) << "the request was made";
    EXPECT_FALSE(called);
}

TEST_F(HttpTest, RedirectsAreFollowedOnlyWhileTheyStayOnThisMachine) {
    server.Set("/ping", {200, "pong"});
    server.Set("/home", {302, "", false, "text/plain", server.url("/ping")});
    server.Set("/away", {302, "", false, "text/plain", "http://192.0.2.1:9/"});
    server.Set("/named", {302, "", false, "text/plain", "http://example.org/"});
    auto home = http.Get(server.url("/home"), 2);
    auto away = http.Get(server.url("/away"), 2);
    auto named = http.Get(server.url("/named"), 2);
    ASSERT_TRUE(StepUntil(
        runner, [&] { return home->isDone() && away->isDone() && named->isDone(); }, 10));
    EXPECT_EQ(home->response().body, "pong");
    EXPECT_FALSE(away->response().ok());
    // The first hop was allowed, so this refusal is made for the redirect's target, with the same
    // text as for a direct request.
    EXPECT_EQ(away->response().error, "Refused: this run reaches only this machine (127.0.0.1, localhost)");
    EXPECT_FALSE(named->response().ok()) << "refused, or not even resolved on a closed network";
}

TEST_F(HttpTest, ReachabilityCanBeSetPerEngine) {
    (void)InternetReachability::Detect();  // whatever this machine has, without failing
    for (auto state : {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
                       NetworkReachability::ReachableViaLocalAreaNetwork}) {
        InternetReachability::Set(state);
        EXPECT_EQ(InternetReachability::Get(), state);
    }
    {
        Engine other;
        // The loop leaves an override on the fixture's engine; the new one has none, so Get falls
        // back to what Detect finds.
        EXPECT_EQ(InternetReachability::Get(), InternetReachability::Detect())
            << "another engine has its own";
    }
    InternetReachability::ClearOverride();
    EXPECT_EQ(InternetReachability::Get(), InternetReachability::Detect());
}

}  // namespace
}  // namespace pb

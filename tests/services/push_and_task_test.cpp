// Push messaging and the tasks its calls return: results reach the main thread in a later frame.
#include <gmock/gmock.h>

#include <thread>

#include "engine/services/LocalPushMessaging.h"
#include "engine/services/Services.h"
#include "engine/services/Task.h"
#include "tests/support/EngineFixture.h"

namespace pb {
namespace {

using ::testing::ElementsAre;

// Follows results from push calls and task sources to the main thread. A continuation added with
// ContinueWithOnMainThread does not run inside that call, nor when the task ends, but during a
// later runner.Step(), so the tests step frames between acting and checking. Failures are scripted
// through settings(), which must be changed before the call they concern.
class PushTest : public test::EngineTest {
  protected:
    // Initialized after the EngineTest base, so the engine exists by the time the service is
    // registered.
    LocalPushMessaging& push = Services::Get().Use(std::make_unique<LocalPushMessaging>());
};

TEST_F(PushTest, RegistrationTokenAndMessagesArriveOnTheMainThread) {
    std::vector<std::string> seen;
    Task<DependencyStatus> check = push.CheckAndFixDependenciesAsync();
    check.ContinueWithOnMainThread([&](const Task<DependencyStatus>& t) {
        seen.push_back(std::string("deps ") + DependencyStatusName(t.result()));
        auto tokenListener = push.TokenReceived.AddListener([&](std::string token) {
            seen.push_back(token == push.token() ? "token received" : "wrong token");
        });
        (void)tokenListener;
        push.MessageReceived.AddListener([&](PushMessage m) { seen.push_back("message from " + m.from); });
        // The token listener is added before this call, because the token is announced only once.
        push.SetTokenRegistrationOnInitEnabled(true);
        push.SetTokenRegistrationOnInitEnabled(true);  // announced once
        push.GetTokenAsync().ContinueWithOnMainThread([&](const Task<std::string>& t) {
            seen.push_back(t.isCompletedSuccessfully() && !t.result().empty() ? "got token" : "no token");
        });
    });
    EXPECT_TRUE(seen.empty());
    // One frame is not enough: the token's continuation is added inside the first continuation and
    // so has to wait for another frame.
    runner.Step(3);
    push.DeliverMessage({"sender-1", "m1", "Hi", "Hello", {}});
    runner.Step(2);
    EXPECT_THAT(seen, ElementsAre("deps Available", "token received", "got token", "message from sender-1"));
    EXPECT_TRUE(push.tokenRegistrationOnInitEnabled());
    // With a start position of 0, rfind can match only at the very beginning, so this tests the
    // prefix.
    EXPECT_EQ(push.token().rfind("local-", 0), 0u);
}

TEST_F(PushTest, ScriptedFailures) {
    push.settings().dependencyStatus = DependencyStatus::UnavailableMissing;
    push.settings().permissionError = "denied";
    push.settings().cancelToken = true;
    auto check = push.CheckAndFixDependenciesAsync();
    auto permission = push.RequestPermissionAsync();
    auto token = push.GetTokenAsync();
    runner.Step();
    EXPECT_EQ(std::string(DependencyStatusName(check.result())), "UnavailableMissing");
    // A refused permission ends the task as faulted with a text, while cancelToken ends the token
    // task as cancelled, a separate state.
    EXPECT_TRUE(permission.isFaulted());
    EXPECT_EQ(permission.exception(), "denied");
    EXPECT_TRUE(token.isCanceled());
    EXPECT_EQ(push.permissionRequests(), 1);

    push.settings().dependencyCheckError = "Play services missing";
    // Read without stepping a frame: the state of the task is available at once, and only
    // continuations wait.
    EXPECT_EQ(push.CheckAndFixDependenciesAsync().exception(), "Play services missing");
    // Switched off first, so that the next token task ends with the error and not as cancelled.
    push.settings().cancelToken = false;
    push.settings().tokenError = "no network";
    EXPECT_EQ(push.GetTokenAsync().exception(), "no network");
}

TEST_F(PushTest, TasksCompletedOnAnotherThreadContinueOnTheMainThreadOnce) {
    TaskSource<int> source;
    auto main = std::this_thread::get_id();
    std::vector<int> results;
    bool onMain = true;
    source.task().ContinueWithOnMainThread([&](const Task<int>& t) {
        results.push_back(t.result());
        onMain = onMain && std::this_thread::get_id() == main;
    });
    // The thread works on a copy of the source, yet the continuation added through the original
    // gets the result, so copies share one task.
    std::thread([source]() mutable {
        source.SetResult(7);
        source.SetResult(8);  // a second completion is ignored
        source.SetError("late");
    }).join();
    EXPECT_TRUE(results.empty()) << "waits for the next frame";
    runner.Step();
    // The first result wins: neither the 8 nor the error reached the continuation or made it run
    // again.
    EXPECT_THAT(results, ElementsAre(7));
    EXPECT_TRUE(onMain);

    source.task().ContinueWithOnMainThread([&](const Task<int>& t) { results.push_back(t.result() * 10); });
    EXPECT_THAT(results, ElementsAre(7)) << "even an ended task continues in a later frame";
    runner.Step();
    // The new continuation receives the stored 7 and adds 70; the first one does not run a second
    // time.
    EXPECT_THAT(results, ElementsAre(7, 70));

    Task<int> never;  // a default task reads as cancelled and never continues
    EXPECT_TRUE(never.isCanceled());
}

TEST_F(PushTest, ContinuationsPostedAfterTheEngineWentAreDropped) {
    // Lives outside the block so that the task can be completed after the inner engine is gone.
    std::optional<TaskSource<int>> source;
    bool ran = false;
    {
        Engine other;
        source.emplace();
        // Added while the inner engine exists, so the continuation belongs to that engine and not
        // to the fixture's.
        source->task().ContinueWithOnMainThread([&](const Task<int>&) { ran = true; });
    }
    source->SetResult(1);
    // Gives the fixture's engine a frame in which it could wrongly pick up the continuation.
    runner.Step();
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace pb

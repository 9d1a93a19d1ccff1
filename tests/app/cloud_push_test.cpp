// Push-messaging bootstrap: created once per run, the Android 13 notification permission, the
// dependency check and what gets logged (never the token itself).
#include <gtest/gtest.h>

#include "app/cloud/SkyhubMessagingBootstrap.h"
#include "engine/platform/Platform.h"
#include "engine/services/LocalPushMessaging.h"
#include "engine/services/Services.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeAndroidDevice.h"

namespace pb::test {
namespace {

// A run of its own (an engine with a loaded scene), for tables of start-ups.
struct FreshRun {
    FreshRun() {
        engine.scenes().Register("Test", [] {});
        engine.scenes().LoadSceneNow("Test");
    }
    // Declared before the runner, which takes a reference to it: members are built in this order
    // and destroyed in reverse.
    Engine engine;
    HeadlessRunner runner{engine};
};

// Starts from the default settings and lets the caller change just what a case is about, so that a
// table row can be written as one expression.
template <class F>
LocalPushSettings Settings(F change) {
    LocalPushSettings s;
    change(s);
    return s;
}

class PushBootstrap : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The service container owns the object; the fixture keeps only a pointer to it.
        push = &Services::Get().Use(std::make_unique<LocalPushMessaging>());
    }
    // Switches the run to Android with a fake device. Call it before the bootstrap is created, and
    // set grants on the returned device before then too, since the permission is looked at during
    // start-up.
    FakeAndroidDevice& Android(int apiLevel) {
        Platform::Get().SetPlatform(RuntimePlatform::Android);
        auto& device = Platform::Get().UseAndroid(std::make_unique<FakeAndroidDevice>());
        device.apiLevel = apiLevel;
        return device;
    }
    // The start-up hook, then the frames in which it starts and its tasks continue.
    void Boot() {
        SkyhubMessagingBootstrap::Create();
        runner.Step(4);
    }
    static int Bootstraps() {
        return static_cast<int>(SceneNode::FindObjectsOfType<SkyhubMessagingBootstrap>(true).size());
    }
    // Searches inside the lines, so a token embedded in a longer message is found as well.
    bool AnyLineMentions(const std::string& s) const {
        for (auto& t : log.texts())
            if (t.find(s) != std::string::npos) return true;
        return false;
    }

    // Belongs to the service installed in SetUp. Tests that install another one work with that one
    // and leave this pointer alone.
    LocalPushMessaging* push = nullptr;
};

TEST_F(PushBootstrap, NotificationPermissionIsAskedFromApiLevel33WhileMissing) {
    // Android asks for the notification permission at run time from API level 33 on, so 32 and 33
    // are the two sides of the limit, and a permission already granted at 33 needs no request.
    struct Case {
        int apiLevel;
        bool granted;
        int requests;
    } cases[] = {{31, false, 0}, {32, false, 0}, {33, false, 1}, {33, true, 0}, {34, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("API level " + std::to_string(c.apiLevel) + (c.granted ? ", granted" : ", missing"));
        // The bootstrap is created once per run, so without a new engine for each row only the
        // first row would start anything.
        FreshRun run;
        Services::Get().Use(std::make_unique<LocalPushMessaging>());
        FakeAndroidDevice& device = Android(c.apiLevel);
        if (c.granted) device.granted.insert(AndroidFramework::kPostNotifications);
        SkyhubMessagingBootstrap::Create();
        run.runner.Step(4);
        // A second creation and another scene load must not repeat the request: for level 33
        // without the permission the count below stays at 1.
        SkyhubMessagingBootstrap::Create();
        run.engine.scenes().LoadSceneNow("Test");
        run.runner.Step(4);
        EXPECT_EQ(device.CountOf("requestPermission(android.permission.POST_NOTIFICATIONS)"), c.requests);
        EXPECT_EQ(device.liveReferences(), 0) << "the Build$VERSION class is released";
    }
}

TEST_F(PushBootstrap, StartupHookCreatesOnePersistentObjectAfterTheFirstSceneLoad) {
    SkyhubMessagingBootstrap::InstallStartupHook(engine);
    // Installing the hook twice must still lead to a single object after the load.
    SkyhubMessagingBootstrap::InstallStartupHook(engine);
    runner.Step(2);
    // Frames alone do not trigger the hook; it waits for the next scene load.
    EXPECT_FALSE(SkyhubMessagingBootstrap::isCreated());
    EXPECT_EQ(Bootstraps(), 0);

    engine.scenes().LoadSceneNow("Test");
    // Checked without stepping a frame, so the object must exist by the time the load call
    // returns.
    EXPECT_TRUE(SkyhubMessagingBootstrap::isCreated());
    ASSERT_NE(SceneNode::Find("SkyhubMessagingBootstrap"), nullptr);

    SkyhubMessagingBootstrap::Create();
    engine.scenes().LoadSceneNow("Test");
    runner.Step(4);
    EXPECT_EQ(Bootstraps(), 1) << "a second call in the run creates nothing, and the object survives loads";
    EXPECT_EQ(push->permissionRequests(), 1) << "registration runs once";
}

TEST_F(PushBootstrap, AvailableServiceRegistersAndLogsWithoutTheToken) {
    // The fake device grants the permission as soon as it is asked, so registration meets no
    // refusal on its way.
    Android(33).grantOnRequest = true;
    Boot();
    EXPECT_TRUE(push->tokenRegistrationOnInitEnabled());
    EXPECT_EQ(push->permissionRequests(), 1);
    EXPECT_TRUE(log.Contains("PNS registration token obtained"));
    EXPECT_TRUE(log.Contains("PNS registration token received"));
    // The two lines above speak of the token, so this looks for its actual value and not for the
    // word.
    EXPECT_FALSE(AnyLineMentions(push->token()));

    PushMessage message;
    message.from = "/topics/news";
    push->DeliverMessage(message);
    runner.Step(2);
    // Exactly one line means one listener handled the message; a doubled subscription would log it
    // twice.
    EXPECT_EQ(log.Count("PNS message received from: /topics/news"), 1);

    // Destroyed, it listens no more.
    Destroy(SceneNode::Find("SkyhubMessagingBootstrap"));
    runner.Step();
    EXPECT_EQ(push->TokenReceived.listenerCount(), 0u);
    EXPECT_EQ(push->MessageReceived.listenerCount(), 0u);
}

TEST_F(PushBootstrap, UnavailableDependenciesNameTheStatusAndSubscribeNothing) {
    // The log is not cleared between the rounds, but the expected line carries the status name, so
    // the first round cannot satisfy the second.
    for (DependencyStatus status :
         {DependencyStatus::UnavailableMissing, DependencyStatus::UnavailableUpdaterequired}) {
        FreshRun run;
        auto& local = Services::Get().Use(
            std::make_unique<LocalPushMessaging>(Settings([&](auto& s) { s.dependencyStatus = status; })));
        SkyhubMessagingBootstrap::Create();
        run.runner.Step(4);
        EXPECT_TRUE(log.Contains(std::string("Skyhub dependencies are not available: ") +
                                 DependencyStatusName(status)));
        // Both counts are unsigned, so their sum is 0 only if neither event has a listener.
        EXPECT_EQ(local.TokenReceived.listenerCount() + local.MessageReceived.listenerCount(), 0u);
        // An unavailable dependency ends the start-up before registration is switched on or a
        // permission is requested.
        EXPECT_FALSE(local.tokenRegistrationOnInitEnabled());
        EXPECT_EQ(local.permissionRequests(), 0);
    }
}

TEST_F(PushBootstrap, EachFailureIsLoggedAndTheAppRunsOn) {
    // Each row breaks one step of the start-up and leaves the other settings at their defaults.
    struct Case {
        LocalPushSettings settings;
        std::string line;  // empty: nothing is logged for the token
    } cases[] = {
        {Settings([](auto& s) { s.dependencyCheckError = "Play services missing"; }),
         "Skyhub dependency check failed: Play services missing"},
        {Settings([](auto& s) { s.permissionError = "denied"; }),
         "PNS notification permission request failed: denied"},
        {Settings([](auto& s) { s.tokenError = "SERVICE_NOT_AVAILABLE"; }),
         "Failed to get PNS token: SERVICE_NOT_AVAILABLE"},
        {Settings([](auto& s) { s.cancelToken = true; }), ""},
    };
    for (const Case& c : cases) {
        // The last check of the loop also expects lines to be absent, so what an earlier row
        // logged must be gone.
        log.Clear();
        FreshRun run;
        Services::Get().Use(std::make_unique<LocalPushMessaging>(c.settings));
        SkyhubMessagingBootstrap::Create();
        run.runner.Step(4);
        if (!c.line.empty()) {
            EXPECT_TRUE(log.Contains(c.line)) << c.line;
        } else {
            EXPECT_FALSE(AnyLineMentions("token")) << "a cancelled token fetch logs nothing";
        }
        // The token is expected unless the dependency check failed, the fetch failed or the fetch
        // was cancelled. Only the second row meets that: a refused permission is logged, yet the
        // token is still fetched.
        EXPECT_EQ(c.settings.tokenError.empty() && !c.settings.cancelToken &&
                      c.settings.dependencyCheckError.empty(),
                  log.Contains("PNS registration token obtained"));
    }
}

TEST_F(PushBootstrap, OnTheDesktopTheApiLevelReadsZeroWithAWarning) {
    // No fake device is installed here, so the API level cannot be read. That has to end in a log
    // line and must not stop the registration.
    Boot();
    EXPECT_TRUE(log.Contains(std::string("Unable to detect Android API level: ") +
                             "No Android activity: not running on Android"));
    EXPECT_TRUE(log.Contains("PNS registration token obtained")) << "push messaging still registers";
}

}  // namespace
}  // namespace pb::test

// The Android framework interface: the desktop has no activity; the fake device plays any API level.
#include <gmock/gmock.h>

#include "engine/platform/DesktopAndroidFramework.h"
#include "engine/platform/Platform.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeAndroidDevice.h"

namespace pb {
namespace {

using ::testing::ElementsAre;
using A = AndroidFramework;

// Exercises the two AndroidFramework implementations that run without a phone, then the way
// Platform hands one out. The desktop version fails its activity and vibration calls, while the
// fake is steered through public fields that have to be set before the calls they should affect.
// Calls return a result object, so ok() is checked before value() where a failure is possible. Two
// of the fake's tests walk the path vibration takes: activity, vibrator service, effect class,
// effect. The last test needs the engine fixture because Platform keeps its state per engine.
TEST(DesktopAndroidTest, EveryCallFailsWithoutAnActivityAndPermissionsNeedNoAsking) {
    DesktopAndroidFramework desktop;
    auto api = desktop.ApiLevel();
    EXPECT_FALSE(api.ok());
    EXPECT_EQ(api.error(), DesktopAndroidFramework::kNoActivity);
    EXPECT_FALSE(desktop.CurrentActivity().ok());
    EXPECT_FALSE(desktop.Vibrate(nullptr, int64_t{20}).ok());
    EXPECT_TRUE(desktop.HasUserAuthorizedPermission(A::kRecordAudio));
}

// What each API level offers, as a vibrator lookup and a tick see it.
TEST(FakeAndroidDeviceTest, WhatEachApiLevelOffers) {
    struct Case {
        int api;
        bool manager, effectClass, predefined, oneShot;
    };
    // The levels sit at the steps where something new appears: 26 adds the effect class and
    // one-shot effects, 29 the predefined ones, 31 the manager. The row for 33 shows that nothing
    // is lost again.
    const Case cases[] = {
        {23, false, false, false, false}, {26, false, true, false, true}, {29, false, true, true, true},
        {31, true, true, true, true},     {33, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.api);
        FakeAndroidDevice device;
        device.apiLevel = c.api;
        EXPECT_EQ(device.ApiLevel().value(), c.api);
        auto context = device.FindClass(A::kContextClass).value();
        auto activity = device.CurrentActivity().value();
        // Absence shows in two ways: the constant's lookup fails, but the service lookup succeeds
        // with a null reference, so value() can be called at 23 as well.
        EXPECT_EQ(device.GetStaticString(context, "VIBRATOR_MANAGER_SERVICE").ok(), c.manager);
        EXPECT_EQ(device.GetSystemService(activity, A::kVibratorManagerService).value() != nullptr,
                  c.manager);
        auto vibrator = device.GetSystemService(activity, A::kVibratorService).value();
        ASSERT_NE(vibrator, nullptr);
        auto effects = device.FindClass(A::kVibrationEffectClass);
        EXPECT_EQ(effects.ok(), c.effectClass);
        // At 23 there is no class to pass on, so effects.value() must not be reached.
        if (!effects.ok()) continue;
        auto tick = device.GetStaticInt(effects.value(), "EFFECT_TICK");
        EXPECT_EQ(tick.ok(), c.predefined);
        // Uses the fake's own constant because tick holds no value at 26, where creating the
        // effect must still be tried and refused.
        EXPECT_EQ(device.CreatePredefined(effects.value(), FakeAndroidDevice::kEffectTick).ok(),
                  c.predefined);
        EXPECT_EQ(device.CreateOneShot(effects.value(), 20, 255).ok(), c.oneShot);
    }
}

TEST(FakeAndroidDeviceTest, CallsAreLoggedFailuresScriptedAndReferencesCounted) {
    FakeAndroidDevice device;
    device.apiLevel = 27;
    {
        auto activity = device.CurrentActivity().value();
        auto vibrator = device.GetSystemService(activity, A::kVibratorService).value();
        auto effects = device.FindClass(A::kVibrationEffectClass).value();
        EXPECT_TRUE(device.HasVibrator(vibrator).value());
        auto effect = device.CreateOneShot(effects, 20, 255).value();
        EXPECT_TRUE(device.Vibrate(vibrator, effect).ok());
        EXPECT_FALSE(device.CreateOneShot(effects, 20, 300).ok())
            << "amplitude out of range, as Android says";
        // The four are the activity, the vibrator, the effect class and the one-shot effect. The
        // refused effect adds none, though its call is logged like the others.
        EXPECT_EQ(device.liveReferences(), 4);
    }
    EXPECT_EQ(device.liveReferences(), 0) << "every reference released";
    EXPECT_THAT(device.calls(),
                ElementsAre("currentActivity()", "getSystemService(vibrator)",
                            "findClass(android.os.VibrationEffect)", "hasVibrator()",
                            "createOneShot(20, 255)", "vibrate(effect)", "createOneShot(20, 300)"));

    device.ClearCalls();
    // The key is the bare method name, without the arguments that the call log shows.
    device.failures["vibrate"] = "java.lang.SecurityException: no VIBRATE permission";
    device.hasActivity = false;
    // The int64_t picks the overload that takes a duration instead of an effect.
    EXPECT_EQ(device.Vibrate(nullptr, int64_t{20}).error(),
              "java.lang.SecurityException: no VIBRATE permission");
    EXPECT_FALSE(device.CurrentActivity().ok());
    // A call that fails by script still enters the log.
    EXPECT_EQ(device.CountOf("vibrate(20)"), 1);
}

TEST(FakeAndroidDeviceTest, PermissionsAreTestedAndRequested) {
    FakeAndroidDevice device;
    EXPECT_FALSE(device.HasUserAuthorizedPermission(A::kPostNotifications));
    device.RequestUserPermission(A::kPostNotifications);
    EXPECT_FALSE(device.HasUserAuthorizedPermission(A::kPostNotifications))
        << "the answer comes later, if ever";
    // From here on a request grants at once; the earlier one, made with the flag off, changed
    // nothing.
    device.grantOnRequest = true;
    device.RequestUserPermission(A::kRecordAudio);
    EXPECT_TRUE(device.HasUserAuthorizedPermission(A::kRecordAudio));
    EXPECT_EQ(device.CountOf("requestPermission(android.permission.POST_NOTIFICATIONS)"), 1);
}

class PlatformTest : public test::EngineTest {};

TEST_F(PlatformTest, IdentityAndAndroidAreSetPerEngine) {
    EXPECT_EQ(Platform::Get().platform(), RuntimePlatform::Desktop);
    EXPECT_FALSE(Platform::Get().android().ApiLevel().ok());
    Platform::Get().SetPlatform(RuntimePlatform::Android);
    // UseAndroid takes ownership but returns the concrete type, so the fake can still be adjusted
    // afterwards.
    auto& device = Platform::Get().UseAndroid(std::make_unique<FakeAndroidDevice>());
    device.apiLevel = 31;
    EXPECT_TRUE(Platform::Get().isAndroid());
    EXPECT_EQ(Platform::Get().android().ApiLevel().value(), 31);
    {
        // The nested engine starts from the defaults, although the outer one was just set to
        // Android.
        Engine other;
        EXPECT_EQ(Platform::Get().platform(), RuntimePlatform::Desktop);
    }
    Platform::Get().SetPlatform(RuntimePlatform::IOS);
    EXPECT_TRUE(Platform::Get().isIOS());
}

}  // namespace
}  // namespace pb

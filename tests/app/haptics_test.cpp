// The haptic tick on scripted Android devices: which framework calls each API level gets, the
// floors and clamps, one lookup per owner, warnings for failures, and the desktop's silence.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/content/UiKit.h"
#include "app/haptics/HapticButtonOnClick.h"
#include "app/haptics/HapticFeedbackService.h"
#include "engine/platform/DesktopAndroidFramework.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputDriver.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeAndroidDevice.h"

namespace pb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Puts a scripted Android device in place of the platform's own, sends ticks through
// HapticFeedbackService and then reads back two records: the framework calls the device noted and
// the warnings in the captured log. Ticks go either through a HapticState the test owns or through
// PlayLight, which keeps its own lookup from one call to the next. A test that needs a lookup from
// scratch therefore takes a state of its own.
class Haptics : public EngineTest {
  protected:
    // The platform owns the device and the reference is borrowed, so a test uses the newest one
    // and leaves an older one alone. The level is set before the first tick because an owner looks
    // it up once and remembers it.
    FakeAndroidDevice& Device(int apiLevel) {
        auto& d = Platform::Get().UseAndroid(std::make_unique<FakeAndroidDevice>());
        d.apiLevel = apiLevel;
        return d;
    }
    // The calls that make the motor move, in order.
    static std::vector<std::string> Moves(const FakeAndroidDevice& d) {
        std::vector<std::string> out;
        // A prefix match keeps "createOneShot(20, 80)" and both forms of vibrate, but drops
        // "getSystemService(vibrator)" and "hasVibrator()", where the word stands further in.
        for (auto& c : d.calls())
            if (c.rfind("create", 0) == 0 || c.rfind("vibrate", 0) == 0) out.push_back(c);
        return out;
    }
};

TEST_F(Haptics, EachApiLevelGetsItsOwnKindOfTick) {
    struct Case {
        int api, duration, amplitude;
        std::vector<std::string> moves;
    };
    // At 29 and 33 the predefined effect ignores both numbers. At 26 and 27 the duration has a
    // floor of 20 and the amplitude is held within 1 to 255: 5 ms at 300 becomes (20, 255), and 40
    // ms at 0 becomes (40, 1). At 23 the floor still holds, but the amplitude has nowhere to go.
    const Case cases[] = {
        {33, 5, 300, {"createPredefined(2)", "vibrate(effect)"}},
        {33, 500, 1, {"createPredefined(2)", "vibrate(effect)"}},
        {29, 20, 130, {"createPredefined(2)", "vibrate(effect)"}},
        {27, 5, 300, {"createOneShot(20, 255)", "vibrate(effect)"}},
        {27, 40, 0, {"createOneShot(40, 1)", "vibrate(effect)"}},
        {26, 12, 80, {"createOneShot(20, 80)", "vibrate(effect)"}},
        {23, 12, 80, {"vibrate(20)"}},
        {23, 45, 80, {"vibrate(45)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("API " + std::to_string(c.api) + ", " + std::to_string(c.duration) + " ms at " +
                     std::to_string(c.amplitude));
        FakeAndroidDevice& device = Device(c.api);
        // A new state for each case, since a used one would still hold the API level and
        // references of the case before.
        HapticState state;
        HapticFeedbackService::Tick(state, c.duration, c.amplitude, "Haptic feedback failed: ");
        EXPECT_EQ(Moves(device), c.moves);
        EXPECT_THAT(log.texts(), IsEmpty());
    }
}

TEST_F(Haptics, TheLookupHappensOnceAndTheMotorIsAskedAtEveryTick) {
    FakeAndroidDevice& device = Device(33);
    HapticFeedbackService::PlayLight();
    // Other numbers, same owner: the lookups below stay at 1, while the question about the motor
    // and the vibration itself count 2.
    HapticFeedbackService::PlayLight(40, 90);
    EXPECT_EQ(device.CountOf("getStatic(SDK_INT)"), 1);
    EXPECT_EQ(device.CountOf("getSystemService(vibrator_manager)"), 1);
    EXPECT_EQ(device.CountOf("getDefaultVibrator()"), 1);
    EXPECT_EQ(device.CountOf("getSystemService(vibrator)"), 0) << "the manager's vibrator is used from 31 on";
    EXPECT_EQ(device.CountOf("findClass(android.os.VibrationEffect)"), 1);
    EXPECT_EQ(device.CountOf("hasVibrator()"), 2);
    EXPECT_EQ(device.CountOf("vibrate(effect)"), 2);
}

TEST_F(Haptics, OlderDevicesAndDevicesWithoutAManagerUseTheVibratorService) {
    FakeAndroidDevice& old = Device(30);
    HapticFeedbackService::PlayLight();
    EXPECT_EQ(old.CountOf("getSystemService(vibrator_manager)"), 0);
    EXPECT_EQ(old.CountOf("getSystemService(vibrator)"), 1);

    FakeAndroidDevice& noManager = Device(33);
    noManager.hasVibratorManager = false;
    // With its own state this tick looks everything up on the new device, whatever PlayLight kept
    // from the old one. The manager is asked first, and the plain service is the fallback.
    HapticState state;
    HapticFeedbackService::Tick(state, 20, 130, "Haptic feedback failed: ");
    EXPECT_EQ(noManager.CountOf("getSystemService(vibrator_manager)"), 1);
    EXPECT_EQ(noManager.CountOf("getSystemService(vibrator)"), 1);
    EXPECT_EQ(noManager.CountOf("vibrate(effect)"), 1);
}

TEST_F(Haptics, WithoutAnActivityEveryTickWarnsOnceAndNothingMoves) {
    FakeAndroidDevice& device = Device(33);
    device.hasActivity = false;
    HapticFeedbackService::PlayLight();
    // A failed lookup is not remembered as done: the second tick tries again and warns again,
    // hence two equal lines.
    HapticFeedbackService::PlayLight();
    EXPECT_THAT(log.texts(), ElementsAre("Haptic feedback failed: No current Android activity",
                                         "Haptic feedback failed: No current Android activity"));
    EXPECT_THAT(Moves(device), IsEmpty());
}

TEST_F(Haptics, AFailingCallWarnsWithTheOwnersPrefixAndTheNextTickTriesAgain) {
    FakeAndroidDevice& device = Device(27);
    // Only the vibrate call is scripted to fail, so creating the effect still succeeds before it.
    device.failures["vibrate"] = "java.lang.SecurityException: no VIBRATE permission";
    HapticState state;
    HapticFeedbackService::Tick(state, 20, 80, "Keyboard haptic feedback failed: ");
    EXPECT_THAT(
        log.texts(),
        ElementsAre("Keyboard haptic feedback failed: java.lang.SecurityException: no VIBRATE permission"));
    device.failures.clear();
    HapticFeedbackService::Tick(state, 20, 80, "Keyboard haptic feedback failed: ");
    // The failed call is recorded too, so 2 means one failure and one success. The log staying at
    // one line shows the second tick went through.
    EXPECT_EQ(device.CountOf("vibrate(effect)"), 2);
    EXPECT_EQ(log.texts().size(), 1u);
}

TEST_F(Haptics, NoMotorAndTheDesktopGiveNoTickAndNoWarning) {
    FakeAndroidDevice& device = Device(33);
    device.hasVibrator = false;
    HapticFeedbackService::PlayLight();
    EXPECT_THAT(Moves(device), IsEmpty());

    // From here the fake device is replaced, so `device` is not used again.
    Platform::Get().SetAndroid(std::make_unique<DesktopAndroidFramework>());
    HapticState state;
    HapticFeedbackService::Tick(state, 20, 130, "Haptic feedback failed: ");
    HapticFeedbackService::PlayLight();
    EXPECT_THAT(log.texts(), IsEmpty());
    std::string error;
    // False with an empty error means there is nothing to move and nothing to warn about; a
    // missing activity, by contrast, brings a message.
    EXPECT_FALSE(HapticFeedbackService::EnsureAndroidVibrator(state, error));
    EXPECT_EQ(error, "");
}

TEST_F(Haptics, ReleasingAnOwnersStateDropsItsReferences) {
    FakeAndroidDevice& device = Device(33);
    {
        HapticState state;
        HapticFeedbackService::Tick(state, 20, 130, "Haptic feedback failed: ");
        EXPECT_EQ(device.liveReferences(), 2) << "the vibrator and the effect class are kept";
        state.Release();
        EXPECT_EQ(device.liveReferences(), 0);
        // The level is a plain number, not a reference, so Release leaves it.
        EXPECT_EQ(state.androidApiLevel, 33);
    }
}

TEST_F(Haptics, AButtonDisabledAndEnabledAgainTicksOncePerClick) {
    FakeAndroidDevice& device = Device(27);
    SceneNode* canvas = UiKit::MainCanvas();
    Button* button = UiKit::BigButton(canvas, "Tick Button", "", {800, 400, 320, 200}, Color::White());
    auto* haptic = button->node()->AddComponent<HapticButtonOnClick>();
    InputDriver input(engine);
    input.Frames(1);
    // A listener added again on enabling but not removed on disabling would tick twice for one
    // click, giving four moves instead of two.
    haptic->SetEnabled(false);
    haptic->SetEnabled(true);
    // The centre of the button: 800 + 320 / 2 = 960 and 400 + 200 / 2 = 500.
    input.Tap({960, 500});
    EXPECT_THAT(Moves(device), ElementsAre("createOneShot(30, 80)", "vibrate(effect)"));

    haptic->SetEnabled(false);
    // Forgets the first click's tick, so what is recorded from here belongs to the second tap.
    device.ClearCalls();
    input.Tap({960, 500});
    EXPECT_THAT(Moves(device), IsEmpty()) << "a disabled component does not tick";
}

}  // namespace
}  // namespace pb::test

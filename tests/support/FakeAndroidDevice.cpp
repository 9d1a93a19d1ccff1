/*
 * Plays the Android side of vibration and permission calls from public fields that a test sets.
 * Calls are logged through Record first; those returning a Result then fail with a scripted
 * message if there is one, and otherwise check their arguments and the API level as a device
 * would. Objects handed out carry only a class name, which later calls use to recognise the class
 * reference they are given. They share one live counter with the device, so a test can tell
 * whether the app released what it received.
 */
#include "tests/support/FakeAndroidDevice.h"

#include <algorithm>

namespace pb {
namespace {

// A reference that counts itself while alive.
class CountedObject : public AndroidObject {
  public:
    CountedObject(std::string className, std::shared_ptr<int> live)
        : AndroidObject(std::move(className)), live_(std::move(live)) {
        ++*live_;
    }
    ~CountedObject() override { --*live_; }

  private:
    // Shared with the device, so a reference that outlives the device still has a valid counter to
    // decrement.
    std::shared_ptr<int> live_;
};

template <class T>
Result<T> Failed(const std::string& message) {
    return Result<T>::Fail(message);
}

// A null reference matches no class, so callers need no separate null check.
bool Is(const AndroidRef& ref, const char* className) {
    return ref && ref->className() == className;
}

}  // namespace

// The counter has to exist before the first Make, since CountedObject increments it on
// construction.
FakeAndroidDevice::FakeAndroidDevice() : live_(std::make_shared<int>(0)) {}

// Compares whole entries, arguments included: "vibrate(20)" is not counted when asking for
// "vibrate(effect)" or plain "vibrate".
int FakeAndroidDevice::CountOf(const std::string& call) const {
    return static_cast<int>(std::count(calls_.begin(), calls_.end(), call));
}

// The entry is logged before the failure is looked up, so failed calls show in the log too.
// Failures are keyed by name without arguments: one for "vibrate" hits both overloads. An empty
// message means success to the callers.
std::string FakeAndroidDevice::Record(const std::string& name, const std::string& args) {
    calls_.push_back(name + "(" + args + ")");
    auto it = failures.find(name);
    return it == failures.end() ? std::string() : it->second;
}

AndroidRef FakeAndroidDevice::Make(const std::string& className) {
    return std::make_shared<CountedObject>(className, live_);
}

Result<AndroidRef> FakeAndroidDevice::FindClass(const std::string& name) {
    if (auto e = Record("findClass", name); !e.empty()) return Failed<AndroidRef>(e);
    if (name != kBuildVersionClass && name != kContextClass && name != kVibrationEffectClass)
        return Failed<AndroidRef>("java.lang.ClassNotFoundException: " + name);
    // The effect class exists from API level 26 on; below that the lookup fails just like an
    // unknown name.
    if (name == kVibrationEffectClass && apiLevel < 26)
        return Failed<AndroidRef>("java.lang.ClassNotFoundException: " + name);
    return Result<AndroidRef>::Ok(Make(name));
}

// Shares the "getStatic" key with GetStaticString, so one scripted failure stops both. The log
// holds the field name but not the class.
Result<int> FakeAndroidDevice::GetStaticInt(const AndroidRef& cls, const std::string& field) {
    if (auto e = Record("getStatic", field); !e.empty()) return Failed<int>(e);
    if (Is(cls, kBuildVersionClass) && field == "SDK_INT") return Result<int>::Ok(apiLevel);
    if (Is(cls, kVibrationEffectClass) && field == "EFFECT_TICK" && apiLevel >= 29)
        return Result<int>::Ok(kEffectTick);
    return Failed<int>("java.lang.NoSuchFieldError: " + field);
}

Result<std::string> FakeAndroidDevice::GetStaticString(const AndroidRef& cls, const std::string& field) {
    if (auto e = Record("getStatic", field); !e.empty()) return Failed<std::string>(e);
    if (Is(cls, kContextClass) && field == "VIBRATOR_SERVICE")
        return Result<std::string>::Ok(kVibratorService);
    if (Is(cls, kContextClass) && field == "VIBRATOR_MANAGER_SERVICE" && apiLevel >= 31)
        return Result<std::string>::Ok(kVibratorManagerService);
    return Failed<std::string>("java.lang.NoSuchFieldError: " + field);
}

Result<AndroidRef> FakeAndroidDevice::CurrentActivity() {
    if (auto e = Record("currentActivity", ""); !e.empty()) return Failed<AndroidRef>(e);
    if (!hasActivity) return Failed<AndroidRef>("No current Android activity");
    return Result<AndroidRef>::Ok(Make("android.app.Activity"));
}

// A service the device lacks is a success holding null, not a failure, so callers must check the
// reference as well. At API level 30 the vibrator manager gives null even with hasVibratorManager
// set.
Result<AndroidRef> FakeAndroidDevice::GetSystemService(const AndroidRef& context, const std::string& name) {
    if (auto e = Record("getSystemService", name); !e.empty()) return Failed<AndroidRef>(e);
    if (!context) return Failed<AndroidRef>("java.lang.NullPointerException: context");
    if (name == kVibratorManagerService && hasVibratorManager && apiLevel >= 31)
        return Result<AndroidRef>::Ok(Make("android.os.VibratorManager"));
    if (name == kVibratorService && hasVibratorService)
        return Result<AndroidRef>::Ok(Make("android.os.Vibrator"));
    return Result<AndroidRef>::Ok(nullptr);
}

Result<AndroidRef> FakeAndroidDevice::GetDefaultVibrator(const AndroidRef& vibratorManager) {
    if (auto e = Record("getDefaultVibrator", ""); !e.empty()) return Failed<AndroidRef>(e);
    if (!vibratorManager) return Failed<AndroidRef>("java.lang.NullPointerException: vibrator manager");
    return Result<AndroidRef>::Ok(Make("android.os.Vibrator"));
}

// A device without a vibrator answers Ok(false); a failure here means that the call itself went
// wrong.
Result<bool> FakeAndroidDevice::HasVibrator(const AndroidRef& vibrator) {
    if (auto e = Record("hasVibrator", ""); !e.empty()) return Failed<bool>(e);
    if (!vibrator) return Failed<bool>("java.lang.NullPointerException: vibrator");
    return Result<bool>::Ok(hasVibrator);
}

Result<AndroidRef> FakeAndroidDevice::CreatePredefined(const AndroidRef& effectClass, int effectId) {
    if (auto e = Record("createPredefined", std::to_string(effectId)); !e.empty())
        return Failed<AndroidRef>(e);
    // Predefined effects need level 29, three above the class itself. At level 28 FindClass and
    // CreateOneShot work while this call fails, which exercises an app's fallback.
    if (!Is(effectClass, kVibrationEffectClass) || apiLevel < 29)
        return Failed<AndroidRef>("java.lang.NoSuchMethodError: createPredefined");
    return Result<AndroidRef>::Ok(Make("android.os.VibrationEffect"));
}

Result<AndroidRef> FakeAndroidDevice::CreateOneShot(const AndroidRef& effectClass, int64_t milliseconds,
                                                    int amplitude) {
    if (auto e = Record("createOneShot", std::to_string(milliseconds) + ", " + std::to_string(amplitude));
        !e.empty())
        return Failed<AndroidRef>(e);
    if (!Is(effectClass, kVibrationEffectClass) || apiLevel < 26)
        return Failed<AndroidRef>("java.lang.NoSuchMethodError: createOneShot");
    // Reached only when the class and API level fit. Amplitudes 1 and 255 pass, 0 and 256 are
    // refused; the duration is not checked.
    if (amplitude < 1 || amplitude > 255)
        return Failed<AndroidRef>(
            "java.lang.IllegalArgumentException: amplitude must either be DEFAULT_AMPLITUDE, "
            "or between 1 and 255 inclusive");
    return Result<AndroidRef>::Ok(Make("android.os.VibrationEffect"));
}

// Logs the fixed word "effect"; which effect was played has to be read from the create call logged
// earlier.
Result<void> FakeAndroidDevice::Vibrate(const AndroidRef& vibrator, const AndroidRef& effect) {
    if (auto e = Record("vibrate", "effect"); !e.empty()) return Result<void>::Fail(e);
    if (!vibrator || !effect) return Result<void>::Fail("java.lang.NullPointerException: vibrate");
    return Result<void>::Ok();
}

// The duration form works at any API level and logs its milliseconds, so 20 gives "vibrate(20)".
Result<void> FakeAndroidDevice::Vibrate(const AndroidRef& vibrator, int64_t milliseconds) {
    if (auto e = Record("vibrate", std::to_string(milliseconds)); !e.empty()) return Result<void>::Fail(e);
    if (!vibrator) return Result<void>::Fail("java.lang.NullPointerException: vibrate");
    return Result<void>::Ok();
}

// The answer is a plain bool, so Record is used only for its log entry and a scripted failure does
// not change the result.
bool FakeAndroidDevice::HasUserAuthorizedPermission(const std::string& permission) {
    Record("hasPermission", permission);
    return granted.count(permission) > 0;
}

void FakeAndroidDevice::RequestUserPermission(const std::string& permission) {
    Record("requestPermission", permission);
    // With grantOnRequest set, the next permission check already succeeds. Otherwise the request
    // is only logged, and a test can add to granted later to play a delayed answer.
    if (grantOnRequest) granted.insert(permission);
}

}  // namespace pb

// The Android framework as the app reaches it through the current activity: the API level, the
// vibrator services, VibrationEffect and the runtime permissions. Each call mirrors one framework
// call and returns its value or the error it failed with, so callers can log the message.
//
// Object references (the activity, classes, services, effects) are shared pointers; dropping the
// last copy releases the reference, as releasing a Java handle does.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/Result.h"

namespace pb {

// A reference to a framework object or class.
class AndroidObject {
  public:
    explicit AndroidObject(std::string className) : className_(std::move(className)) {}
    virtual ~AndroidObject() = default;
    const std::string& className() const { return className_; }

  private:
    std::string className_;
};

using AndroidRef = std::shared_ptr<AndroidObject>;

class AndroidFramework {
  public:
    // Names used with the calls below.
    static constexpr const char* kBuildVersionClass = "android.os.Build$VERSION";
    static constexpr const char* kContextClass = "android.content.Context";
    static constexpr const char* kVibrationEffectClass = "android.os.VibrationEffect";
    static constexpr const char* kVibratorManagerService =
        "vibrator_manager";                                      // Context.VIBRATOR_MANAGER_SERVICE
    static constexpr const char* kVibratorService = "vibrator";  // Context.VIBRATOR_SERVICE
    static constexpr const char* kRecordAudio = "android.permission.RECORD_AUDIO";
    static constexpr const char* kPostNotifications = "android.permission.POST_NOTIFICATIONS";

    virtual ~AndroidFramework() = default;

    // Classes and their static fields (SDK_INT, EFFECT_TICK, VIBRATOR_SERVICE...).
    virtual Result<AndroidRef> FindClass(const std::string& name) = 0;
    virtual Result<int> GetStaticInt(const AndroidRef& cls, const std::string& field) = 0;
    virtual Result<std::string> GetStaticString(const AndroidRef& cls, const std::string& field) = 0;

    virtual Result<AndroidRef> CurrentActivity() = 0;
    // Context.getSystemService(name); a null reference when the device has no such service.
    virtual Result<AndroidRef> GetSystemService(const AndroidRef& context, const std::string& name) = 0;
    virtual Result<AndroidRef> GetDefaultVibrator(const AndroidRef& vibratorManager) = 0;
    virtual Result<bool> HasVibrator(const AndroidRef& vibrator) = 0;

    virtual Result<AndroidRef> CreatePredefined(const AndroidRef& effectClass, int effectId) = 0;
    virtual Result<AndroidRef> CreateOneShot(const AndroidRef& effectClass, int64_t milliseconds,
                                             int amplitude) = 0;
    virtual Result<void> Vibrate(const AndroidRef& vibrator, const AndroidRef& effect) = 0;
    // The legacy Vibrator.vibrate(long) of API levels below 26.
    virtual Result<void> Vibrate(const AndroidRef& vibrator, int64_t milliseconds) = 0;

    // Runtime permissions. Requests are asynchronous: the answer is not reported here.
    virtual bool HasUserAuthorizedPermission(const std::string& permission) = 0;
    virtual void RequestUserPermission(const std::string& permission) = 0;

    // Build$VERSION.SDK_INT through FindClass and GetStaticInt (the class reference is released
    // before returning).
    Result<int> ApiLevel();
};

}  // namespace pb

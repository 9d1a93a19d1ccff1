// The Android framework on a desktop: there is no Android activity, so every framework call fails
// with kNoActivity. Permissions need no asking here: each one counts as granted.
#pragma once

#include "engine/platform/AndroidFramework.h"

namespace pb {

class DesktopAndroidFramework : public AndroidFramework {
  public:
    static constexpr const char* kNoActivity = "No Android activity: not running on Android";

    Result<AndroidRef> FindClass(const std::string& name) override;
    Result<int> GetStaticInt(const AndroidRef& cls, const std::string& field) override;
    Result<std::string> GetStaticString(const AndroidRef& cls, const std::string& field) override;
    Result<AndroidRef> CurrentActivity() override;
    Result<AndroidRef> GetSystemService(const AndroidRef& context, const std::string& name) override;
    Result<AndroidRef> GetDefaultVibrator(const AndroidRef& vibratorManager) override;
    Result<bool> HasVibrator(const AndroidRef& vibrator) override;
    Result<AndroidRef> CreatePredefined(const AndroidRef& effectClass, int effectId) override;
    Result<AndroidRef> CreateOneShot(const AndroidRef& effectClass, int64_t milliseconds,
                                     int amplitude) override;
    Result<void> Vibrate(const AndroidRef& vibrator, const AndroidRef& effect) override;
    Result<void> Vibrate(const AndroidRef& vibrator, int64_t milliseconds) override;
    bool HasUserAuthorizedPermission(const std::string& permission) override;
    void RequestUserPermission(const std::string& permission) override;
};

}  // namespace pb

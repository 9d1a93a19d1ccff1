// A scriptable Android device for tests: set the API level, which vibrator services exist, the
// permissions granted and calls that fail, then read the log of the calls the app made.
//
// Log entries look like "getSystemService(vibrator_manager)", "hasVibrator()",
// "createPredefined(2)", "createOneShot(20, 255)", "vibrate(effect)", "vibrate(20)",
// "requestPermission(android.permission.RECORD_AUDIO)". Class lookups and static fields are
// logged too ("findClass(android.os.VibrationEffect)", "getStatic(SDK_INT)").
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/AndroidFramework.h"

namespace pb {

class FakeAndroidDevice : public AndroidFramework {
  public:
    static constexpr int kEffectTick = 2;  // VibrationEffect.EFFECT_TICK

    int apiLevel = 33;
    bool hasActivity = true;
    bool hasVibratorManager = true;  // returned for "vibrator_manager" from API level 31 on
    bool hasVibratorService = true;  // returned for "vibrator"
    bool hasVibrator = true;         // what hasVibrator() answers
    bool grantOnRequest = false;     // a request grants the permission at once
    std::set<std::string> granted;
    // Calls named here ("vibrate", "hasVibrator", "getSystemService", "findClass", ...) fail with
    // the given message.
    std::map<std::string, std::string> failures;

    FakeAndroidDevice();

    const std::vector<std::string>& calls() const { return calls_; }
    int CountOf(const std::string& call) const;
    void ClearCalls() { calls_.clear(); }
    // References handed out and not yet released.
    int liveReferences() const { return *live_; }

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

  private:
    // Logs the call; returns the scripted failure message for it, or empty.
    std::string Record(const std::string& name, const std::string& args);
    AndroidRef Make(const std::string& className);

    std::vector<std::string> calls_;
    std::shared_ptr<int> live_;
};

}  // namespace pb

/*
 * Plays a short vibration through the Android framework bridge, choosing the call by the device's
 * API level. PlayLight passes the engine's shared state to Tick, which leaves desktops alone and
 * hands the work to RunTick. That first has EnsureAndroidVibrator fill the state, then builds an
 * effect where the level has them and vibrates. Errors travel back as strings, and Tick logs them
 * in one place. References found once stay in the HapticState, so later ticks skip those lookups.
 */
#include "app/haptics/HapticFeedbackService.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DesktopAndroidFramework.h"
#include "engine/platform/Platform.h"

using pb::AndroidFramework;
using pb::AndroidRef;

namespace {

// A type private to this file, so the engine's service of this type cannot be mixed up with a
// HapticState that another owner keeps.
struct SharedHaptics {
    HapticState state;
};

// The desktop bridge has no activity to ask: it stands for a device without a vibration motor.
bool IsDesktopBridge(AndroidFramework& framework) {
    return dynamic_cast<pb::DesktopAndroidFramework*>(&framework) != nullptr;
}

// Runs the tick; returns the error message of the first failing call, empty when none failed.
std::string RunTick(AndroidFramework& android, HapticState& state, int durationMs, int amplitude) {
    std::string error;
    // False with an empty error means there is no motor; the empty string returned then makes Tick
    // stay silent.
    if (!HapticFeedbackService::EnsureAndroidVibrator(state, error)) return error;

    // Below 26 there is no VibrationEffect: the legacy call needs no class.
    if (!state.vibrationEffectClass && state.androidApiLevel >= 26) {
        auto cls = android.FindClass(AndroidFramework::kVibrationEffectClass);
        if (!cls.ok()) return cls.error();
        state.vibrationEffectClass = cls.value();
    }

    // From 29 on the system's predefined tick is used, so durationMs and amplitude have no effect
    // there.
    if (state.androidApiLevel >= 29) {
        auto tick = android.GetStaticInt(state.vibrationEffectClass, "EFFECT_TICK");
        if (!tick.ok()) return tick.error();
        auto effect = android.CreatePredefined(state.vibrationEffectClass, tick.value());
        if (!effect.ok()) return effect.error();
        auto done = android.Vibrate(state.androidVibrator, effect.value());
        return done.ok() ? std::string() : done.error();
    }

    // Shorter requests are raised to the minimum: 5 ms becomes 20, while 30 stays 30.
    const int64_t duration = std::max<int64_t>(durationMs, HapticFeedbackService::MinDurationMs);
    if (state.androidApiLevel >= 26) {
        // Android takes one-shot amplitudes from 1 to 255, so 0 becomes 1 and 300 becomes 255.
        auto effect =
            android.CreateOneShot(state.vibrationEffectClass, duration, std::clamp(amplitude, 1, 255));
        if (!effect.ok()) return effect.error();
        auto done = android.Vibrate(state.androidVibrator, effect.value());
        return done.ok() ? std::string() : done.error();
    }
    // The legacy call takes a duration alone; the amplitude is dropped below 26.
    auto done = android.Vibrate(state.androidVibrator, duration);
    return done.ok() ? std::string() : done.error();
}

}  // namespace

HapticState& HapticFeedbackService::SharedState() {
    return pb::Engine::Current().Service<SharedHaptics>().state;
}

void HapticFeedbackService::PlayLight(int durationMs, int amplitude) {
    Tick(SharedState(), durationMs, amplitude, "Haptic feedback failed: ");
}

void HapticFeedbackService::Tick(HapticState& state, int durationMs, int amplitude,
                                 const std::string& warningPrefix) {
    AndroidFramework& android = pb::Platform::Get().android();
    if (IsDesktopBridge(android)) return;
    std::string error = RunTick(android, state, durationMs, amplitude);
    if (!error.empty()) pb::Log::Warning(warningPrefix + error);
}

bool HapticFeedbackService::EnsureAndroidVibrator(HapticState& state, std::string& error) {
    // Cleared first, so a message left from an earlier call cannot turn a plain "no motor" into a
    // failure.
    error.clear();
    AndroidFramework& android = pb::Platform::Get().android();
    if (IsDesktopBridge(android)) return false;

    // -1 marks a level not yet asked for. It is stored only on success, so a failed query is
    // repeated at the next tick.
    if (state.androidApiLevel < 0) {
        auto level = android.ApiLevel();
        if (!level.ok()) {
            error = level.error();
            return false;
        }
        state.androidApiLevel = level.value();
    }

    // Also entered again after HapticState::Release, which drops the vibrator but keeps the API
    // level.
    if (!state.androidVibrator) {
        // The activity, the Context class and the manager are released when this block ends.
        auto activity = android.CurrentActivity();
        if (!activity.ok()) {
            error = activity.error();
            return false;
        }
        auto context = android.FindClass(AndroidFramework::kContextClass);
        if (!context.ok()) {
            error = context.error();
            return false;
        }
        // From 31 on the vibrator comes from the vibrator manager. An error there ends the lookup,
        // but a null manager or a null default vibrator falls through to the older service below.
        if (state.androidApiLevel >= 31) {
            auto manager =
                android.GetSystemService(activity.value(), AndroidFramework::kVibratorManagerService);
            if (!manager.ok()) {
                error = manager.error();
                return false;
            }
            if (manager.value()) {
                auto vibrator = android.GetDefaultVibrator(manager.value());
                if (!vibrator.ok()) {
                    error = vibrator.error();
                    return false;
                }
                state.androidVibrator = vibrator.value();
            }
        }
        if (!state.androidVibrator) {
            auto vibrator = android.GetSystemService(activity.value(), AndroidFramework::kVibratorService);
            if (!vibrator.ok()) {
                error = vibrator.error();
                return false;
            }
            state.androidVibrator = vibrator.value();
        }
    }

    // Still null after both lookups: the device offers no vibrator, which is not an error. Nothing
    // is remembered, so the next tick looks again.
    if (!state.androidVibrator) return false;
    // Asked on every call, even when the vibrator reference is already cached.
    auto has = android.HasVibrator(state.androidVibrator);
    if (!has.ok()) {
        error = has.error();
        return false;
    }
    return has.value();
}

// The app's one haptic tick. PlayLight is for any component; owners with state of their own
// (keyboard, instrument selectors) run the same procedure through Tick with their HapticState.
//
// On a desktop (the DesktopAndroidFramework is installed) there is no motor to find: a tick does
// nothing and logs nothing. Any other framework is asked as an Android device would be; every
// failure on the way ends in one warning, prefix + the framework's message.
#pragma once

#include <string>

#include "app/haptics/HapticState.h"

class HapticFeedbackService {
  public:
    static constexpr int DefaultDurationMs = 20;
    static constexpr int DefaultAmplitude = 130;
    static constexpr int MinDurationMs = 20;

    static void PlayLight(int durationMs = DefaultDurationMs, int amplitude = DefaultAmplitude);

    // The procedure with an owner's state and warning prefix. Never throws.
    static void Tick(HapticState& state, int durationMs, int amplitude, const std::string& warningPrefix);

    // Fills the state's API level and vibrator; true when a vibrator that has a motor is at hand.
    // False with an empty error for a device without one, false with the error when a call failed.
    static bool EnsureAndroidVibrator(HapticState& state, std::string& error);

    // The process-wide state behind PlayLight (one per engine; never released).
    static HapticState& SharedState();
};

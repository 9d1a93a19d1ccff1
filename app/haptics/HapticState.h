// What one owner of the haptic tick remembers between ticks: the device's API level and the
// vibrator and effect-class references, looked up once and reused.
#pragma once

#include "engine/platform/AndroidFramework.h"

struct HapticState {
    int androidApiLevel = -1;
    pb::AndroidRef androidVibrator;
    pb::AndroidRef vibrationEffectClass;

    // Drops the references (the API level stays: it cannot change).
    void Release() {
        androidVibrator.reset();
        vibrationEffectClass.reset();
    }
};

// Measuring and evening out how loud clips are. The level of a clip is the RMS of its first
// `window` seconds over all channels, in dB below full scale (dBFS); silence after a shorter clip
// counts, so a short tick measures quieter than a long note with the same peak.
//
//   ClipLoudness::Normalize(*note, -21);  // the level becomes -21 dBFS, peaks stay below 0.9
#pragma once

#include "engine/audio/AudioClip.h"

namespace pb {

class ClipLoudness {
  public:
    static constexpr double kWindowSeconds = 0.5;
    static constexpr float kCeiling = 0.9f;  // peaks are held below this (about -1 dBFS)

    static double Level(const AudioClip& clip, double window = kWindowSeconds);  // dBFS; -120 for silence
    static float Peak(const AudioClip& clip);

    // Scales the clip to `targetDb`. Where that would push a peak past kCeiling, a look-ahead
    // limiter turns those moments down smoothly and the clip is raised again, so sharp attacks
    // (a mallet, a hi-hat) reach the level without clipping. A silent clip is left alone.
    static void Normalize(AudioClip& clip, double targetDb, double window = kWindowSeconds);
};

}  // namespace pb

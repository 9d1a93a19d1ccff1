// Writes a clip as a 16-bit PCM RIFF WAVE file with the canonical 44-byte header. The file is
// written to a temporary file beside it and renamed into place, so a failed write never leaves a
// damaged file where a good one stood; samples outside [-1, 1] are clamped, not wrapped.
#pragma once

#include <string>

#include "engine/audio/AudioClip.h"

class SavWav {
  public:
    // Appends ".wav" unless the path ends with it exactly (so "take.WAV" becomes "take.WAV.wav"),
    // creates missing folders and logs "Saved to <path>". False (with an error line) when the
    // file couldn't be written; the earlier file at that path, if any, is then left untouched.
    static bool Save(std::string filepath, const pb::AudioClip& clip);

    // The path Save writes to.
    static std::string WithExtension(std::string filepath);
};

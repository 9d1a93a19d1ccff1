// The sound of one audio source as the mixer sees it: the main voice, the one-shots, the
// source's settings and the history of what it output (for GetOutputData). The source writes
// it on the main thread and the mixer reads it on the audio thread, so every member is used
// only while holding mutex(). Lock order: a track, then a clip.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace pb {

// Which of the mixer's two volumes a source follows: music (songs, background music) or sounds
// (everything else: notes, voices, effects).
enum class AudioGroup { Sounds, Music };

class MixerTrack {
  public:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        double position = 0;  // in frames of the clip, fractional when resampling
        float gain = 1;
        bool playing = false;
        bool paused = false;
        // A released voice's ramp: its gain now and the fall per frame; it ends at 0.
        float fade = 1;
        float fadeStep = 0;
        bool loop = false;  // released voices only: the main voice follows the track's loop
    };

    static constexpr int kHistoryFrames = 4096;
    // A voice cut while sounding rings out over this long instead of clicking.
    static constexpr float kDeclickSeconds = 0.005f;

    std::mutex& mutex() const { return mutex_; }

    Voice main;
    std::vector<Voice> oneShots;
    std::vector<Voice> releases;  // voices let go of while sounding, fading to silence
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    AudioGroup group = AudioGroup::Sounds;

    // Hands a copy of `v` to the releases when it is sounding, to fade out over `seconds` from
    // where it is (`v` itself is left as it was). `loops` as for the main voice.
    void Release(const Voice& v, bool loops, float seconds = kDeclickSeconds, int rate = 48000);

    // Adds the next `frames` stereo frames of this track at `rate` into out (interleaved L, R),
    // times `groupGain`, advancing its voices. `scratch` holds at least 2 * frames floats. The
    // history keeps the track's own output, before the group's gain.
    void Mix(float* out, int frames, int rate, float* scratch, float groupGain = 1);
    // The latest `count` output frames of `channel` (0 left, 1 right), oldest first; zeros
    // before anything was played and for other channel numbers.
    void CopyHistory(float* out, int count, int channel) const;
    bool sounding() const;

    // Renders one voice into out (adding `gain` times its stereo frames); false when it ended.
    static bool RenderVoice(Voice& v, bool loop, double step, float gain, float* out, int frames);

  private:
    void Record(const float* frames, int count);
    // RenderVoice through the voice's ramp; false when it ended (or faded out).
    bool RenderFaded(Voice& v, bool loop, double step, float gain, float* out, int frames);

    std::vector<float> faded_;  // one voice's frames before its ramp

    mutable std::mutex mutex_;
    std::vector<float> history_;  // ring of kHistoryFrames stereo frames, made on first sound
    int historyAt_ = 0;
    int silentRun_ = kHistoryFrames;  // trailing silent frames in the history
};

}  // namespace pb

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
    };

    static constexpr int kHistoryFrames = 4096;

    std::mutex& mutex() const { return mutex_; }

    Voice main;
    std::vector<Voice> oneShots;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    AudioGroup group = AudioGroup::Sounds;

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

    mutable std::mutex mutex_;
    std::vector<float> history_;  // ring of kHistoryFrames stereo frames, made on first sound
    int historyAt_ = 0;
    int silentRun_ = kHistoryFrames;  // trailing silent frames in the history
};

}  // namespace pb

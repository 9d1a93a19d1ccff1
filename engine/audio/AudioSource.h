// AudioSource: plays clips through the engine's mixer.
//
//   Play()       starts the clip from its position: a paused source resumes, a stopped one
//                starts at 0 (or where time/timeSamples was set), a playing one restarts at 0
//                unless its position was set since it started.
//   Pause()      keeps the position; UnPause()/Resume() or Play() continue from it.
//   Stop()       ends playback and its one-shots; the position goes back to 0.
//   StopWithFade stops the same way, but the main clip fades out over the given seconds in the
//                mixer, so the source is free to play another clip at once.
//   PlayOneShot  plays a clip once on top of everything else on this source, at the source's
//                volume times volumeScale; one-shots overlap freely.
//
// A non-looping clip stops by itself at its end (position back to 0). Positions advance as the
// mixer renders, so they follow the sound actually produced. Disabling or destroying the source
// stops it, letting what sounded ring out over a few milliseconds (MixerTrack::kDeclickSeconds)
// rather than click; re-enabling plays again when playOnAwake is set (as it is by default).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerTrack.h"
#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace pb {

class AudioMixer;

class AudioSource : public Component {
    PB_COMPONENT(AudioSource)
  public:
    AudioSource();
    AudioSource(const AudioSource& other);  // settings only; the copy starts silent
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip stops the main clip and rewinds it (one-shots ring out); the same clip
    // changes nothing.
    void SetClip(std::shared_ptr<AudioClip> clip);

    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to [0, 1]
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);  // playback speed, clamped to [0, 3]
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    // Music or sounds: which of the mixer's group volumes this source follows (sounds by default).
    AudioGroup group() const { return group_; }
    void SetGroup(AudioGroup group);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

    void Play();
    void Pause();
    void UnPause();
    void Resume() { UnPause(); }
    void Stop();
    void StopWithFade(float seconds);
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    // Plays a clip once through a temporary node "One shot audio" at `position`; the node
    // destroys itself when the clip has finished.
    static void PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vec3 position, float volume = 1);

    bool isPlaying() const;  // the main clip is playing (not paused, not stopped)
    bool isPaused() const;

    // Position of the main clip in seconds and in samples of the clip. Writes are clamped into
    // the clip and take effect from the next sample the mixer renders.
    float time() const;
    void SetTime(float seconds);
    int timeSamples() const;
    void SetTimeSamples(int samples);

    // The latest `count` samples this source sent to the mixer on `channel` (0 left, 1 right),
    // at the mixer's rate, after volume and mute, oldest first. One-shots are included. The
    // last 4096 are kept; anything older, and other channel numbers, read as zeros.
    void GetOutputData(float* out, int count, int channel) const;
    void GetOutputData(std::vector<float>& out, int channel) const {
        GetOutputData(out.data(), static_cast<int>(out.size()), channel);
    }

    // What is sounding right now, for scene dumps: one entry per playing clip or one-shot.
    struct PlayingSound {
        std::string node;  // path of the source's node
        std::string clip;
        float time;  // seconds into the clip
    };
    static std::vector<PlayingSound> Playing();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

  private:
    void Attach();
    void Detach();
    void StopLocked();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    AudioGroup group_ = AudioGroup::Sounds;
    bool playOnAwake_ = true;
    bool seeked_ = false;           // position written since the last start
    bool destroyWhenDone_ = false;  // the temporary node of PlayClipAtPoint

    std::shared_ptr<MixerTrack> track_;
    AudioMixer* mixer_ = nullptr;  // set while the track is in a mixer
};

}  // namespace pb

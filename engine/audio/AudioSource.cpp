/*
 * Plays clips by writing into a MixerTrack that the mixer reads as it renders. The source keeps
 * its own copy of the settings for its getters and pushes changes into the track under the track's
 * lock, since rendering may run on another thread. Position and playing state live in the track,
 * so reading them takes the lock too. The track joins the mixer in OnEnable and leaves it when the
 * source is disabled or destroyed; Play and PlayOneShot refuse a source that isn't active and
 * enabled.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"

namespace pb {

namespace {
constexpr size_t kMaxOneShots = 32;  // per source; the oldest gives way

// A seek past the end lands on the last frame: in a clip of 48000 frames, 96000 becomes 47999. An
// empty clip gives min(frames, -1), which the outer max lifts back to 0.
double ClampPosition(double frames, const AudioClip& clip) {
    if (!std::isfinite(frames) || frames < 0) return 0;
    return std::max(0.0, std::min(frames, double(clip.samples() - 1)));
}
}  // namespace

AudioSource::AudioSource() : track_(std::make_shared<MixerTrack>()) {}

// The copy gets a track of its own, so the two sources share neither position nor one-shots. The
// writes below need no lock because no mixer has the new track yet; mixer_, seeked_ and
// destroyWhenDone_ keep their defaults.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      clip_(o.clip_),
      volume_(o.volume_),
      pitch_(o.pitch_),
      loop_(o.loop_),
      mute_(o.mute_),
      group_(o.group_),
      playOnAwake_(o.playOnAwake_),
      track_(std::make_shared<MixerTrack>()) {
    track_->main.clip = clip_;
    track_->volume = volume_;
    track_->pitch = pitch_;
    track_->loop = loop_;
    track_->mute = mute_;
    track_->group = group_;
}

AudioSource::~AudioSource() {
    if (mixer_) mixer_->RemoveTrack(track_.get());
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    clip_ = std::move(clip);
    std::lock_guard lock(track_->mutex());
    // Only the main clip stops: one-shots already playing ring out.
    track_->main = MixerTrack::Voice{};
    track_->main.clip = clip_;
    // A seek made on the old clip must not count as one on the new clip.
    seeked_ = false;
}

void AudioSource::SetVolume(float v) {
    volume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
    std::lock_guard lock(track_->mutex());
    track_->volume = volume_;
}

void AudioSource::SetPitch(float p) {
    pitch_ = std::isfinite(p) ? std::clamp(p, 0.0f, 3.0f) : 1.0f;
    std::lock_guard lock(track_->mutex());
    track_->pitch = pitch_;
}

void AudioSource::SetLoop(bool on) {
    loop_ = on;
    std::lock_guard lock(track_->mutex());
    track_->loop = on;
}

void AudioSource::SetMute(bool on) {
    mute_ = on;
    std::lock_guard lock(track_->mutex());
    track_->mute = on;
}

void AudioSource::SetGroup(AudioGroup group) {
    group_ = group;
    std::lock_guard lock(track_->mutex());
    track_->group = group;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    if (!clip_) return;
    std::lock_guard lock(track_->mutex());
    MixerTrack::Voice& v = track_->main;
    bool paused = v.playing && v.paused;
    // Playing at frame 30000, Play goes back to 0. After SetTimeSamples(12000) it carries on from
    // there, and a second Play then rewinds, because seeked_ is cleared below. Stopped and paused
    // voices keep the position they hold.
    if (v.playing && !v.paused && !seeked_) v.position = 0;
    v.clip = clip_;
    v.playing = true;
    v.paused = false;
    if (paused)
        for (auto& s : track_->oneShots) s.paused = false;
    seeked_ = false;
}

void AudioSource::Pause() {
    std::lock_guard lock(track_->mutex());
    if (track_->main.playing) track_->main.paused = true;
    for (auto& s : track_->oneShots) s.paused = true;
}

void AudioSource::UnPause() {
    std::lock_guard lock(track_->mutex());
    track_->main.paused = false;
    for (auto& s : track_->oneShots) s.paused = false;
}

void AudioSource::Stop() {
    std::lock_guard lock(track_->mutex());
    StopLocked();
}

void AudioSource::StopWithFade(float seconds) {
    std::lock_guard lock(track_->mutex());
    const float shortest = MixerTrack::kDeclickSeconds;
    // Release must see the voice before StopLocked clears its playing flag and position. A zero,
    // negative or non-finite time becomes the shortest fade.
    track_->Release(track_->main, loop_, std::isfinite(seconds) ? std::max(seconds, shortest) : shortest,
                    AudioMixer::kSampleRate);
    StopLocked();
}

// The caller holds the track's lock; Stop, StopWithFade and Detach share this.
void AudioSource::StopLocked() {
    track_->main.playing = false;
    track_->main.paused = false;
    track_->main.position = 0;
    track_->oneShots.clear();
    seeked_ = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning("PlayOneShot was called with a null AudioClip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    MixerTrack::Voice v;
    v.clip = std::move(clip);
    v.gain = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
    v.playing = true;
    std::lock_guard lock(track_->mutex());
    auto& shots = track_->oneShots;
    // Shots are appended, so the front one is the oldest: with 32 still in the list, a 33rd drops
    // the first.
    if (shots.size() >= kMaxOneShots) shots.erase(shots.begin());
    shots.push_back(std::move(v));
}

void AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vec3 position, float volume) {
    if (!clip) {
        Log::Warning("PlayClipAtPoint was called with a null AudioClip");
        return;
    }
    SceneNode* node = SceneNode::Create("One shot audio");
    node->transform().SetPosition(position);
    auto* src = node->AddComponent<AudioSource>();
    src->destroyWhenDone_ = true;
    src->SetClip(std::move(clip));
    src->SetVolume(volume);
    src->Play();
}

bool AudioSource::isPlaying() const {
    std::lock_guard lock(track_->mutex());
    return track_->main.playing && !track_->main.paused;
}

bool AudioSource::isPaused() const {
    std::lock_guard lock(track_->mutex());
    return track_->main.playing && track_->main.paused;
}

float AudioSource::time() const {
    std::lock_guard lock(track_->mutex());
    const auto& v = track_->main;
    return v.clip ? float(v.position / v.clip->frequency()) : 0.0f;
}

// Seconds become frames at the clip's own rate, so 0.5 at 44100 Hz is frame 22050. seeked_ tells
// the next Play to keep this position even if the clip is already playing.
void AudioSource::SetTime(float seconds) {
    if (!clip_) return;
    std::lock_guard lock(track_->mutex());
    track_->main.clip = clip_;
    track_->main.position = ClampPosition(double(seconds) * clip_->frequency(), *clip_);
    seeked_ = true;
}

int AudioSource::timeSamples() const {
    std::lock_guard lock(track_->mutex());
    return int(track_->main.position);
}

void AudioSource::SetTimeSamples(int samples) {
    if (!clip_) return;
    std::lock_guard lock(track_->mutex());
    track_->main.clip = clip_;
    track_->main.position = ClampPosition(double(samples), *clip_);
    seeked_ = true;
}

void AudioSource::GetOutputData(float* out, int count, int channel) const {
    if (!out || count <= 0) return;
    std::lock_guard lock(track_->mutex());
    track_->CopyHistory(out, count, channel);
}

std::vector<AudioSource::PlayingSound> AudioSource::Playing() {
    std::vector<PlayingSound> out;
    for (AudioSource* s : SceneNode::FindObjectsOfType<AudioSource>()) {
        std::lock_guard lock(s->track_->mutex());
        auto add = [&](const MixerTrack::Voice& v) {
            if (v.playing && !v.paused && v.clip)
                out.push_back({s->node()->path(), v.clip->name(), float(v.position / v.clip->frequency())});
        };
        add(s->track_->main);
        for (const auto& v : s->track_->oneShots) add(v);
    }
    return out;
}

void AudioSource::Attach() {
    if (mixer_) return;
    mixer_ = &AudioMixer::Get();
    mixer_->AddTrack(track_);
}

void AudioSource::Detach() {
    {
        // Gone while sounding (its node destroyed or disabled): the last moment rings out.
        std::lock_guard lock(track_->mutex());
        const float declick = MixerTrack::kDeclickSeconds;
        // Release comes before StopLocked, which clears the voices it reads. If the track holds
        // releases afterwards, RemoveTrack keeps it mixing until it no longer sounds.
        track_->Release(track_->main, loop_, declick, AudioMixer::kSampleRate);
        for (const auto& s : track_->oneShots) track_->Release(s, false, declick, AudioMixer::kSampleRate);
        StopLocked();
    }
    // The track's lock has to be released by now: RemoveTrack takes the mixer's lock and then the
    // track's, as rendering does, and holding the track first could deadlock. OnDestroy after
    // OnDisable finds mixer_ null and ends here.
    if (!mixer_) return;
    mixer_->RemoveTrack(track_.get());
    mixer_ = nullptr;
}

void AudioSource::OnEnable() {
    Attach();
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Detach();
}

void AudioSource::OnDestroy() {
    Detach();
}

void AudioSource::Update() {
    if (!destroyWhenDone_) return;
    bool done;
    {
        std::lock_guard lock(track_->mutex());
        // A paused clip still has main.playing set, so its temporary node stays. Destroy is called
        // after the lock is released, since Detach takes the same lock.
        done = !track_->sounding() && !track_->main.playing;
    }
    if (done) Destroy(node());
}

}  // namespace pb

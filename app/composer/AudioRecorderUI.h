// The composer's voice recorder panel: record from the microphone with pause and resume (a take
// is all its segments back to back), a live waveform, then play, scrub, jump back, trim with two
// crop handles and save. A saved take becomes a 16-bit WAV file in "SavedAudioClips" under the
// data folder, its path is added to "SavedAudioPaths", the composer gets a sound button for it
// and the panel closes. Without a microphone the panel says so and stays idle.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Catalog.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Texture.h"

namespace pb {
class AudioSource;
class Button;
class Image;
class Slider;
class Text;
}  // namespace pb
class HoldableButton;

class AudioRecorderUI : public pb::Component {
    PB_COMPONENT(AudioRecorderUI)
  public:
    static constexpr int WaveformWidth = 700, WaveformHeight = 120;
    static constexpr const char* SaveFolder = "SavedAudioClips";
    static constexpr const char* NoMicrophoneText =
        pb::N_("No microphone found. Plug one in or allow the app to use it.");

    pb::Handle<pb::Button> recordBtn, stopBtn, pauseBtn, playBtn, saveBtn;
    pb::Handle<pb::SceneNode> recordBtnWrapper, stopBtnWrapper;
    pb::Handle<HoldableButton> rewindBtnComponent;  // may be absent
    float rewindStep = 1;
    float scrubSpeed = 10;
    pb::Handle<pb::Image> waveformDisplay;
    pb::Handle<pb::Slider> playbackSlider, startCropSlider, endCropSlider;
    pb::Handle<pb::SceneNode> cropControlsContainer;
    pb::Handle<pb::Image> startCropOverlayImage, endCropOverlayImage;  // may be absent
    pb::Handle<pb::Text> microphoneMessage;  // tells the grown-up when there is no microphone; may be absent
    int sampleRate = 44100;
    int maxRecordTime = 300;
    float minCropGap = 0.05f;

    pb::Handle<pb::AudioSource> audioSource;
    std::shared_ptr<pb::AudioClip> recordedClip;
    std::shared_ptr<pb::AudioClip> activeRecordingClip;
    std::vector<float> accumulatedSamples;
    bool isRecording = false, isPausedRecording = false, isRewinding = false;
    std::shared_ptr<pb::Texture> waveformTexture;
    pb::RoutineHandle waveformUpdateRoutine;

    void StartRecording();
    void StopRecording();
    void OnPauseClicked();
    void OnPlayClicked();
    void OnRewindJump();
    void Save();
    void OnCloseModal();
    void DrawWaveform(const std::vector<float>& samples);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    bool StartCapture();
    void AppendCapture();
    pb::Routine LiveWaveform();
    void OnPlaybackSlider(float value);
    void OnStartCrop(float value);
    void OnEndCrop(float value);
    void UpdateCropOverlay();
    void UpdateButtons();
    void ShowCropControls(bool on);
    void ShowMicrophoneMessage(bool on);
    float StartCrop() const;
    float EndCrop() const;
};

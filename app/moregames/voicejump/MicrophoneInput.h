// One microphone recording shared by everything that asks how loud the child is: a 1 s looping
// capture at 44100 Hz from the default device, started when the component starts (and again when
// the app regains focus without one), ended when the app is paused or the component disabled.
// Loudness() works without an instance. With no microphone, or without the permission, it says
// so to the grown-up in microphoneMessage.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Catalog.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace pb {
class Text;
}

class MicrophoneInput : public pb::Component {
    PB_COMPONENT(MicrophoneInput)
  public:
    static constexpr int SampleRate = 44100;
    static constexpr int LoudnessWindow = 128;
    static constexpr const char* NoMicrophoneText =
        pb::N_("No microphone found. A grown-up can plug one in or let Playband use it.");

    pb::Handle<pb::Text> microphoneMessage;

    // The shared recording (null until started) and whether it runs.
    static std::shared_ptr<pb::AudioClip> micClip();
    static bool micInitialized();
    // Mean absolute value of the 128 samples before the recording position; 0 without a
    // recording. Before the buffer has looped once, the samples before its start read as silence.
    static float Loudness();

  protected:
    void Start() override;
    void OnDisable() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

  private:
    void StartMicrophone();
    static void StopMicrophone();
    void ShowMessage(bool on);
};

// Record and trim without a user interface: capture from the first microphone, then keep the
// part between the start and the end of the capture as "CroppedRecording".
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace pb {
class AudioSource;
}

class RecordAudio : public pb::Component {
    PB_COMPONENT(RecordAudio)
  public:
    static constexpr int CaptureSeconds = 300;
    static constexpr int CaptureRate = 44100;

    std::shared_ptr<pb::AudioClip> recordedClip;
    std::shared_ptr<pb::AudioClip> croppedClip;
    pb::Handle<pb::AudioSource> audioSource;
    int startSample = 0;
    bool isRecording = false;

    void StartRecording();
    void StopRecording();
    void PlayRecording();
    void StopPlayback();

  private:
    void Trim(int endSample);
    std::string device_;
};

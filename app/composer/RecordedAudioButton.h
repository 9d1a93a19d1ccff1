// A sound button in the composer's strip of recordings: a tap plays its clip once.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace pb {
class AudioSource;
}

class RecordedAudioButton : public pb::Component {
    PB_COMPONENT(RecordedAudioButton)
  public:
    std::shared_ptr<pb::AudioClip> audioClip;
    bool isRecordedClip = false;

    void SetAudioClip(std::shared_ptr<pb::AudioClip> clip, bool recorded);
    void Play();
    void DestroyButton();

  protected:
    void Start() override;

  private:
    pb::Handle<pb::AudioSource> source_;
};

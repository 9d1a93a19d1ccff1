// The zone at the side-scroller's left: objects that got by go, with a miss sound.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/TriggerHandler.h"

namespace pb {
class AudioSource;
}

class SideScrollingCleanupZone : public pb::Component, public pb::TriggerHandler {
    PB_COMPONENT(SideScrollingCleanupZone)
  public:
    pb::Handle<pb::AudioSource> audioSource;
    std::vector<std::shared_ptr<pb::AudioClip>> missedObjectSounds;

    void OnTriggerEnter2D(pb::Collider2D& other) override;
};

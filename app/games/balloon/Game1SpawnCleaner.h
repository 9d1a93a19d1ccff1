// The zone below the balloon game's screen: objects that fell past the figure go, and every
// entering object plays a soft miss sound.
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

class Game1SpawnCleaner : public pb::Component, public pb::TriggerHandler {
    PB_COMPONENT(Game1SpawnCleaner)
  public:
    std::vector<std::shared_ptr<pb::AudioClip>> clips;
    pb::Handle<pb::AudioSource> audioSource;

    void OnTriggerEnter2D(pb::Collider2D& other) override;
};

// On every object of the tap games: a tap on its button reports its kind to the scene object
// named "Character" and pops it with a burst.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"

class ScoreCollection : public pb::Component {
    PB_COMPONENT(ScoreCollection)
  public:
    static constexpr float BurstSeconds = 0.3835f;

    int objectIndex = 0;  // the object's kind, 0 to 4
    pb::Handle<pb::SceneNode> explosionObject;
    std::string explostionAssets;  // the burst animation

    void OnTapped();

  protected:
    void Start() override;
};

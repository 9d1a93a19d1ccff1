// The pop-ups that float up from a touch and fade (stars, notes, hearts), as templates for a
// TemplateSpawner or a band's star bursts. Built once per engine, each living two seconds.
#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"

class PopUps {
  public:
    static constexpr float Lifetime = 2;  // the spawners' default
    static std::vector<pb::Handle<pb::SceneNode>> Templates();
};

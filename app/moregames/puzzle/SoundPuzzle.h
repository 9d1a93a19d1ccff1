// A starter that opens the hub's game number 4 as soon as it starts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class MoreGamesManager;

class SoundPuzzle : public pb::Component {
    PB_COMPONENT(SoundPuzzle)
  public:
    static constexpr int GameIndex = 4;
    pb::Handle<MoreGamesManager> moreGamesManager;

  protected:
    void Start() override;
};

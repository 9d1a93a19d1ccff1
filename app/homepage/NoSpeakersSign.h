// A small sign for grown-ups on the home screen, shown only when no sound output could be
// opened (no speakers or headphones found): the app runs on, silent.
#pragma once

#include "engine/core/Component.h"

class NoSpeakersSign : public pb::Component {
    PB_COMPONENT(NoSpeakersSign)
  protected:
    void Awake() override;
};

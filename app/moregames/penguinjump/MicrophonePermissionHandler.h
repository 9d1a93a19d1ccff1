// Asks the operating system for the microphone when a voice game opens, unless it was granted
// before. It does not wait for the answer: the game reads the permission when it starts.
#pragma once

#include "engine/core/Component.h"

class MicrophonePermissionHandler : public pb::Component {
    PB_COMPONENT(MicrophonePermissionHandler)
  protected:
    void Start() override;
};

// Keeps its node only for the first such object created in each launch (the splash resets the flag).
#pragma once

#include "engine/core/Component.h"

class DeleteIfNotFirstOpenAlt : public pb::Component {
    PB_COMPONENT(DeleteIfNotFirstOpenAlt)
  public:
    static constexpr const char* FIRST_OPEN_ALT_KEY = "IsFirstOpenAlt";

  protected:
    void Awake() override;
};

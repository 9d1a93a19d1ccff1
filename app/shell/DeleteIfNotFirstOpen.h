// Keeps its node only the very first time such an object is created on this installation.
#pragma once

#include "engine/core/Component.h"

class DeleteIfNotFirstOpen : public pb::Component {
    PB_COMPONENT(DeleteIfNotFirstOpen)
  public:
    static constexpr const char* FIRST_OPEN_KEY = "IsFirstOpen";

  protected:
    void Awake() override;
};

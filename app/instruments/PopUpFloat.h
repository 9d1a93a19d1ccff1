// Lets a pop-up drift upward and fade out over its life, in game time: it rises `riseDistance`
// canvas units with an ease-out, holds full opacity for the first `holdFraction` of `lifetime`
// and fades to clear by its end. The fade goes through a CanvasGroup on the node (added when
// missing), so every graphic below fades together. Destroying the pop-up is left to its owner.
#pragma once

#include "engine/core/Component.h"

class PopUpFloat : public pb::Component {
    PB_COMPONENT(PopUpFloat)
  public:
    float lifetime = 2.0f;        // seconds
    float riseDistance = 160.0f;  // parent units over the whole life
    float holdFraction = 0.35f;   // share of the life shown fully opaque

    float age() const { return age_; }
    // Height risen and opacity at `age` seconds; the life ends risen and clear.
    float RiseAt(float age) const;
    float AlphaAt(float age) const;

  protected:
    void Awake() override;
    void Update() override;

  private:
    float age_ = 0;
    float risen_ = 0;
};

// Lets a hint animation play on a list before the child can scroll it: the scroll view is off
// for the length of the animator's current state, then the animator stops and scrolling starts.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/ScrollView.h"

class ScrollRectAnimationFix : public pb::Component {
    PB_COMPONENT(ScrollRectAnimationFix)
  public:
    pb::Handle<pb::Animator> scrollAnimator;
    pb::Handle<pb::ScrollView> scrollRect;

  protected:
    void Start() override;

  private:
    void HandOver();
};

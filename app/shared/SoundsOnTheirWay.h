// A friendly sign that the scene's sounds are still being made (a first launch renders them
// while the child already plays): a little figure hums in a corner with notes bouncing over it
// while `soundsPending` counts sounds on their way, and leaves once they are all in.
//
// It shows only after `showDelay` seconds of waiting, so sounds read from a warm cache never
// flash it, fades in and out over `fadeSeconds`, and keeps its drawn part (`figure`) inactive
// while hidden. The pointer passes through it. All its motion uses unscaled time.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Vector.h"
#include "engine/ui/RectTransform.h"

class SoundsOnTheirWay : public pb::Component {
    PB_COMPONENT(SoundsOnTheirWay)
  public:
    // Sounds still being made; unset counts none.
    std::function<int()> soundsPending;
    pb::Handle<pb::SceneNode> figure;                  // everything it draws, faded as one
    std::vector<pb::Handle<pb::RectTransform>> notes;  // bounce one after the other
    float showDelay = 0.3f;
    float fadeSeconds = 0.3f;
    float bounceHeight = 34;     // reference units
    float bounceSeconds = 0.7f;  // one hop of a note
    // While shown, stays the last of its siblings: over what the scene adds to its parent later.
    bool stayInFront = false;

    // Drawn at all (fading in, shown, or fading out).
    bool showing() const { return alpha_ > 0; }
    float alpha() const { return alpha_; }

  protected:
    void Start() override;
    void Update() override;

  private:
    void Apply();

    float waited_ = 0;  // seconds sounds have been pending, without a break
    float alpha_ = 0;
    float clock_ = 0;  // drives the bounce while shown
    std::vector<pb::Vec2> noteHomes_;
};

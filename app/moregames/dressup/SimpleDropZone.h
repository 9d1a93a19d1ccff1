// An area over the dressable character that takes clothing: an item of an accepted track plays
// its animation on the character (the zone flashes), an item of another track is refused.
#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace pb {
class Image;
}
class SimpleAnimationController;
class SimpleDraggableItem;

class SimpleDropZone : public pb::Component {
    PB_COMPONENT(SimpleDropZone)
  public:
    std::vector<int> acceptedTrackIndices;  // empty: every track
    bool destroyItemsOnDrop = false;
    pb::Handle<SimpleAnimationController> animationController;
    pb::Color normalColor{1, 1, 1, 1};
    pb::Color highlightColor{1, 0.92156863f, 0.015686275f, 1};
    pb::Handle<pb::Image> zoneImage;

    void HandleDrop(SimpleDraggableItem* item);

  protected:
    void Awake() override;

  private:
    pb::Routine Flash();
};

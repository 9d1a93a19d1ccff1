/*
 * Receives an item at the end of a drag and turns it into an animation on the character.
 * HandleDrop filters by track, starts the flash, plays the animation named by the item, and
 * finally destroys the item or keeps it as a child at the zone's position. Track and animation
 * name come from the item, so the zone holds no clothing data.
 */
#include "app/moregames/dressup/SimpleDropZone.h"

#include <algorithm>

#include "app/moregames/dressup/SimpleAnimationController.h"
#include "app/moregames/dressup/SimpleDraggableItem.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/ui/Image.h"

using namespace pb;

void SimpleDropZone::Awake() {
    zoneImage = GetComponent<Image>();
    if (!animationController) animationController = SceneNode::FindObjectOfType<SimpleAnimationController>();
}

void SimpleDropZone::HandleDrop(SimpleDraggableItem* item) {
    if (!item) return;
    Log::Info("Drop zone handling drop from item: " + item->node()->name());
    const int track = item->GetTrackIndex();
    // With accepted tracks 1 and 3, an item of track 2 is not found and is refused.
    if (!acceptedTrackIndices.empty() && std::find(acceptedTrackIndices.begin(), acceptedTrackIndices.end(),
                                                   track) == acceptedTrackIndices.end()) {
        Log::Info(Format("Track index {0} not accepted by this zone", track));
        // The zone must remove a refused item itself, since TryDropOnZone reports the drop as
        // handled.
        Destroy(item->node());
        return;
    }
    if (zoneImage && isActiveAndEnabled()) StartRoutine(Flash());
    if (SimpleAnimationController* character = animationController.Get()) {
        Log::Info(Format("Playing animation on track {0}: {1}", track, item->GetAnimationName()));
        character->PlayAnimationOnTrack(track, item->GetAnimationName());
    }
    if (destroyItemsOnDrop) {
        Destroy(item->node());
    } else {
        item->node()->SetParent(node());
        item->transform().SetPosition(transform().position());
    }
}

Routine SimpleDropZone::Flash() {
    if (Image* image = zoneImage.Get()) image->color = highlightColor;
    co_await WaitForSeconds(0.2);
    // The image is looked up again because it may have gone during the wait.
    if (Image* image = zoneImage.Get()) image->color = normalColor;
}

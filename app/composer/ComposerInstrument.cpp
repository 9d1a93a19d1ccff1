/*
 * Sorts a press on a tile into a scroll, a move or a tap and settles it on release. OnPointerDown
 * clears the two gesture flags, OnBeginDrag picks the gesture and puts the node to move in
 * activeObject, OnDrag shifts that node, and OnPointerUp places or destroys it. The events stay
 * with the pressed tile even when a copy is moving, so the flags live here while the slot number
 * goes to the moving node's own component. ComposerManager counts its sources from 0 where slots
 * count from 1.
 */
#include "app/composer/ComposerInstrument.h"

#include <cstdlib>

#include "app/composer/ComposerManager.h"
#include "engine/anim/Puppet.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

using namespace pb;

namespace {

// Hands a drag that started on a tile to every handler of the panel's scroll view node (the
// scroll view and its snapper), as if the drag had started there.
template <class H, class F>
void Forward(ScrollView* scroll, F&& fn) {
    if (scroll) ExecuteEvents::Execute<H>(scroll->node(), fn);
}

RectTransform* RectOf(SceneNode* n) {
    return n ? dynamic_cast<RectTransform*>(&n->transform()) : nullptr;
}

}  // namespace

int ComposerInstrument::SlotNumber(const std::string& name) {
    const auto space = name.rfind(' ');
    if (space == std::string::npos || space + 1 >= name.size()) return -1;
    const char* digits = name.c_str() + space + 1;
    char* end = nullptr;
    const long n = std::strtol(digits, &end, 10);
    // The whole rest of the name must be a number from 1 to 999: "Slot 3" gives 3, while "Slot
    // 3a", "Slot 0" and "Slot 1000" give -1.
    return end != digits && *end == 0 && n > 0 && n < 1000 ? int(n) : -1;
}

CanvasGroup* ComposerInstrument::GetOrAddCanvasGroup(SceneNode* obj) {
    if (!obj) return nullptr;
    if (auto* group = obj->GetComponent<CanvasGroup>()) return group;
    return obj->AddComponent<CanvasGroup>();
}

// The background keeps its order on a canvas of its own that doesn't override sorting, so it
// still draws in hierarchy order with the tile.
int ComposerInstrument::BackgroundOrder(SceneNode* background) {
    Canvas* c = background ? background->GetComponent<Canvas>() : nullptr;
    return c ? c->sortingOrder : 0;
}

void ComposerInstrument::SetBackgroundOrder(SceneNode* background, int order) {
    if (!background) return;
    Canvas* c = background->GetComponent<Canvas>();
    if (!c) c = background->AddComponent<Canvas>();
    c->overrideSorting = false;
    c->sortingOrder = order;
}

void ComposerInstrument::Awake() {
    composerManager = SceneNode::FindObjectOfType<ComposerManager>();
    canvas = node()->parent() ? node()->parent()->GetComponentInParent<Canvas>(true) : nullptr;
    parentScrollRect = GetComponentInParent<ScrollView>(true);
    backgroundImage = node()->FindChild(BackgroundName);
}

void ComposerInstrument::SetOrders(SceneNode* tile, int background, int character) {
    auto* instrument = tile ? tile->GetComponent<ComposerInstrument>() : nullptr;
    if (!instrument) return;
    SetBackgroundOrder(instrument->backgroundImage.Get(), background);
    if (Puppet* p = instrument->puppet.Get()) p->meshRenderer().sortingOrder = character;
}

void ComposerInstrument::OnPointerDown(PointerEventData&) {
    isDragging = false;
    isScrolling = false;
}

void ComposerInstrument::OnBeginDrag(PointerEventData& e) {
    // The larger part of the first movement decides: (3, -8) scrolls, while (5, 5) lifts the tile
    // because a tie is no scroll. A placed tile skips this test, so it can be pulled out of its
    // slot in any direction.
    if (!isClonedInstance && std::abs(e.delta.y) > std::abs(e.delta.x)) {
        isScrolling = true;
        Forward<BeginDragHandler>(parentScrollRect.Get(), [&](BeginDragHandler& h) { h.OnBeginDrag(e); });
        return;
    }
    Canvas* root = canvas.Get();
    if (!root) return;
    isDragging = true;
    SceneNode* moving = nullptr;
    if (isClonedInstance) {
        moving = node();
        // Leaving the slot empties it, and ComposerManager::Update silences a slot without
        // children, so the loop is quiet while its tile is in the air.
        moving->SetParent(root->node(), true);
    } else {
        moving = Instantiate(*node(), transform().position(), 0, root->node());
        // The mark lets the copy be moved itself next time, instead of being copied again, and
        // lets it answer taps.
        if (auto* copy = moving->GetComponent<ComposerInstrument>()) copy->isClonedInstance = true;
    }
    activeObject = moving;
    moving->transform().SetLocalScale({1, 1, 1});
    moving->SetAsLastSibling();
    SetOrders(moving, MovingBackgroundOrder, MovingCharacterOrder);
    // The moving node lies under the finger, so it must let raycasts through for the release to
    // hit the slot beneath it. OnPointerUp turns them back on, or the placed tile could not be
    // pressed again.
    GetOrAddCanvasGroup(moving)->blocksRaycasts = false;
}

void ComposerInstrument::OnDrag(PointerEventData& e) {
    if (isScrolling) {
        Forward<DragHandler>(parentScrollRect.Get(), [&](DragHandler& h) { h.OnDrag(e); });
        return;
    }
    RectTransform* rt = RectOf(activeObject.Get());
    Canvas* root = canvas.Get();
    if (!rt || !root) return;
    // The pointer's movement is divided by the canvas scale so that the tile keeps up with the
    // finger: at scale 2, a movement of 10 becomes 5 canvas units. A scale of 0 or less counts as
    // 1, which avoids a division by zero.
    const float scale = root->scaleFactor() > 0 ? root->scaleFactor() : 1;
    rt->SetAnchoredPosition(rt->anchoredPosition() + e.delta / scale);
}

void ComposerInstrument::OnPointerUp(PointerEventData& e) {
    if (isScrolling) {
        // The scroll view was given the start of this drag, so it must also get the end. Returning
        // here keeps a scroll from being taken for a tap.
        Forward<EndDragHandler>(parentScrollRect.Get(), [&](EndDragHandler& h) { h.OnEndDrag(e); });
        isScrolling = false;
        return;
    }
    SceneNode* moving = activeObject.Get();
    if (isDragging && moving) {
        Log::Info("Pointer Up on ComposerInstrument");
        GetOrAddCanvasGroup(moving)->blocksRaycasts = true;
        SceneNode* hit = e.pointerCurrentRaycast.gameObject();
        if (hit) Log::Info("Hit Object: " + hit->name());
        // The hit may be something inside the slot, such as the tile already sitting there, so the
        // search climbs the parents until it meets the tag or runs out of nodes.
        SceneNode* slot = hit;
        while (slot && !slot->CompareTag(SlotTag)) slot = slot->parent();
        if (slot) {
            Log::Info("Dropping onto Droppable: " + slot->name());
            auto* placed = moving->GetComponent<ComposerInstrument>();
            PlaceInSlot(slot);
            const int number = SlotNumber(slot->name());
            if (placed) {
                // A slot name without a valid number stores -1: the tile still sits there, but no
                // loop starts, taps do nothing and OnDestroy leaves the sources alone.
                placed->currentIndex = number;
                if (Puppet* p = placed->puppet.Get(); p && p->animationState())
                    p->animationState()->SetAnimation(0, animationNames[0], true);
            }
            if (ComposerManager* manager = composerManager.Get(); manager && number > 0)
                manager->PlaceObject(number - 1, instrumentClips[0]);
            SetOrders(moving, RestingBackgroundOrder, RestingCharacterOrder);
        } else {
            Log::Info("Dropped in wild, destroying if cloned.");
            // OnBeginDrag stores either a fresh copy or a placed tile in activeObject, so the
            // panel's original survives. A placed tile still carries its slot number, and its
            // OnDestroy mutes that slot.
            Destroy(moving);
        }
        activeObject = nullptr;
        isDragging = false;
        return;
    }
    isDragging = false;
    if (isClonedInstance && currentIndex != -1) Toggle();
}

// Makes the moving tile the slot's one occupant and centres it. The sizes and offsets come from
// the pressed tile but are applied to the placed one. Without a puppet the background scale stays
// as it was too.
void ComposerInstrument::PlaceInSlot(SceneNode* slot) {
    SceneNode* moving = activeObject.Get();
    for (SceneNode* child : slot->children())
        if (child != moving) Destroy(child);
    moving->SetParent(slot, false);
    if (RectTransform* rt = RectOf(moving)) {
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetAnchoredPosition({0, 0});
    }
    moving->transform().SetLocalScale({1, 1, 1});
    auto* placed = moving->GetComponent<ComposerInstrument>();
    Puppet* character = placed ? placed->puppet.Get() : nullptr;
    if (!character) return;
    character->transform().SetLocalScale(scaleFactor);
    character->transform().SetLocalPosition(position);
    if (SceneNode* bg = placed->backgroundImage.Get()) bg->transform().SetLocalScale(placedBackgroundScale);
}

// Flips audioState between 0 and 1 and uses it to pick both the loop and the dance, so the two
// stay paired. If a clip or an animation name is missing, nothing changes, the state included.
void ComposerInstrument::Toggle() {
    Puppet* character = puppet.Get();
    if (!character || !instrumentClips[0] || !instrumentClips[1] || animationNames[0].empty() ||
        animationNames[1].empty())
        return;
    audioState = 1 - audioState;
    if (ComposerManager* manager = composerManager.Get())
        manager->JustSwapClip(currentIndex - 1, instrumentClips[size_t(audioState)]);
    if (character->animationState())
        character->animationState()->SetAnimation(0, animationNames[size_t(audioState)], true);
}

void ComposerInstrument::Update() {
    SceneNode* bg = backgroundImage.Get();
    Puppet* character = puppet.Get();
    // orderedUp remembers what was last applied, so the orders are written once per change and not
    // on each frame. This acts on the pressed tile; OnBeginDrag and OnPointerUp set the moving
    // node's orders directly, since that may be a copy.
    if (isDragging && !orderedUp) {
        Log::Info("Ordering Up");
        if (bg) {
            Log::Info("bgSpriteRenderer.sortingOrder before: " + std::to_string(BackgroundOrder(bg)));
            SetBackgroundOrder(bg, MovingBackgroundOrder);
            Log::Info("Background sorting order set to 3");
        }
        if (character) {
            Log::Info("meshRenderer.sortingOrder before: " +
                      std::to_string(character->meshRenderer().sortingOrder));
            character->meshRenderer().sortingOrder = MovingCharacterOrder;
            Log::Info("Puppet sorting order set to 4");
        }
        orderedUp = true;
    } else if (!isDragging && orderedUp) {
        Log::Info("Ordering Down");
        SetBackgroundOrder(bg, RestingBackgroundOrder);
        if (character) character->meshRenderer().sortingOrder = RestingCharacterOrder;
        orderedUp = false;
    }
}

void ComposerInstrument::OnDestroy() {
    // Tiles that hold no numbered slot, such as panel originals, have nothing to mute.
    if (currentIndex == -1) return;
    if (auto* manager = SceneNode::FindObjectOfType<ComposerManager>()) manager->MuteVolume(currentIndex - 1);
}

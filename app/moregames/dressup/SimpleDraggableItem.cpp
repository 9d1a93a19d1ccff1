/*
 * Handles a drag for two kinds of item with the same three handlers. A palette item stays where it
 * is and steers a copy through its clone handle, while a copy, or an item with createCloneOnDrag
 * off, moves itself. OnBeginDrag, OnDrag and OnEndDrag choose the path with the same test,
 * !isClone && createCloneOnDrag, so these flags must not change during a drag. OnEndDrag passes
 * the dragged item to TryDropOnZone, and a miss destroys a copy or sends an ordinary item back to
 * its start.
 */
#include "app/moregames/dressup/SimpleDraggableItem.h"

#include <vector>

#include "app/moregames/dressup/DressupManager.h"
#include "app/moregames/dressup/SimpleDropZone.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

using namespace pb;

void SimpleDraggableItem::Awake() {
    Canvas* found = nullptr;
    if (SceneNode* main = SceneNode::FindWithTag("MainCanvas")) found = main->GetComponent<Canvas>();
    if (!found) found = SceneNode::FindObjectOfType<Canvas>();
    canvas = found;
    auto* group = GetComponent<CanvasGroup>();
    // SetBlocksRaycasts and the fade in OnBeginDrag work through this group, so one is added when
    // the node has none.
    canvasGroup = group ? group : node()->AddComponent<CanvasGroup>();
    Log::Info(Format("Item initialized - Canvas: {0}, IsClone: {1}", found != nullptr, isClone));
}

std::string SimpleDraggableItem::Flags() const {
    return Format("IsClone: {0}, CanDrag: {1}", isClone, canDrag);
}

void SimpleDraggableItem::OnPointerDown(PointerEventData&) {
    Log::Info("OnPointerDown - " + Flags());
    canDrag = true;
}

void SimpleDraggableItem::SetBlocksRaycasts(bool on) {
    if (CanvasGroup* g = canvasGroup.Get()) g->blocksRaycasts = on;
}

void SimpleDraggableItem::OnBeginDrag(PointerEventData&) {
    Log::Info("Begin drag - " + Flags());
    if (!canDrag) return;
    // Saved before the item moves under the canvas, because OnEndDrag needs both values to put
    // back an item that missed.
    startPosition = transform().position();
    startParent = node()->parent();
    SceneNode* canvasNode = canvas ? canvas->node() : nullptr;
    if (!isClone && createCloneOnDrag) {
        SceneNode* copy = Instantiate(*node(), canvasNode, false);
        copy->transform().SetPosition(transform().position());
        copy->transform().SetRotation(transform().rotation());
        // Marks the copy so that its own later drags move it directly and never produce another
        // copy.
        if (auto* item = copy->GetComponent<SimpleDraggableItem>()) {
            item->isClone = true;
            item->createCloneOnDrag = false;
            item->canvas = canvas;
            item->canDrag = false;
        }
        clone = copy;
        return;
    }
    if (canvasNode) node()->SetParent(canvasNode, true);
    SetBlocksRaycasts(false);
    if (isClone)
        if (CanvasGroup* g = canvasGroup.Get()) g->alpha = 0.8f;
}

void SimpleDraggableItem::MoveToPointer(SceneNode* target, Vec2 screen) const {
    Canvas* c = canvas.Get();
    if (!c || !target) return;
    target->transform().SetPosition(c->ScreenToWorld(screen));
}

void SimpleDraggableItem::OnDrag(PointerEventData& e) {
    Log::Info("OnDrag - " + Flags());
    // The drag events keep coming to the palette item that was grabbed, so it passes the pointer
    // position on to its copy.
    if (!isClone && createCloneOnDrag) {
        if (SceneNode* copy = clone.Get(); copy && copy->GetComponent<SimpleDraggableItem>())
            MoveToPointer(copy, e.position);
        return;
    }
    if (canDrag) MoveToPointer(node(), e.position);
}

// True means that a zone was found, not that it kept the item: HandleDrop may already have
// destroyed it, so the caller must leave the item alone. Hits without a zone are skipped, so the
// dragged item itself may be among them, and the first zone in the list ends the search.
bool SimpleDraggableItem::TryDropOnZone(SimpleDraggableItem* item, Vec2 screen) const {
    std::vector<RaycastResult> hits;
    EventSystem::Current().RaycastAll(screen, hits);
    for (const RaycastResult& hit : hits) {
        SceneNode* n = hit.gameObject();
        SimpleDropZone* zone = n ? n->GetComponent<SimpleDropZone>() : nullptr;
        if (!zone) continue;
        Log::Info("Found drop zone: " + n->name());
        if (DressupManager* manager = SceneNode::FindObjectOfType<DressupManager>())
            manager->PlayHappyAnimation();
        zone->HandleDrop(item);
        return true;
    }
    return false;
}

void SimpleDraggableItem::OnEndDrag(PointerEventData& e) {
    Log::Info("End drag - " + Flags());
    if (!isClone && createCloneOnDrag) {
        if (SceneNode* copy = clone.Get()) {
            auto* item = copy->GetComponent<SimpleDraggableItem>();
            if (!item || !TryDropOnZone(item, e.position)) {
                if (DressupManager* manager = SceneNode::FindObjectOfType<DressupManager>())
                    manager->PlayWrongAnimation();
                Destroy(copy);
            }
            // The copy now belongs to a zone or is being destroyed, so the palette item lets go of
            // it.
            clone = {};
        }
        SetBlocksRaycasts(true);
        canDrag = true;
        return;
    }
    // A drag that OnBeginDrag refused saved no start position or parent, so there is nothing to
    // drop or restore.
    if (canDrag) {
        SetBlocksRaycasts(true);
        if (!TryDropOnZone(this, e.position)) {
            if (isClone) {
                if (DressupManager* manager = SceneNode::FindObjectOfType<DressupManager>())
                    manager->PlayWrongAnimation();
                Destroy(node());
            } else {
                // The parent comes first and the position second, so the saved position holds
                // whatever the change of parent does.
                node()->SetParent(startParent.Get(), true);
                transform().SetPosition(startPosition);
            }
        }
    }
    canDrag = true;
}

/*
 * Turns a drag into a right, wrong or missed drop. SetupDraggable must run first, as it supplies
 * the boxes, the colour and the game. OnBeginDrag stores the way back, OnDrag follows the pointer,
 * and OnEndDrag looks for the box under it, then snaps the fruit there or returns it. Once
 * isPlaced is set, the three handlers ignore the fruit.
 */
#include "app/moregames/colormatch/FruitDraggable.h"

#include "app/moregames/colormatch/BasicFruitGame.h"
#include "app/props/RigAnimationHandler.h"
#include "engine/anim/Puppet.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneNode.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

using namespace pb;

void FruitDraggable::SetupDraggable(RectTransform* yellow, RectTransform* red, RectTransform* purple,
                                    const std::string& color, BasicFruitGame* game) {
    yellowBox = yellow;
    redBox = red;
    purpleBox = purple;
    fruitColor = color;
    gameManager = game;
    rectTransform = dynamic_cast<RectTransform*>(&transform());
    canvas = node()->GetComponentInParent<Canvas>(true);
    auto* group = GetComponent<CanvasGroup>();
    canvasGroup = group ? group : node()->AddComponent<CanvasGroup>();
}

void FruitDraggable::OnBeginDrag(PointerEventData&) {
    if (isPlaced) return;
    startPosition = transform().position();
    if (CanvasGroup* g = canvasGroup.Get()) {
        g->alpha = 0.6f;
        // While dragged, the fruit lets raycasts through to what lies under the pointer. OnEndDrag
        // turns this back on; otherwise the fruit could not be picked up again.
        g->blocksRaycasts = false;
    }
}

void FruitDraggable::OnDrag(PointerEventData& e) {
    if (isPlaced) return;
    Canvas* c = canvas.Get();
    // Without a canvas the screen position is used directly as the world position, with z = 0.
    transform().SetPosition(c ? c->ScreenToWorld(e.position) : Vec3{e.position.x, e.position.y, 0});
}

void FruitDraggable::OnEndDrag(PointerEventData& e) {
    if (isPlaced) return;
    auto* handler = SceneNode::FindObjectOfType<RigAnimationHandler>();
    // The game found in the scene supplies the box puppets and the cheering; counting and the
    // wrong sound go through gameManager, the game that set up this fruit.
    auto* game = SceneNode::FindObjectOfType<BasicFruitGame>();
    if (CanvasGroup* g = canvasGroup.Get()) {
        g->alpha = 1;
        g->blocksRaycasts = true;
    }
    struct Box {
        RectTransform* rect;
        const char* accepts;
        const char* colour;  // in the box's animation names
        Handle<Puppet> animation;
    };
    // The red box accepts "red", but its animations are named after orange: a right drop there
    // plays "win orange", then "rest orange".
    const Box boxes[] = {
        {yellowBox.Get(), "yellow", "yellow", game ? game->yellowBoxAnimation : nullptr},
        {redBox.Get(), "red", "orange", game ? game->redBoxAnimation : nullptr},
        {purpleBox.Get(), "purple", "purple", game ? game->purpleBoxAnimation : nullptr},
    };
    const Box* target = nullptr;
    // The pointer position decides, not the fruit's outline. If boxes overlap, the first in the
    // order yellow, red, purple wins.
    for (const Box& b : boxes)
        if (b.rect && RectTransformUtility::RectangleContainsScreenPoint(*b.rect, e.position)) {
            target = &b;
            break;
        }
    if (!target) {
        transform().SetPosition(startPosition);
        return;
    }
    const bool right = fruitColor == target->accepts;
    if (Puppet* box = target->animation.Get(); box && handler) {
        const std::string colour = target->colour;
        handler->PlayAnimationThenNextAnimation(box, (right ? "win " : "lose ") + colour, "rest " + colour);
    }
    if (right) {
        Log::Info("Success");
        transform().SetPosition(target->rect->position());
        // Set before the game is told, because the fruit lives on for a moment until its delayed
        // destruction and must not be dragged or counted again.
        isPlaced = true;
        if (game) game->Cheer(handler, "happy1", "happy2");
        if (BasicFruitGame* own = gameManager.Get()) own->OnFruitPlacedCorrectly(node());
    } else {
        Log::Info("Wrong box");
        transform().SetPosition(startPosition);
        if (game) game->Cheer(handler, "wrong1", "wrong2");
        if (BasicFruitGame* own = gameManager.Get()) own->PlaySound(false);
    }
}

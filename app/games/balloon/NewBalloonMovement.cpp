/*
 * Turns a touch into a clamped target and moves the figure towards it frame by frame. The target
 * outlives the touch, so the glide goes on after the finger lifts, until isMoving is cleared.
 */
#include "app/games/balloon/NewBalloonMovement.h"

#include "app/games/ArcadeView.h"
#include "engine/core/Mathf.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/Time.h"

using namespace pb;

void NewBalloonMovement::Start() {
    spriteRenderer = GetComponent<SpriteRenderer>();
    screenBounds = ArcadeView::HalfSize();
}

void NewBalloonMovement::Update() {
    Vec2 screen;
    if (ArcadeView::FirstTouchBeganOrMoved(screen)) {
        Vec2 p = ArcadeView::ToWorld(screen);
        Vec2 e;
        if (SpriteRenderer* s = spriteRenderer.Get()) e = s->bounds().size() * 0.5f;
        p.x = Mathf::Clamp(p.x, e.x - screenBounds.x, screenBounds.x - e.x);
        p.y = Mathf::Clamp(p.y, e.y - screenBounds.y, screenBounds.y - e.y);
        targetPosition = {p.x, p.y, 0};
        isMoving = true;
    }
    if (!isMoving) return;
    Vec3 at = transform().position();
    const float distance = (targetPosition - at).Magnitude();
    // The step shrinks with the distance: at speed 1 and a 0.02 s frame, 5 units left give a step
    // of 0.1, and 1 unit gives 0.02.
    transform().SetPosition(Mathf::MoveTowards(at, targetPosition, moveSpeed * Time::deltaTime() * distance));
    // Steps in proportion to the distance only creep closer, so a small tolerance ends the glide.
    if ((targetPosition - transform().position()).Magnitude() < 0.001f) isMoving = false;
}

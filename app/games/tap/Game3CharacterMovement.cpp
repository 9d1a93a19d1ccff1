/*
 * A touch sets a target x and the speed needed to reach it in a fixed time; later frames walk at
 * that speed until the figure arrives, even after the finger lifts.
 */
#include "app/games/tap/Game3CharacterMovement.h"

#include <algorithm>
#include <cmath>

#include "app/games/ArcadeView.h"
#include "engine/core/Mathf.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/Time.h"

using namespace pb;

void Game3CharacterMovement::Start() {
    spriteRenderer = GetComponent<SpriteRenderer>();
    screenBounds = ArcadeView::HalfSize();
    targetPosition = transform().position();
}

void Game3CharacterMovement::Update() {
    Vec2 screen;
    if (ArcadeView::FirstTouchBeganOrMoved(screen)) {
        const float e = spriteRenderer ? spriteRenderer->bounds().width * 0.5f : 0;
        const float x = Mathf::Clamp(ArcadeView::ToWorld(screen).x, e - screenBounds.x, screenBounds.x - e);
        const Vec3 at = transform().position();
        targetPosition = {x, at.y, 0};
        isMoving = true;
        // A walk of 3 units in 1.5 s gives a speed of 2. A dragging finger works it out again from
        // the current place, so the time restarts. The lower limit keeps a zero duration from
        // dividing by zero.
        currentMoveSpeed = std::abs(x - at.x) / std::max(moveToTargetDuration, 0.01f);
    }
    if (!isMoving) return;
    Vec3 at = transform().position();
    at.x = Mathf::MoveTowards(at.x, targetPosition.x, currentMoveSpeed * Time::deltaTime());
    transform().SetPosition(at);
    if (std::abs(at.x - targetPosition.x) < 0.001f) isMoving = false;
}

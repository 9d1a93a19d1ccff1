/*
 * Reads the touch or mouse each frame, turns it into a clamped target and lets a spring carry the
 * figure there. The target and the spring's velocity are kept between frames, so the movement
 * continues when the input stops.
 */
#include "app/games/sidescroller/SideScrollingPlayerMovement.h"

#include "app/games/ArcadeView.h"
#include "engine/core/Mathf.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/Time.h"

using namespace pb;

void SideScrollingPlayerMovement::Start() {
    SpriteRenderer* sprite = GetComponent<SpriteRenderer>();
    // The sprite may sit on a child node instead of the figure itself.
    spriteRenderer = sprite ? sprite : GetComponentInChildren<SpriteRenderer>();
    screenBounds = ArcadeView::HalfSize();
    targetPosition = transform().position().xy();
}

void SideScrollingPlayerMovement::Update() {
    // The first touch, else the held primary mouse button as a moving finger.
    bool input = false;
    Vec2 screen;
    TouchPhase phase = TouchPhase::Stationary;
    if (Input::touchCount() > 0) {
        Touch t = Input::GetTouch(0);
        input = true;
        screen = t.position;
        phase = t.phase;
    } else if (Input::GetMouseButton(0)) {
        input = true;
        screen = Input::mousePosition();
        // A held button has no phase of its own; as Moved it sets the target anew every frame,
        // while a touch that rests keeps the earlier target.
        phase = TouchPhase::Moved;
    }
    if (input && (phase == TouchPhase::Began || phase == TouchPhase::Moved)) {
        Vec2 p = ArcadeView::ToWorld(screen);
        Vec2 h{0.5f, 0.5f};
        if (SpriteRenderer* s = spriteRenderer.Get()) h = s->bounds().size() * 0.5f;
        // With a half width of 8, a half sprite of 0.5 and an offset of 0.5, the target's x stays
        // between -7 and 7.
        const Vec2 limit{screenBounds.x - h.x - boundsOffsetX, screenBounds.y - h.y - boundsOffsetY};
        targetPosition = {Mathf::Clamp(p.x, -limit.x, limit.x), Mathf::Clamp(p.y, -limit.y, limit.y)};
        isMoving = true;
    }
    if (!isMoving) return;
    // The velocity is a field because the spring carries on from the speed of the frame before;
    // resetting it would make the figure jerk.
    Vec2 at = Mathf::SmoothDamp(transform().position().xy(), targetPosition, velocity, smoothTime, moveSpeed,
                                Time::deltaTime());
    transform().SetPosition({at.x, at.y, 0});
    if (Vec2::Distance(at, targetPosition) < 0.01f) isMoving = false;
}

/*
 * Measures the view and the sprite once, then moves the object each frame until it is out of sight
 * and destroys its node.
 */
#include "app/games/sidescroller/SideScrollingObjectMovement.h"

#include "app/games/ArcadeView.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/Time.h"

using namespace pb;

void SideScrollingObjectMovement::Start() {
    screenBounds = ArcadeView::TopRight();
    const SpriteRenderer* sprite = GetComponent<SpriteRenderer>();
    objectWidth = sprite ? sprite->bounds().width * 0.5f : 0.5f;
}

void SideScrollingObjectMovement::Update() {
    // Along its own left direction (the object may be turned).
    Vec2 left = transform().TransformVector({-1, 0});
    // The transformed vector carries the object's scale, so it is brought to length 1 to keep
    // speed in world units; a zero scale is left undivided.
    if (float m = left.Magnitude(); m > 0) left = left * (1 / m);
    transform().Translate(Vec3{left.x, left.y, 0} * (speed * Time::deltaTime()));
    // With the right edge at 8 and a half width of 0.5, the object goes once x is below -8.5.
    if (transform().position().x < -screenBounds.x - objectWidth) Destroy(node());
}

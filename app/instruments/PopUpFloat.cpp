/*
 * Moves and fades a node by adding up its age each frame and computing height and opacity from
 * that age alone.
 */
#include "app/instruments/PopUpFloat.h"

#include <algorithm>

#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

using namespace pb;

namespace {
float LifeFraction(float age, float lifetime) {
    // A lifetime of zero or less counts as already over, which also avoids the division.
    return lifetime > 0 ? std::clamp(age / lifetime, 0.0f, 1.0f) : 1.0f;
}
}  // namespace

float PopUpFloat::RiseAt(float age) const {
    float f = LifeFraction(age, lifetime);
    // Halfway through the life, 160 * (1 - 0.25) = 120 units are already covered.
    return riseDistance * (1 - (1 - f) * (1 - f));  // quick at first, settling gently
}

float PopUpFloat::AlphaAt(float age) const {
    float f = LifeFraction(age, lifetime);
    // The cap keeps the divisor below above zero and leaves room to reach clear even with a hold
    // of 1.
    float hold = std::clamp(holdFraction, 0.0f, 0.99f);
    if (f <= hold) return 1;
    float t = (f - hold) / (1 - hold);
    // Smooth fade: with the defaults, age 1.35 gives f = 0.675, t = 0.5 and opacity 0.5.
    return 1 - t * t * (3 - 2 * t);
}

void PopUpFloat::Awake() {
    auto* group = node()->GetComponent<CanvasGroup>();
    if (!group) group = node()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;  // never in the way of the keys below
    group->alpha = AlphaAt(age_);
}

void PopUpFloat::Update() {
    age_ += Time::deltaTime();
    float rise = RiseAt(age_);
    Vec3 p = transform().localPosition();
    p.y += rise - risen_;  // by steps, so whatever else moves it still counts
    risen_ = rise;
    transform().SetLocalPosition(p);
    if (auto* group = node()->GetComponent<CanvasGroup>()) group->alpha = AlphaAt(age_);
}

/*
 * Drives one bar's height towards random targets; without a RectTransform, Update does nothing.
 */
#include "app/composer/EqualizerBar.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"

using namespace pb;

void EqualizerBar::Start() {
    rect_ = dynamic_cast<RectTransform*>(&transform());
    targetHeight_ = 0;
}

void EqualizerBar::Update() {
    RectTransform* rect = rect_.Get();
    if (!rect) return;
    const float dt = Time::deltaTime();
    timer_ += dt;
    if (timer_ >= changeInterval) {
        targetHeight_ = Random::Range(0.0f, maxHeight);
        timer_ = 0;
    }
    Vec2 size = rect->sizeDelta();
    // At speed 10, a 0.02 second frame covers a fifth of the gap. The clamp keeps long frames from
    // overshooting.
    size.y += (targetHeight_ - size.y) * std::clamp(dt * speed, 0.0f, 1.0f);
    rect->SetSizeDelta(size);
}

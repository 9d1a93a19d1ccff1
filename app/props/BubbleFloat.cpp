#include "app/props/BubbleFloat.h"

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace pb;

void BubbleFloat::Start() {
    startPosition = transform().position();
    noiseOffsetX = Random::Range(0.0f, 100.0f);
    noiseOffsetY = Random::Range(0.0f, 100.0f);
    noiseOffsetZ = Random::Range(0.0f, 100.0f);
}

void BubbleFloat::Update() {
    const float t = Time::time() * movementSpeed;
    auto wave = [t](float offset) { return 2 * Mathf::PerlinNoise(t + offset, 0) - 1; };
    transform().SetPosition(startPosition + Vec3{wave(noiseOffsetX) * movementRadius,
                                                 wave(noiseOffsetY) * verticalStrength * movementRadius,
                                                 wave(noiseOffsetZ) * movementRadius});
}

/*
 * Shifts its node by speed times frame time, whatever the frame rate.
 */
#include "app/games/tap/MoveToRight.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void MoveToRight::Update() {
    transform().Translate({speed * pb::Time::deltaTime(), 0, 0});
}

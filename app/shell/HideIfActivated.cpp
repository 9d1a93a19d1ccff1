/*
 * Asks in Awake, so saved unlocks count only if already loaded.
 */
#include "app/shell/HideIfActivated.h"

#include "app/shell/SceneNavigator.h"
#include "engine/core/SceneNode.h"

void HideIfActivated::Awake() {
    if (SceneNavigator::IsSceneUnlocked(sceneName)) node()->SetActive(false);
}

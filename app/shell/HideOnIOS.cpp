/*
 * Switches the node off on iOS; elsewhere its state stays untouched.
 */
#include "app/shell/HideOnIOS.h"

#include "engine/core/SceneNode.h"
#include "engine/platform/Platform.h"

void HideOnIOS::Awake() {
    if (pb::Platform::Get().isIOS()) node()->SetActive(false);
}

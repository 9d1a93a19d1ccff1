/*
 * Switches the node off on Android; elsewhere its state stays untouched.
 */
#include "app/shell/HideOnAndroid.h"

#include "engine/core/SceneNode.h"
#include "engine/platform/Platform.h"

void HideOnAndroid::Awake() {
    if (pb::Platform::Get().isAndroid()) node()->SetActive(false);
}

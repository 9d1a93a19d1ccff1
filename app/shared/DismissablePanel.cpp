#include "app/shared/DismissablePanel.h"

#include "engine/core/SceneNode.h"

void DismissablePanel::Dismiss() {
    pb::Destroy(node());
}

/*
 * Reorders on press alone; nothing here restores the order on release.
 */
#include "app/composer/SliderZOrder.h"

#include "engine/core/SceneNode.h"

void SliderZOrder::OnPointerDown(pb::PointerEventData&) {
    node()->SetAsLastSibling();
}

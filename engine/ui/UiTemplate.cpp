/*
 * Copies a template under a parent, placing it by whether its transform is a RectTransform.
 */
#include "engine/ui/UiTemplate.h"

#include "engine/core/SceneNode.h"
#include "engine/ui/RectTransform.h"

namespace pb {

SceneNode* UiTemplate::InstantiateAtOrigin(const SceneNode& templ, SceneNode* parent) {
    if (!dynamic_cast<const RectTransform*>(&templ.transform()))
        return Instantiate(templ, {0, 0, 0}, 0, parent);
    SceneNode* copy = Instantiate(templ, parent, false);
    Vec3 p = copy->transform().localPosition();
    // Only depth and rotation are reset: a copy that arrives at (5, 7, 3) ends at (5, 7, 0).
    copy->transform().SetLocalPosition({p.x, p.y, 0});
    copy->transform().SetLocalRotation(0);
    return copy;
}

}  // namespace pb

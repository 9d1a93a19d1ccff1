#include "app/shared/ScreenCenter.h"

#include "engine/core/Camera.h"
#include "engine/core/SceneNode.h"

using namespace pb;

Vec2 ScreenCenter(const SceneNode& node) {
    Rect r;
    if (node.transform().ScreenRect(r)) return r.center();
    Vec3 world = node.transform().position();
    if (Camera* cam = Camera::main()) return cam->WorldToScreenPoint(world).xy();
    return Camera::WorldToScreen(world).xy();
}

#include "engine/ui/Canvas.h"

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace pb {

RectTransform& Canvas::rectTransform() const {
    return node()->UseTransform<RectTransform>();
}

bool Canvas::isRootCanvas() const {
    SceneNode* p = node()->parent();
    return !p || !p->GetComponentInParent<Canvas>(true);
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    // Climbs to the top without stopping at the first canvas, so the outermost one wins.
    for (SceneNode* p = node()->parent(); p; p = p->parent())
        if (auto* up = p->GetComponent<Canvas>()) c = up;
    return const_cast<Canvas*>(c);
}

float Canvas::scaleFactor() const {
    Canvas* root = rootCanvas();
    Vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    if (auto* s = root->GetComponent<CanvasScaler>()) return s->ComputeScaleFactor(screen);
    return CanvasScaler::ReferenceScale(screen, {kReferenceWidth, kReferenceHeight}, 0.5f);
}

int Canvas::effectiveSortingOrder() const {
    // Past this check a parent and a canvas above it both exist, so the chained call has something
    // to follow, and the recursion ends at the root at the latest.
    if (overrideSorting || isRootCanvas()) return sortingOrder;
    return node()->parent()->GetComponentInParent<Canvas>(true)->effectiveSortingOrder();
}

bool Canvas::isCameraSpace() const {
    for (const SceneNode* n = node(); n; n = n->parent())
        if (auto* c = n->GetComponent<Canvas>(); c && c->renderMode == RenderMode::CameraSpace) return true;
    return false;
}

Vec2 Canvas::WorldToScreen(Vec3 world) const {
    return isCameraSpace() ? Camera::WorldToScreen(world).xy() : world.xy();
}

Vec3 Canvas::ScreenToWorld(Vec2 screen) const {
    return isCameraSpace() ? Camera::ScreenToWorld({screen.x, screen.y, 0}) : Vec3{screen.x, screen.y, 0};
}

bool Canvas::UpdateRootRect() {
    bool camera = renderMode == RenderMode::CameraSpace;
    if (!camera && !isRootCanvas()) return false;
    RectTransform& rt = rectTransform();
    float s = scaleFactor();
    Vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    Vec2 size = screen / s;
    Vec3 centre{screen.x / 2, screen.y / 2, rt.position().z};
    float scale = s;
    if (camera) {
        // The screen's rectangle as the camera sees it, in world units.
        Affine2D toScreen = Camera::WorldToScreenMatrix();
        Vec2 c = toScreen.Inverse().Apply(screen / 2);
        centre = {c.x, c.y, rt.position().z};
        scale = s / toScreen.d;
    }
    bool changed = false;
    if (rt.isWorldRoot() != camera) rt.SetWorldRoot(camera), changed = true;
    if (rt.anchorMin() != Vec2::Zero() || rt.anchorMax() != Vec2::Zero())
        rt.SetAnchors({}, {}), changed = true;
    if (rt.pivot() != Vec2{0.5f, 0.5f}) rt.SetPivot({0.5f, 0.5f}), changed = true;
    if (rt.sizeDelta() != size) rt.SetSizeDelta(size), changed = true;
    if (rt.localScale() != Vec3{scale, scale, 1}) rt.SetLocalScale({scale, scale, 1}), changed = true;
    if (rt.localRotation() != 0) rt.SetLocalRotation(0), changed = true;
    if (rt.position() != centre) rt.SetPosition(centre), changed = true;
    return changed;
}

void Canvas::ForceUpdateCanvases() {
    if (Engine* e = Engine::CurrentOrNull()) UiSystem::Install(*e).UpdateCanvases();
}

void Canvas::Awake() {
    UiSystem::Install(Engine::Current());
    rectTransform();
    UpdateRootRect();
}

void Canvas::OnEnable() {
    UiSystem::Install(Engine::Current()).Register(this);
}
void Canvas::OnDisable() {
    UiSystem::Install(Engine::Current()).Unregister(this);
}

}  // namespace pb

// What the arcade games read from the camera and the pointer: the view's half size, the world
// point of the screen's top-right corner, the first touch when it began or moved, and the
// screen kept awake while a game is on.
#pragma once

#include "engine/core/Camera.h"
#include "engine/core/Input.h"
#include "engine/core/KeepScreenAwake.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace ArcadeView {

// Half the width and half the height of the main camera's view (orthographic size x aspect,
// orthographic size); the default view when the scene has no camera.
inline pb::Vec2 HalfSize() {
    pb::Camera* camera = pb::Camera::main();
    const float size = camera ? camera->orthographicSize : 5.0f;
    const float aspect =
        pb::Screen::height() > 0 ? float(pb::Screen::width()) / float(pb::Screen::height()) : 16.0f / 9;
    return {size * aspect, size};
}

// The world point of the screen's top-right corner.
inline pb::Vec2 TopRight() {
    return pb::Camera::ScreenToWorld({float(pb::Screen::width()), float(pb::Screen::height()), 0}).xy();
}

// The world point under a screen point.
inline pb::Vec2 ToWorld(pb::Vec2 screen) {
    return pb::Camera::ScreenToWorld({screen.x, screen.y, 0}).xy();
}

// The first touch's screen position, when there is one and it has just begun or moved.
inline bool FirstTouchBeganOrMoved(pb::Vec2& screen) {
    if (pb::Input::touchCount() == 0) return false;
    pb::Touch t = pb::Input::GetTouch(0);
    if (t.phase != pb::TouchPhase::Began && t.phase != pb::TouchPhase::Moved) return false;
    screen = t.position;
    return true;
}

// Keeps the screen from blanking for as long as the game is on: the switch sits on the game's
// root (its canvas), so it holds after the round ends, until the game or its scene goes.
inline void KeepAwake(pb::SceneNode* from) {
    pb::SceneNode* root = from;
    for (pb::SceneNode* n = from; n; n = n->parent())
        if (n->GetComponent<pb::Canvas>()) {
            root = n;
            if (n->GetComponent<pb::Canvas>()->renderMode == pb::Canvas::RenderMode::CameraSpace) break;
        }
    if (!root->GetComponent<pb::KeepScreenAwake>()) root->AddComponent<pb::KeepScreenAwake>();
}

}  // namespace ArcadeView

// The coordinate model: screen pixels (origin lower left) against world units of the camera.
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/Screen.h"
#include "tests/support/EngineFixture.h"

namespace pb::test {
namespace {

class Coordinates : public EngineTest {};

TEST_F(Coordinates, WorldAndScreenConvertBothWaysThroughTheMainCamera) {
    struct Case {
        Vec3 camera;
        float size;
        Vec3 world;
        Vec2 screen;
    };
    const Case cases[] = {
        {{0, 0}, 5, {0, 0}, {960, 540}},   // centre of the view
        {{0, 0}, 5, {0, 5}, {960, 1080}},  // top edge is orthographicSize up
        {{0, 0}, 5, {-1, -5}, {852, 0}},   // 108 pixels per unit at 1080 high
        {{3, 2}, 10, {3, 2}, {960, 540}},  // camera moved and zoomed out
        {{3, 2}, 10, {4, 2}, {1014, 540}},
    };
    auto* cam = SceneNode::Create("Main Camera")->AddComponent<Camera>();
    cam->node()->SetTag("MainCamera");
    for (const Case& c : cases) {
        cam->transform().SetPosition(c.camera);
        cam->orthographicSize = c.size;
        Vec3 s = Camera::WorldToScreen(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3);
        Vec3 w = Camera::ScreenToWorld({c.screen.x, c.screen.y, 0});
        EXPECT_NEAR(w.x, c.world.x, 1e-4);
        EXPECT_NEAR(w.y, c.world.y, 1e-4);
    }
    cam->transform().SetPosition({0, 0});
    cam->orthographicSize = 5;
    Screen::SetSize(1280, 720);
    EXPECT_NEAR(Camera::WorldToScreen({0, 5, 0}).y, 720, 1e-3);
}

TEST_F(Coordinates, WithoutACameraTheDefaultViewIsTenUnitsHigh) {
    Vec3 s = Camera::WorldToScreen({1, 1, 0});
    EXPECT_NEAR(s.x, 960 + 108, 1e-3);
    EXPECT_NEAR(s.y, 540 + 108, 1e-3);
}

}  // namespace
}  // namespace pb::test

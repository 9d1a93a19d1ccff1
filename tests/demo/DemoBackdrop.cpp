/*
 * Redraws the scenery and the title each frame from a render-phase handler that lives from Awake
 * to OnDestroy. Layout is written in reference pixels: the scenery is converted to world units by
 * P and L, while the text is scaled straight to screen pixels. Movement is computed from the
 * current time alone, so nothing is carried from frame to frame. Shapes are added from back to
 * front: sky, sun, clouds, hills, flowers, then text.
 */
#include "tests/demo/DemoBackdrop.h"

#include <cmath>

#include <tuple>

#include "engine/core/Camera.h"
#include "engine/core/DrawList.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "tests/demo/DemoArt.h"

namespace pb::demo {

void DemoBackdrop::Awake() {
    // The handler captures a handle instead of the raw pointer and looks it up on each call, so
    // nothing is drawn once the component is gone or while it is disabled.
    Handle<DemoBackdrop> self(this);
    renderToken_ = Engine::Current().AddPhaseHandler(Phase::Render, [self] {
        if (DemoBackdrop* b = self.Get(); b && b->isActiveAndEnabled()) b->Draw();
    });
}

void DemoBackdrop::OnDestroy() {
    // At shutdown there may be no current engine left to unregister from.
    if (Engine* e = Engine::CurrentOrNull()) e->RemovePhaseHandler(Phase::Render, renderToken_);
}

void DemoBackdrop::Draw() {
    DrawList& list = Engine::Current().Service<DrawList>();
    const float s = Screen::height() / 1080.0f;  // reference pixels -> screen pixels
    const float t = Time::time();
    // The scenery lies in the world, behind the sprites; the title is on the screen above all.
    Camera* camera = Camera::main();
    // Reference pixels per world unit. Without a camera, a 540 pixel high screen gives 540 / 10 =
    // 54 pixels per unit and s = 0.5, hence 108, and L(54) is half a unit.
    const float perUnit = (camera ? camera->pixelsPerUnit() : Screen::height() / 10.0f) / s;  // reference px
    auto P = [&](float x, float y) { return Camera::ScreenToWorld(Vec3{x * s, y * s, 0}).xy(); };
    auto L = [&](float len) { return len / perUnit; };
    // The last value is the world size of one screen pixel, which AddShape needs for the rim and
    // the segment count; in the example above it is 1 / 54.
    const Brush back{DrawSpace::World, -100, 1 / (perUnit * s)};

    // Sky: light at the horizon, deeper blue above, in flat bands (flat colour draws fastest).
    constexpr int kBands = 48;
    // Bands are stacked from the bottom up, each 22.5 reference pixels high. Dividing by kBands -
    // 1 lets the last one reach the full upper colour.
    for (int i = 0; i < kBands; ++i) {
        Vec2 lo = P(0, 1080.0f * i / kBands), hi = P(1920, 1080.0f * (i + 1) / kBands);
        DrawItem band;
        band.space = DrawSpace::World;
        band.sortingOrder = back.sortingOrder - 1;
        band.shape = DrawList::Quad(
            lo, hi - lo, Color::Lerp(Color::Hex(0xc4ecff), Color::Hex(0x62bdff), i / (kBands - 1.0f)));
        list.Add(std::move(band));
    }

    // A smiling sun with turning rays.
    Vec2 sun = P(1650, 860);
    AddStar(list, sun, L(200), t * 12, Color::Hex(0xffe27a), back);
    AddCircle(list, sun, L(118), Color::Hex(0xffc93c), back);
    const Color face = Color::Hex(0x6b4423);
    AddCircle(list, sun + Vec2{-L(40), L(28)}, L(14), face, back);
    AddCircle(list, sun + Vec2{L(40), L(28)}, L(14), face, back);
    // Angles 200 to 340 pass through 270, the lowest point of the circle, so the arc curves like a
    // smile.
    AddArc(list, sun + Vec2{0, L(10)}, L(55), L(14), 200, 340, face, back);
    AddCircle(list, sun + Vec2{-L(70), -L(12)}, L(18), Color::Hex(0xff9f5a, 0.7f), back);
    AddCircle(list, sun + Vec2{L(70), -L(12)}, L(18), Color::Hex(0xff9f5a, 0.7f), back);

    // Clouds drift slowly to the right and wrap around.
    for (int i = 0; i < 3; ++i) {
        // x runs from -250 up to 2050. A cloud reaches from x - 60 to x + 210, so on the 1920 wide
        // canvas it is out of view at both ends and the jump back does not show.
        float x = std::fmod(200 + i * 700 + t * (25 + i * 10), 2300.0f) - 250;
        float y = 760 + i * 70 - (i == 1 ? 160 : 0);
        const Color white = Color::White();
        for (auto [dx, dy, r] : {std::tuple{0.f, 0.f, 60.f}, {70.f, 25.f, 75.f}, {150.f, 0.f, 60.f}})
            AddCircle(list, P(x + dx, y + dy), L(r), white, back);
        Vec2 c = P(x - 40, y - 55);
        AddRoundedRect(list, {c.x, c.y, L(230), L(70)}, L(35), white, back);
    }

    // Rolling hills.
    AddCircle(list, P(300, -500), L(900), Color::Hex(0x8edc8f), back);
    // A hill's top is its centre plus its radius: 400 for the one before, 350 here and 250 for the
    // last, so each later hill leaves the earlier tops visible.
    AddCircle(list, P(1600, -650), L(1000), Color::Hex(0x66c978), back);
    AddCircle(list, P(950, -1150), L(1400), Color::Hex(0x4cb663), back);

    // Flowers along the front hill.
    const uint32_t petals[] = {0xff6fa8, 0xffd23f, 0xb388ff, 0xff8a5c, 0x6fd6ff};
    for (int i = 0; i < 9; ++i) {
        Vec2 c = P(120 + i * 210, 150 + 40 * std::sin(i * 1.7f));
        // Each flower sways 10 degrees either way about its own fixed turn; adding i to the sine's
        // argument keeps them out of step.
        AddStar(list, c, L(36), i * 20 + std::sin(t * 2 + i) * 10, Color::Hex(petals[i % 5]), back);
        AddCircle(list, c, L(12), Color::Hex(0xfff3b0), back);
    }

    // Title with a soft shadow, bobbing gently.
    float bob = 10 * std::sin(t * 2.2f);
    Rect title{0, (700 + bob) * s, 1920 * s, 260 * s};
    AddText(list, this->title, {title.x + 8 * s, title.y - 10 * s, title.width, title.height}, 210 * s,
            Color(0.1f, 0.2f, 0.5f, 0.3f));
    AddText(list, this->title, title, 210 * s, Color::Hex(0xff5c8a));
    AddText(list, hint, {0, 600 * s, 1920 * s, 80 * s}, 56 * s, Color::Hex(0x1d4f91), false);
}

}  // namespace pb::demo

/*
 * Assembles the demo from nodes and components when the scene is loaded. Registration only hands
 * the builder to the engine under the scene's name, so it has to happen before a load by that
 * name. The components then run by themselves; the builder keeps no reference to them.
 */
#include "tests/demo/DemoScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneNode.h"
#include "engine/core/SpriteRenderer.h"
#include "tests/demo/DemoArt.h"
#include "tests/demo/DemoBackdrop.h"
#include "tests/demo/DemoBouncer.h"
#include "tests/demo/DemoPlayButton.h"
#include "tests/demo/DemoRect.h"

namespace pb::demo {

namespace {

void BuildDemo() {
    SceneNode* cam = SceneNode::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->backgroundColor = Color::Hex(0x8fd3ff);

    SceneNode::Create("Scenery")->AddComponent<DemoBackdrop>();

    // Balls in bright colours hopping along the meadow.
    auto disc = std::make_shared<Sprite>();
    // One sprite serves all the balls; each renderer tints the white disc with its own colour.
    disc->name = "ball";
    disc->texture = SoftDisc();
    disc->rect = {0, 0, float(disc->texture->width()), float(disc->texture->height())};
    disc->pixelsPerUnit = disc->rect.width;  // one unit across
    const uint32_t colours[] = {0xff5c8a, 0xffb703, 0x8ac926, 0x1982c4, 0x9b5de5};
    SceneNode* balls = SceneNode::Create("Balls");
    for (int i = 0; i < 5; ++i) {
        SceneNode* ball = SceneNode::Create("Ball " + std::to_string(i + 1), balls);
        // The balls stand at x = -7, -3.5, 0, 3.5 and 7. The y value matches the default groundY
        // of DemoBouncer, which sets y on every update.
        ball->transform().SetLocalPosition({-7.0f + i * 3.5f, -3.2f, 0});
        auto* r = ball->AddComponent<SpriteRenderer>();
        r->sprite = disc;
        r->color = Color::Hex(colours[i]);
        r->sortingOrder = i;
        auto* b = ball->AddComponent<DemoBouncer>();
        b->phase = i * 0.23f;
        // Heights run 1, 1.25, 1.5, 1, 1.25, and the phases differ too, so the balls do not hop
        // together.
        b->height = 1.0f + 0.25f * float(i % 3);
    }

    SceneNode* button = SceneNode::Create("Play Button");
    // The rectangle is centred on the 1920 wide canvas: 660 + 600 / 2 = 960.
    button->UseTransform<DemoRect>().reference = {660, 300, 600, 220};
    // DemoPlayButton looks for this source on its own node and stays silent without one.
    button->AddComponent<AudioSource>()->SetPlayOnAwake(false);
    button->AddComponent<DemoPlayButton>();
}

}  // namespace

void RegisterDemoScene(Engine& engine) {
    engine.scenes().Register(kDemoSceneName, BuildDemo);
}

}  // namespace pb::demo

// A little game made from a UI template inside the hub's canvas, its world on a camera-space
// canvas: a ball with a rigid body falls onto a trigger strip, which bursts stars where the ball
// is, beside the child's figure and a cloud. It draws, falls, triggers, bursts and hears a tap
// the same at 1920 x 1080 and at 1280 x 720.
#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/Puppet.h"
#include "engine/backend/Renderer.h"
#include "engine/core/Camera.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PointerHandler.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerHandler.h"
#include "engine/ui/UiTemplate.h"
#include "tests/support/SquareSkeleton.h"
#include "tests/ui/UiFixture.h"

namespace pb {
namespace {

// On the strip: a ball that enters sets the burst off where the ball is.
class Catcher : public Component, public TriggerHandler {
    PB_COMPONENT(Catcher)
  public:
    Handle<ParticleSystem> burst;
    int caught = 0;
    void OnTriggerEnter2D(Collider2D& other) override {
        if (!other.node()->CompareTag("Ball") || !burst) return;
        ++caught;
        Vec2 at = other.bounds().center();
        burst->transform().SetPosition({at.x, at.y, 0});
        burst->Play();
    }
};

// On the ball: counts the presses that reach it.
class Tappable : public Component, public PointerHandler {
    PB_COMPONENT(Tappable)
  public:
    int presses = 0;
    void OnMouseDown() override { ++presses; }
};

class WorldInCanvasTest : public test::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        SceneNode* camera = SceneNode::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Camera>();
    }
    // The game's template: a stretched panel on a camera-space canvas, laid out in reference
    // pixels like any UI.
    static SceneNode* DropGame() {
        auto root = SceneNode::CreateDetached("Drop Game");
        root->UseTransform<RectTransform>();
        root->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::CameraSpace;
        Panel("Sky", root.get(), {0, 0, 1920, 1080})->GetComponent<Image>()->color = Color::Hex(0xbde8ff);
        SceneNode* strip = Panel("Strip", root.get(), {0, 150, 1920, 80});
        strip->GetComponent<Image>()->color = Color::Hex(0x5bd36b);
        strip->AddComponent<BoxCollider2D>()->SetTrigger(true);
        auto* catcher = strip->AddComponent<Catcher>();
        // The child's figure (fitted to its rectangle) and a cloud, placed in reference pixels.
        SceneNode* player = Box("Player", root.get(), {200, 240, 200, 200});
        auto* puppet = player->AddComponent<Puppet>();
        puppet->SetSkeletonData(test::SquareSkeleton("#7a5cff"));
        puppet->fitToRect = true;
        puppet->rectUnitHeight = 1;
        SceneNode* cloud = SceneNode::Create("Cloud", root.get());
        cloud->transform().SetLocalPosition({500, 300, 0});  // from the centre
        auto* sprite = cloud->AddComponent<SpriteRenderer>();
        sprite->size = {200, 120};
        sprite->color = Color::Hex(0xff9f1c);
        Panel("Back", root.get(), {40, 920, 140, 120})->AddComponent<test::PointerRecorder>();
        SceneNode* ball = Panel("Ball", root.get(), {880, 820, 160, 160});
        ball->SetTag("Ball");
        ball->GetComponent<Image>()->color = Color::Hex(0xff5a7a);
        ball->AddComponent<Rigidbody2D>();
        ball->AddComponent<BoxCollider2D>();
        ball->AddComponent<Tappable>();
        auto* fx = SceneNode::Create("Burst", root.get())->AddComponent<ParticleSystem>();
        fx->main.playOnAwake = false;
        fx->main.looping = false;
        fx->main.duration = 1;
        fx->main.startLifetime = 0.8f;
        fx->main.startSpeed = 500;  // reference pixels a second, like the rest of the layout
        fx->main.startSize = 70;
        fx->main.startColor = Color::Hex(0xffd23f);
        fx->main.simulationSpace = SimulationSpace::World;
        fx->shape.shapeType = EmitterShape::Circle;
        fx->shape.radius = 40;
        fx->emission.rateOverTime = 0;
        fx->emission.bursts = {{0, 24}};
        fx->renderer.shape = ParticleShape::Star;
        catcher->burst = fx;
        return TemplateLibrary::Add(std::move(root));
    }
    static Rect OnScreen(SceneNode* n) {
        Rect r;
        n->transform().ScreenRect(r);
        return r;
    }
    static std::filesystem::path Out(const std::string& file) {
        auto path = std::filesystem::current_path() / "out" / "world_in_canvas" / file;
        std::filesystem::create_directories(path.parent_path());
        return path;
    }
};

TEST_F(WorldInCanvasTest, ABodyFallsTriggersBurstsAndHearsATapAlikeAtBothScreenSizes) {
    SceneNode* templ = DropGame();
    struct Size {
        int width, height;
    };
    std::vector<float> dropShares;  // how far down the screen the ball fell in 0.4 s
    for (Size size : {Size{1920, 1080}, Size{1280, 720}}) {
        SCOPED_TRACE(size.width);
        auto renderer = Renderer::CreateSoftware(size.width, size.height);
        ASSERT_NE(renderer, nullptr);
        renderer->Attach(engine);
        SceneNode* game = UiTemplate::InstantiateAtOrigin(*templ, canvasNode);
        SceneNode* ball = game->FindChild("Ball");
        auto* fx = game->FindChild("Burst")->GetComponent<ParticleSystem>();
        runner.Step();
        const float h = float(size.height);
        Rect start = OnScreen(ball);
        EXPECT_NEAR(start.y / h, 820 / 1080.0f, 0.01f) << "laid out as UI";
        EXPECT_NEAR(start.width / h, 160 / 1080.0f, 0.01f);
        // The figure and the cloud draw where the layout puts them.
        auto shows = [&](Vec2 reference, uint32_t hex) {
            Color p =
                Texture::Unpack(renderer->PixelAt(int(reference.x * h / 1080), int(reference.y * h / 1080)));
            Color c = Color::Hex(hex);
            return std::abs(p.r - c.r) + std::abs(p.g - c.g) + std::abs(p.b - c.b) < 0.03f;
        };
        EXPECT_TRUE(shows({300, 290}, 0x7a5cff)) << "the figure";
        EXPECT_TRUE(shows({1460 - 80, 840 + 40}, 0xff9f1c)) << "the cloud";
        EXPECT_TRUE(shows({1460 - 120, 840}, 0xbde8ff)) << "the sky beside the cloud";

        input.Tap(start.center());
        EXPECT_EQ(ball->GetComponent<Tappable>()->presses, 1) << "the tap reached the body";
        std::vector<std::string> journal;
        game->FindChild("Back")->GetComponent<test::PointerRecorder>()->journal = &journal;
        input.Tap(OnScreen(game->FindChild("Back")).center());
        EXPECT_THAT(journal, ::testing::Contains("Back:click")) << "the game's own button works too";

        Rect before = OnScreen(ball);
        float startWorldY = ball->transform().position().y;
        runner.RunFor(0.4);
        Rect falling = OnScreen(ball);
        dropShares.push_back((before.y - falling.y) / h);
        EXPECT_GT(dropShares.back(), 0.05f) << "the ball falls on screen";
        // The camera shows ten units of height: the screen shows the body where its world is.
        float worldDrop = startWorldY - ball->transform().position().y;
        EXPECT_NEAR(dropShares.back(), worldDrop / 10, 0.002f);
        renderer->SaveScreenshot(Out("falling-" + std::to_string(size.width) + ".png").string());

        ASSERT_TRUE(runner.RunUntil([&] { return fx->particleCount() > 0; }, 3)) << "the trigger fired";
        EXPECT_EQ(game->FindChild("Strip")->GetComponent<Catcher>()->caught, 1);
        // The stars start out around the ball (which falls on through the strip).
        Vec2 mean;
        for (const Particle& p : fx->particles())
            mean += Camera::WorldToScreen({p.position.x, p.position.y, 0}).xy();
        mean = mean / float(fx->particleCount());
        Rect now = OnScreen(ball);
        EXPECT_NEAR(mean.x, now.center().x, 0.03f * h);
        EXPECT_NEAR(mean.y, now.center().y, 0.05f * h);
        runner.Step(10);
        renderer->SaveScreenshot(Out("burst-" + std::to_string(size.width) + ".png").string());

        DestroyImmediate(game);
        renderer.reset();
    }
    ASSERT_EQ(dropShares.size(), 2u);
    // The same fall on either screen, but for one physics step more or less in the 0.4 s.
    EXPECT_NEAR(dropShares[0], dropShares[1], 0.01f);
}

}  // namespace
}  // namespace pb

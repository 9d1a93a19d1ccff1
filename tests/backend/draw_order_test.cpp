// The one drawing order, as pixels: puppets, sprites and particle systems placed in the UI draw in
// the canvas's hierarchy order like an image, inside its RectMasks and faded by its CanvasGroups.
#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "engine/anim/Puppet.h"
#include "engine/backend/Renderer.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "tests/support/SquareSkeleton.h"
#include "tests/ui/UiFixture.h"

namespace pb {
namespace {

// Within 3/255 per channel.
MATCHER_P(Shows, color, "") {
    // The argument is a packed pixel as PixelAt returns it. Alpha is left out of the comparison.
    Color p = Texture::Unpack(arg);
    auto close = [](float a, float b) { return std::abs(a - b) <= 3.0f / 255; };
    return close(p.r, color.r) && close(p.g, color.g) && close(p.b, color.b);
}

// A 384 x 216 surface: one screen pixel is five reference pixels.
class DrawOrderTest : public test::UiTest {
  protected:
    // The base fixture sets up first because Attach needs its engine. A failed ASSERT here makes
    // gtest skip the test body, so the tests use renderer without a null check.
    void SetUp() override {
        UiTest::SetUp();
        renderer = Renderer::CreateSoftware(384, 216);
        ASSERT_NE(renderer, nullptr);
        renderer->Attach(engine);
    }
    void TearDown() override { renderer.reset(); }

    static SceneNode* Panel(const std::string& name, SceneNode* parent, Rect r, Color c) {
        SceneNode* n = UiTest::Panel(name, parent, r);
        n->GetComponent<Image>()->color = c;
        return n;
    }
    // A 400 x 400 red square of the given kind, centred on reference (960, 540).
    static void RedSquare(const std::string& kind, SceneNode* parent) {
        SceneNode* n = SceneNode::Create(kind, parent);
        n->transform().SetLocalPosition({960, 540, 0});
        if (kind == "puppet") {
            // The scale carries the size: the skeleton's square has a side of one unit, so 400
            // makes it as large as the other two kinds.
            n->transform().SetLocalScale({400, 400, 1});
            n->AddComponent<Puppet>()->SetSkeletonData(test::SquareSkeleton("#ff0000"));
        } else if (kind == "sprite") {
            auto* s = n->AddComponent<SpriteRenderer>();
            s->size = {400, 400};
            s->color = Color::Red();
        } else {
            auto* fx = n->AddComponent<ParticleSystem>();
            // With automatic play off, the Emit call below supplies the one particle. Speed 0 and
            // a lifetime of 100 keep it in place and alive over the frames the test steps.
            fx->main.playOnAwake = false;
            fx->main.startSpeed = 0;
            fx->main.startLifetime = 100;
            fx->main.startSize = 400;  // a soft disc, its core solid
            fx->main.startColor = Color::Red();
            fx->shape.enabled = false;
            fx->Emit(1);
        }
    }
    // The pixel under a reference point.
    uint32_t At(float x, float y) { return renderer->PixelAt(int(x / 5), int(y / 5)); }

    std::unique_ptr<Renderer> renderer;
};

// The square spans reference x 760 to 1160, and the samples split it: 900 lies under Over, which
// ends at 920; 980 lies between that edge and the mask's at 1000; 1040 lies beyond the mask.
// Creation order is sibling order here, and so the expected drawing order.
TEST_F(DrawOrderTest, PuppetsSpritesAndParticlesInTheUiTakeTheHierarchyOrderMasksAndGroups) {
    const Color white = Color::White(), green = Color::Green(), red = Color::Red();
    for (std::string kind : {"puppet", "sprite", "particles"}) {
        SCOPED_TRACE(kind);
        SceneNode* under = Panel("Under", canvasNode, {0, 0, 1920, 1080}, white);
        SceneNode* mask = Box("Mask", canvasNode, {0, 0, 1000, 1080});  // the square's left part
        auto* clip = mask->AddComponent<RectMask>();
        // Off for the first two frames, so red at 1040 shows that the node's own rectangle cuts
        // nothing until the RectMask is enabled.
        clip->SetEnabled(false);
        auto* group = mask->AddComponent<CanvasGroup>();
        RedSquare(kind, mask);
        SceneNode* over = Panel("Over", canvasNode, {0, 0, 920, 1080}, green);  // a later sibling
        runner.Step();
        EXPECT_THAT(At(900, 540), Shows(green)) << "under the later sibling";
        EXPECT_THAT(At(980, 540), Shows(red)) << "over the earlier one";
        EXPECT_THAT(At(1040, 540), Shows(red));

        group->alpha = 0.5f;
        runner.Step();
        EXPECT_THAT(At(980, 540), Shows(Color(1, 0.5f, 0.5f))) << "half faded over white";
        group->alpha = 1;

        clip->SetEnabled(true);
        runner.Step();
        EXPECT_THAT(At(980, 540), Shows(red));
        EXPECT_THAT(At(1040, 540), Shows(white)) << "clipped by the mask";

        // The canvas is shared by the three passes, so nodes left behind would be drawn in the
        // next kind's frames too.
        for (SceneNode* n : {under, mask, over}) DestroyImmediate(n);
    }
}

TEST_F(DrawOrderTest, TwoPuppetsSwapOrderWhenTheirNodesSwapSiblings) {
    SceneNode* redNode = SceneNode::Create("Red", canvasNode);
    SceneNode* blueNode = SceneNode::Create("Blue", canvasNode);
    redNode->AddComponent<Puppet>()->SetSkeletonData(test::SquareSkeleton("#ff0000"));
    blueNode->AddComponent<Puppet>()->SetSkeletonData(test::SquareSkeleton("#0000ff"));
    // From the canvas's centre: they overlap on reference x 860..1060.
    redNode->transform().SetLocalPosition({-200, 0, 0});
    blueNode->transform().SetLocalPosition({200, 0, 0});
    // A side of 600 puts red on 460..1060 and blue on 860..1460, so 700 and 1220 each lie in one
    // square alone.
    for (SceneNode* n : {redNode, blueNode}) n->transform().SetLocalScale({600, 600, 1});
    runner.Step();
    EXPECT_THAT(At(960, 540), Shows(Color::Blue())) << "the later sibling on top";
    EXPECT_THAT(At(700, 540), Shows(Color::Red()));

    // Blue becomes the first sibling, so red now covers the overlap. The sample at 1220 shows that
    // blue is still drawn where red does not reach.
    blueNode->SetSiblingIndex(0);
    runner.Step();
    EXPECT_THAT(At(960, 540), Shows(Color::Red()));
    EXPECT_THAT(At(1220, 540), Shows(Color::Blue()));
}

// The bush spans world x -2 to 0, at 108 reference pixels per unit. The canvas's order 1 falls
// between the ground's 0 and the bush's 2, so 860 shows the bush over the panel, while 1100, to
// the right of the bush, shows the panel.
TEST_F(DrawOrderTest, ACanvasThatSortsWithTheWorldDrawsBetweenWorldSpritesByItsSorting) {
    auto sprite = [](const char* name, Vec2 at, Vec2 size, Color c, int order) {
        SceneNode* n = SceneNode::Create(name);
        n->transform().SetPosition({at.x, at.y, 0});
        auto* s = n->AddComponent<SpriteRenderer>();
        s->size = size;
        s->color = c;
        s->sortingOrder = order;
    };
    sprite("Ground", {0, 0}, {40, 20}, Color::Red(), 0);
    sprite("Bush", {-1, 0}, {2, 2}, Color::Blue(), 2);  // reference x 744..960
    canvas->sortWithWorld = true;
    canvas->sortingOrder = 1;
    Panel("Backdrop", canvasNode, {0, 0, 1920, 1080}, Color::Green());
    runner.Step();
    EXPECT_THAT(At(1100, 540), Shows(Color::Green())) << "over the ground";
    EXPECT_THAT(At(860, 540), Shows(Color::Blue())) << "under the bush";
    // Without this flag the canvas's order no longer counts against the sprites': the panel covers
    // the bush although 1 is below 2.
    canvas->sortWithWorld = false;
    runner.Step();
    EXPECT_THAT(At(860, 540), Shows(Color::Green())) << "a plain canvas covers the world";
}

}  // namespace
}  // namespace pb

// Box colliders on UI nodes: they take the node's rectangle and follow it, UI pieces trigger each
// other (falling piano keys reaching the stop zone), and a tap on a piece reaches it.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PointerHandler.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerHandler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputDriver.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace pb {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Listener : public Component, public TriggerHandler, public PointerHandler {
    PB_COMPONENT(Listener)
  public:
    std::vector<std::string> heard;
    void OnTriggerEnter2D(Collider2D& other) override { heard.push_back("enter " + other.node()->tag()); }
    void OnMouseDown() override { heard.push_back("down"); }
    void OnMouseUpAsButton() override { heard.push_back("click"); }
};

class UiColliderTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = SceneNode::Create("Key Canvas");
        canvas->AddComponent<Canvas>();
    }
    // A piece of `size` reference pixels with its pivot at `pivot`, placed at `at` from the
    // canvas's lower-left corner.
    SceneNode* Piece(const char* name, Vec2 at, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
        SceneNode* n = SceneNode::Create(name, canvas);
        n->SetTag(name);
        auto& rt = n->UseTransform<RectTransform>();
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot(pivot);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(at);
        n->AddComponent<Listener>();
        return n;
    }
    static RectTransform& RectOf(SceneNode* n) { return static_cast<RectTransform&>(n->transform()); }
    static void ExpectSameRect(Rect a, Rect b) {
        EXPECT_NEAR(a.x, b.x, 0.01f);
        EXPECT_NEAR(a.y, b.y, 0.01f);
        EXPECT_NEAR(a.width, b.width, 0.01f);
        EXPECT_NEAR(a.height, b.height, 0.01f);
    }

    SceneNode* canvas = nullptr;
    InputDriver input{engine};
};

TEST_F(UiColliderTest, ABoxOnAUiNodeCoversItsRectangleAndFollowsItsMovesAndResizes) {
    SceneNode* piece = Piece("Piece", {300, 200}, {200, 200}, {0, 0});  // pivot at a corner
    auto* box = piece->AddComponent<BoxCollider2D>();
    EXPECT_TRUE(box->fitsRect());
    EXPECT_EQ(box->size(), Vec2(200, 200)) << "not a 1 x 1 box";
    ExpectSameRect(box->bounds(), {300, 200, 200, 200});

    RectOf(piece).SetAnchoredPosition({900, 400});
    ExpectSameRect(box->bounds(), {900, 400, 200, 200});
    RectOf(piece).SetSizeDelta({320, 80});
    ExpectSameRect(box->bounds(), {900, 400, 320, 80});
    EXPECT_TRUE(box->OverlapPoint({1210, 470}));
    EXPECT_FALSE(box->OverlapPoint({1230, 470}));

    // The same rectangle at 1280 x 720: the canvas scales it to the smaller screen.
    engine.Service<ScreenState>() = {1280, 720};
    runner.Step();
    Rect screen;
    piece->transform().ScreenRect(screen);
    ExpectSameRect(box->bounds(), screen);
    EXPECT_NEAR(screen.width, 320 * 2 / 3.0f, 0.01f);

    // An offset shifts it; a size of its own ends the fitting.
    box->SetOffset({10, 0});
    EXPECT_NEAR(box->bounds().x, screen.x + 10 * 2 / 3.0f, 0.01f);
    box->SetSize({50, 50});
    EXPECT_FALSE(box->fitsRect());
    EXPECT_NEAR(box->bounds().width, 50 * 2 / 3.0f, 0.01f);
    box->FitToRect();
    EXPECT_NEAR(box->bounds().width, screen.width, 0.01f);
}

TEST_F(UiColliderTest, FallingKeysUnderTheCanvasTriggerTheStopZoneAndTheWorldStaysApart) {
    SceneNode* stopper = Piece("Stopper", {960, 100}, {1920, 40});
    stopper->AddComponent<BoxCollider2D>()->SetTrigger(true);
    SceneNode* key = Piece("midikey", {960, 700}, {150, 300});
    key->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    key->AddComponent<BoxCollider2D>()->SetTrigger(true);
    // A world body whose camera units overlap the stop zone's pixels: another space.
    SceneNode* ball = SceneNode::Create("Ball");
    ball->SetTag("Ball");
    ball->transform().SetPosition({960, 100, 0});
    ball->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    ball->AddComponent<CircleCollider2D>()->SetRadius(5);

    for (int i = 0; i < 60; ++i) {  // the key moves down by code, 10 reference pixels a frame
        RectOf(key).SetAnchoredPosition(RectOf(key).anchoredPosition() - Vec2{0, 10});
        runner.Step();
    }
    EXPECT_THAT(stopper->GetComponent<Listener>()->heard, ElementsAre("enter midikey"));
    EXPECT_THAT(key->GetComponent<Listener>()->heard, ElementsAre("enter Stopper"));
    EXPECT_NEAR(RectOf(key).anchoredPosition().y, 100, 0.01f) << "the kinematic body goes where it is put";
}

TEST_F(UiColliderTest, ATapOnAUiPieceReachesItAtAnyScreenSizeBeforeTheWorldUnderIt) {
    SceneNode* piece = Piece("Piece", {960, 540}, {200, 200});
    piece->AddComponent<BoxCollider2D>();
    SceneNode* behind = SceneNode::Create("Behind");  // a world collider under the screen centre
    behind->AddComponent<BoxCollider2D>()->SetSize({4, 4});
    behind->AddComponent<Listener>();

    input.Tap({960 + 90, 540});
    EXPECT_THAT(piece->GetComponent<Listener>()->heard, ElementsAre("down", "click"));
    engine.Service<ScreenState>() = {1280, 720};
    runner.Step();
    input.Tap({640 - 60, 360 + 60});  // 90 reference pixels off the centre, scaled by 2/3
    EXPECT_THAT(piece->GetComponent<Listener>()->heard, ElementsAre("down", "click", "down", "click"));
    EXPECT_THAT(behind->GetComponent<Listener>()->heard, IsEmpty());

    input.Tap({640 - 90, 360});  // off the piece: the world collider hears it
    EXPECT_THAT(behind->GetComponent<Listener>()->heard, ElementsAre("down", "click"));
}

}  // namespace
}  // namespace pb

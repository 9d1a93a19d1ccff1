// Pointer events driven like a finger: taps, glides across buttons, drags, canvas groups.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventRelay.h"
#include "tests/ui/UiFixture.h"

namespace pb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class PointerEvents : public UiTest {
  protected:
    // Every recorder in a test writes to the one journal, which is what makes the order of events
    // between different nodes visible.
    void Recorded(SceneNode* n) { n->AddComponent<PointerRecorder>()->journal = &journal; }
    void DragRecorded(SceneNode* n) { n->AddComponent<DragRecorder>()->journal = &journal; }
    std::vector<std::string> journal;
};

TEST_F(PointerEvents, TappingAButtonClicksItOnceWithDownUpAndClickInOrder) {
    SceneNode* b = Panel("Play", canvasNode, {100, 100, 200, 100});
    auto* button = b->AddComponent<Button>();
    Recorded(b);
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    input.Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    // A finger that lifts also leaves, so the exit comes after the click.
    EXPECT_THAT(journal, ElementsAre("Play:enter", "Play:down", "Play:up", "Play:click", "Play:exit"));

    journal.clear();
    input.Tap({50, 50});  // beside it
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(journal.empty());
}

TEST_F(PointerEvents, GlidingAcrossFiveButtonsEntersAndExitsEachInOrderAndTheFirstGetsTheUp) {
    std::vector<Button*> buttons;
    for (int i = 0; i < 5; ++i) {
        // The keys stand side by side without gaps: key i covers 100 + 100 * i to 200 + 100 * i,
        // and 150 + 100 * i is its middle.
        SceneNode* k = Panel("Key" + std::to_string(i), canvasNode, {100.0f + 100 * i, 100, 100, 100});
        buttons.push_back(k->AddComponent<Button>());
        Recorded(k);
    }
    int clicks = 0;
    for (Button* b : buttons) b->onClick.AddListener([&] { ++clicks; });

    input.Press({150, 150});
    for (int i = 1; i < 5; ++i) input.MoveTo({150.0f + 100 * i, 150});
    input.Release({550, 150});

    // The pressed key receives the up although the finger is long gone from it. The key under the
    // finger at the end sees just its enter and exit.
    EXPECT_THAT(journal, ElementsAreArray({"Key0:enter", "Key0:down", "Key0:exit", "Key1:enter", "Key1:exit",
                                           "Key2:enter", "Key2:exit", "Key3:enter", "Key3:exit", "Key4:enter",
                                           "Key0:up", "Key4:exit"}));
    EXPECT_EQ(clicks, 0) << "released over another button: no click";
}

TEST_F(PointerEvents, DragStartsAfterTheThresholdAndDeliversDeltasToTheDragTarget) {
    SceneNode* area = Panel("Area", canvasNode, {0, 0, 1000, 1000});
    SceneNode* target = Panel("Target", canvasNode, {500, 0, 100, 100});
    DragRecorded(area);
    DragRecorded(target);
    std::vector<Vec2> deltas;
    // Sits beside the recorder on the same node; both are served, the recorder for the order and
    // the relay for the deltas.
    auto* relay = area->AddComponent<PointerEventRelay>();
    relay->Add(PointerEventType::Drag).AddListener([&](PointerEventData& e) { deltas.push_back(e.delta); });

    input.Press({100, 100});
    input.MoveTo({105, 100});  // 5 px: below the 10 px threshold
    EXPECT_THAT(journal, ElementsAre("Area:enter", "Area:down"));
    input.MoveTo({112, 100});  // 12 px from the press
    input.MoveTo({120, 110});
    input.Release({120, 110});
    EXPECT_THAT(journal, ElementsAre("Area:enter", "Area:down", "Area:begin-drag", "Area:up", "Area:click",
                                     "Area:end-drag", "Area:exit"))
        << "the pressed object is the drag target and the pointer came back over it: a click";
    // The first delta is 112 - 105 = 7, the step of that frame and not the 12 since the press. The
    // move below the threshold is not made up for later.
    EXPECT_THAT(deltas, ElementsAre(Vec2{7, 0}, Vec2{8, 10}));

    journal.clear();
    // The target is the later sibling and lies over the area, so the pointer leaves the area as it
    // reaches x = 500. The drag nevertheless stays with the area until the release.
    input.Drag({100, 100}, {550, 50}, 0.1);
    EXPECT_THAT(journal,
                ElementsAre("Area:enter", "Area:down", "Area:begin-drag", "Area:exit", "Target:enter",
                            "Area:up", "Target:drop", "Area:end-drag", "Target:exit"))
        << "released over another object: it gets the drop, the area the end of the drag";
}

TEST_F(PointerEvents, EventDataNamesThePressedDraggedAndEnteredObjectsAndTheCurrentHit) {
    SceneNode* tile = Panel("Tile", canvasNode, {0, 0, 100, 100});
    SceneNode* slot = Panel("Slot", canvasNode, {500, 0, 100, 100});
    SceneNode *pressed = nullptr, *dragged = nullptr, *entered = nullptr, *hit = nullptr;
    auto* relay = tile->AddComponent<PointerEventRelay>();
    relay->Add(PointerEventType::PointerUp).AddListener([&](PointerEventData& e) {
        // Copied out during the release, when the event still names the pressed and dragged
        // objects next to those now under the pointer.
        pressed = e.pointerPress.Get();
        dragged = e.pointerDrag.Get();
        entered = e.pointerEnter.Get();
        hit = e.pointerCurrentRaycast.gameObject();
    });
    input.Drag({50, 50}, {550, 50}, 0.1);
    // Press and drag stay with the tile where the gesture began, while the entered object and the
    // current hit follow the finger to the slot.
    EXPECT_EQ(pressed, tile);
    EXPECT_EQ(dragged, tile);
    EXPECT_EQ(entered, slot);
    EXPECT_EQ(hit, slot);
}

TEST_F(PointerEvents, ACanvasGroupThatStopsBlockingLetsThePointerReachWhatLiesBeneath) {
    SceneNode* below = Panel("Below", canvasNode, {0, 0, 400, 400});
    SceneNode* above = Panel("Above", canvasNode, {0, 0, 400, 400});
    // The group covers Above and everything under it, so Inner comes under the same setting.
    auto* group = above->AddComponent<CanvasGroup>();
    SceneNode* inner = Panel("Inner", above, {0, 0, 100, 100});
    Recorded(below);
    Recorded(above);
    Recorded(inner);

    std::vector<RaycastResult> hits;
    EventSystem::Current().RaycastAll({50, 50}, hits);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject(), inner) << "topmost first: the last drawn";
    EXPECT_EQ(hits[1].gameObject(), above);
    EXPECT_EQ(hits[2].gameObject(), below);

    // Takes Above and Inner out of the raycast together, and the whole tap then goes to Below.
    group->blocksRaycasts = false;
    input.Tap({50, 50});
    EXPECT_THAT(journal, ElementsAre("Below:enter", "Below:down", "Below:up", "Below:click", "Below:exit"));
    EventSystem::Current().RaycastAll({50, 50}, hits);
    // The vector still held three hits from before; a size of one shows that RaycastAll replaces
    // its contents and does not append.
    ASSERT_EQ(hits.size(), 1u);
}

TEST_F(PointerEvents, RaycastSkipsNonTargetsInactiveNodesAndFollowsCanvasSortingOrder) {
    SceneNode* plain = Panel("Plain", canvasNode, {0, 0, 100, 100});
    SceneNode* ghost = Panel("Ghost", canvasNode, {0, 0, 100, 100});
    // Ghost and Hidden are later siblings in the same place, so either of them would come ahead of
    // Plain if it counted.
    ghost->GetComponent<Image>()->raycastTarget = false;
    SceneNode* hidden = Panel("Hidden", canvasNode, {0, 0, 100, 100});
    hidden->SetActive(false);

    SceneNode* overlayNode = SceneNode::Create("Overlay");
    auto* overlay = overlayNode->AddComponent<Canvas>();
    SceneNode* popup = Panel("Popup", overlayNode, {0, 0, 100, 100});
    overlay->sortingOrder = -1;  // drawn first, so under the main canvas

    std::vector<RaycastResult> hits;
    EventSystem::Current().RaycastAll({10, 10}, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject(), plain);
    EXPECT_EQ(hits[1].gameObject(), popup);
    // No frame runs between this change and the raycast, so the order is read at the time of the
    // call.
    overlay->sortingOrder = 5;
    EventSystem::Current().RaycastAll({10, 10}, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject(), popup);
}

TEST_F(PointerEvents, TwoFingersPressTwoButtonsIndependently) {
    SceneNode* a = Panel("A", canvasNode, {0, 0, 100, 100});
    SceneNode* b = Panel("B", canvasNode, {300, 0, 100, 100});
    Recorded(a);
    Recorded(b);
    // The finger ids are neither consecutive nor start at zero; they identify a finger and are not
    // positions in a list.
    input.state().TouchDown(4, {50, 50});
    input.state().TouchDown(7, {350, 50});
    input.Frames();
    // The finger that came down last lifts first, and the other button's press must be unaffected.
    input.state().TouchUp(7, {350, 50});
    input.Frames();
    input.state().TouchUp(4, {50, 50});
    input.Frames();
    EXPECT_THAT(journal, ElementsAre("A:enter", "A:down", "B:enter", "B:down", "B:up", "B:click", "B:exit",
                                     "A:up", "A:click", "A:exit"));
}

TEST_F(PointerEvents, TheMouseIsPointerZeroAndHoversWithoutAPress) {
    SceneNode* a = Panel("A", canvasNode, {0, 0, 100, 100});
    Recorded(a);
    // Starts at a value no pointer here has, so a 0 afterwards shows that the listener really ran.
    int downId = -1;
    a->AddComponent<PointerEventRelay>()
        ->Add(PointerEventType::PointerDown)
        .AddListener([&](PointerEventData& e) { downId = e.pointerId; });
    input.Hover({50, 50});
    input.Click({50, 50});
    // The enter comes from the hover. Unlike a lifted finger, a released mouse stays where it is,
    // so there is no exit until it moves away.
    EXPECT_THAT(journal, ElementsAre("A:enter", "A:down", "A:up", "A:click"));
    EXPECT_EQ(downId, 0);
    EXPECT_TRUE(EventSystem::Current().IsPointerOverUi(0));
    input.Hover({500, 500});
    EXPECT_EQ(journal.back(), "A:exit");
}

TEST_F(PointerEvents, AMouseAlsoFedAsFingerZeroIsOnePointer) {
    SceneNode* a = Panel("A", canvasNode, {0, 0, 100, 100});
    Recorded(a);
    input.Hover({50, 50});
    auto& in = input.state();
    // The same press comes in twice, as a mouse button and as finger 0. It must give one down and
    // one click, not two.
    in.MouseButton(0, true);
    in.TouchDown(0, {50, 50});
    input.Frames();
    in.MouseButton(0, false);
    in.TouchUp(0, {50, 50});
    // Two frames let the finger's release and exit come through and the resting mouse enter the
    // panel again.
    input.Frames(2);
    EXPECT_THAT(journal,
                ElementsAre("A:enter", "A:exit", "A:enter", "A:down", "A:up", "A:click", "A:exit", "A:enter"))
        << "the hover hands over to the finger and back";
}

TEST_F(PointerEvents, NotInteractableButtonsAndGroupsGiveNoClick) {
    SceneNode* b = Panel("B", canvasNode, {0, 0, 100, 100});
    auto* button = b->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // The three taps block the click first on the button, then on the group and then nowhere. The
    // final count of one covers them all.
    button->interactable = false;
    input.Tap({50, 50});
    button->interactable = true;
    // The group is on the button's own node; it blocks clicks there although the button itself is
    // interactable again.
    auto* group = b->AddComponent<CanvasGroup>();
    group->interactable = false;
    input.Tap({50, 50});
    EXPECT_EQ(clicks, 0);
    group->interactable = true;
    input.Tap({50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEvents, HandlersSeeEnterAndExitUpTheTreeToTheSharedParent) {
    // Row is a plain box without an image. It hears of the pointer through its children, which are
    // what the pointer hits.
    SceneNode* row = Box("Row", canvasNode, {0, 0, 400, 100});
    SceneNode* left = Panel("Left", row, {0, 0, 200, 100});
    SceneNode* right = Panel("Right", row, {200, 0, 200, 100});
    Recorded(row);
    Recorded(left);
    Recorded(right);
    input.Press({100, 50});
    // Both children share Row, so crossing from one to the other gives Row neither an exit nor an
    // enter. Entering reports the child before its parent, and so does leaving.
    input.MoveTo({300, 50});
    input.Release({300, 50});
    // Down, up and click go to the nearest handler up the tree: Left itself.
    EXPECT_THAT(journal, ElementsAre("Left:enter", "Row:enter", "Left:down", "Left:exit", "Right:enter",
                                     "Left:up", "Right:exit", "Row:exit"));
}

TEST_F(PointerEvents, AHandlerThatDestroysItsNodeDoesNotBreakTheGesture) {
    SceneNode* b = Panel("B", canvasNode, {0, 0, 100, 100});
    Recorded(b);
    b->AddComponent<PointerEventRelay>()
        ->Add(PointerEventType::PointerDown)
        .AddListener([b](PointerEventData&) { Destroy(b); });
    input.Tap({50, 50});
    input.Tap({50, 50});
    EXPECT_THAT(journal, ElementsAre("B:enter", "B:down"));
}

}  // namespace
}  // namespace pb::test

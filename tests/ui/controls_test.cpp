// Sliders, relays and button bindings, driven by a finger.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/PointerEventRelay.h"
#include "engine/ui/Slider.h"
#include "tests/ui/UiFixture.h"

namespace pb::test {
namespace {

using ::testing::ElementsAre;

// A 400 x 40 slider at (100, 100): a fill area and a handle area spanning it.
struct SliderRig {
    Slider* slider;
    RectTransform* fill;
    RectTransform* handle;
};

class Controls : public UiTest {
  protected:
    SliderRig MakeSlider();
};

SliderRig Controls::MakeSlider() {
    // Builds Slider with two area children, each holding its moving part: Fill Area over Fill,
    // Handle Area over Handle. The slider is handed the fill and handle only once the whole tree
    // stands.
    SceneNode* n = Panel("Slider", canvasNode, {100, 100, 400, 40});
    auto* s = n->AddComponent<Slider>();
    auto stretched = [](SceneNode* parent, const char* name) {
        auto& rt = SceneNode::Create(name, parent)->UseTransform<RectTransform>();
        // Anchors on the parent's corners with a zero size delta make the rectangle match its
        // parent, so Fill Area, Handle Area and, at first, Fill are all 400 x 40.
        rt.SetAnchors({0, 0}, {1, 1});
        rt.SetSizeDelta({0, 0});
        rt.SetAnchoredPosition({0, 0});
        return &rt;
    };
    RectTransform* fillArea = stretched(n, "Fill Area");
    RectTransform* fill = stretched(fillArea->node(), "Fill");
    fill->node()->AddComponent<Image>();
    RectTransform* handleArea = stretched(n, "Handle Area");
    auto& handle = SceneNode::Create("Handle", handleArea->node())->UseTransform<RectTransform>();
    handle.SetSizeDelta({20, 40});
    handle.node()->AddComponent<Image>();
    s->fillRect = fill;
    s->handleRect = &handle;
    return {s, fill, &handle};
}

TEST_F(Controls, SliderFollowsTheFingerAndReportsChanges) {
    SliderRig rig = MakeSlider();
    Slider* s = rig.slider;
    s->minValue = 0;
    s->maxValue = 10;
    std::vector<float> changes;
    s->onValueChanged.AddListener([&](float v) { changes.push_back(v); });

    // x = 200 lies 100 into the 400-wide slider, so the value is 0.25 * 10 = 2.5. The press alone
    // sets it, before any move.
    input.Press({200, 120});  // a quarter along
    EXPECT_FLOAT_EQ(s->value(), 2.5f);
    // Two steps put the finger at 300 and then 400, which gives 5 and 7.5. The release at 400
    // leaves the value as it is and so adds no fourth entry.
    input.Glide({200, 120}, {400, 120}, 2);
    input.Release({400, 120});
    EXPECT_FLOAT_EQ(s->value(), 7.5f);
    EXPECT_THAT(changes, ElementsAre(2.5f, 5.0f, 7.5f));
    // At 7.5 of 10 the fill covers 0.75 * 400 = 300, and the handle's centre sits at 100 + 300 =
    // 400.
    EXPECT_FLOAT_EQ(ScreenRectOf(rig.fill->node()).width, 300);
    EXPECT_FLOAT_EQ(ScreenRectOf(rig.handle->node()).center().x, 400);

    input.Drag({400, 120}, {900, 120}, 0.05);  // past the end
    EXPECT_FLOAT_EQ(s->value(), 10);
    // -3 is clamped to minValue and the fill shrinks at once, while the last recorded change is
    // still the 10 from the drag.
    s->SetValueWithoutNotify(-3);
    EXPECT_FLOAT_EQ(s->value(), 0);
    EXPECT_EQ(changes.back(), 10) << "no notification";
    EXPECT_FLOAT_EQ(ScreenRectOf(rig.fill->node()).width, 0);

    s->wholeNumbers = true;
    s->SetValue(3.6f);
    EXPECT_FLOAT_EQ(s->value(), 4);
    s->interactable = false;
    // A slider that still responded would read 50 / 400 * 10 = 1.25 here and round it to 1, so a
    // value of 4 shows the tap was ignored.
    input.Tap({150, 120});
    EXPECT_FLOAT_EQ(s->value(), 4);
}

TEST_F(Controls, ReversedSlidersCountFromTheOtherEnd) {
    SliderRig rig = MakeSlider();
    rig.slider->direction = Slider::Direction::RightToLeft;
    // The tap is a quarter along from the left, which is three quarters from the right. The fill
    // grows from the right edge at 500 and is 300 wide, so it starts at x = 200.
    input.Tap({200, 120});
    EXPECT_FLOAT_EQ(rig.slider->value(), 0.75f);
    EXPECT_FLOAT_EQ(ScreenRectOf(rig.fill->node()).x, 200);
}

// A builder target for bindings.
class Counter : public Component {
    PB_COMPONENT(Counter)
  public:
    int clicks = 0;
    std::vector<std::string> seen;
    void Click() { ++clicks; }
    // Notes the name of the entered object while the event is being delivered, or "-" when there
    // is none.
    void Saw(PointerEventData& e) { seen.push_back(e.pointerEnter ? e.pointerEnter->name() : "-"); }
};

TEST_F(Controls, CopiesOfAButtonKeepBuilderBindingsPointingIntoTheCopy) {
    SceneNode* tile = Panel("Tile", canvasNode, {0, 0, 100, 100});
    auto* counter = tile->AddComponent<Counter>();
    auto* button = tile->AddComponent<Button>();
    // The binding names a component and a member function, so a copy can aim it at its own
    // Counter. The lambda below refers to a local of this test and is not carried over.
    button->onClick.AddBinding(counter, &Counter::Click);
    int runtime = 0;
    button->onClick.AddListener([&] { ++runtime; });

    SceneNode* copy = Instantiate(*tile, canvasNode);
    // The copy is moved clear of the original so that each tap lands on exactly one of them.
    copy->UseTransform<RectTransform>().SetAnchoredPosition({500, 0});
    input.Tap({550, 50});
    EXPECT_EQ(copy->GetComponent<Counter>()->clicks, 1);
    EXPECT_EQ(counter->clicks, 0);
    EXPECT_EQ(runtime, 0) << "run-time listeners stay with the original";
    input.Tap({50, 50});
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(runtime, 1);
}

TEST_F(Controls, RelayEntriesReachBindingsAndListenersAndSurviveMoreEntries) {
    SceneNode* key = Panel("Key", canvasNode, {0, 0, 100, 100});
    auto* counter = key->AddComponent<Counter>();
    auto* relay = key->AddComponent<PointerEventRelay>();
    // This entry is bound first and six more are added after it; the "Key" seen at the end shows
    // that later calls to Add leave it working.
    relay->Add(PointerEventType::PointerEnter).AddBinding(counter, &Counter::Saw);
    std::vector<std::string> journal;
    relay->Add(PointerEventType::PointerDown).AddListener([&](PointerEventData&) {
        journal.push_back("down");
    });
    for (auto type : {PointerEventType::PointerUp, PointerEventType::PointerExit, PointerEventType::BeginDrag,
                      PointerEventType::Drag, PointerEventType::EndDrag})
        relay->Add(type).AddListener([&journal, type](PointerEventData&) {
            // Indexed by the enum's numeric value, so the names must stay in the order of
            // PointerEventType. The type is captured by value because the loop variable changes
            // with each entry.
            const char* names[] = {"enter", "exit", "down", "up", "click", "init", "begin", "drag", "end"};
            journal.push_back(names[static_cast<int>(type)]);
        });
    input.Drag({20, 20}, {80, 20}, 0.05);
    EXPECT_THAT(journal, ElementsAre("down", "begin", "drag", "drag", "drag", "up", "end", "exit"));
    EXPECT_THAT(counter->seen, ElementsAre("Key"));

    relay->Clear();
    // Emptied after Clear so that entries from the drag can't hide whether the tap recorded
    // anything.
    journal.clear();
    input.Tap({20, 20});
    EXPECT_TRUE(journal.empty());
}

TEST_F(Controls, TheHardwareKeysReachComponentsThroughInput) {
    // The raw event shows up as state only after a frame has run, hence the call to Frames before
    // the check.
    input.state().Key(KeyCode::Alpha5, true);
    input.Frames();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Alpha5));
    // Presses and releases the key over successive frames, so on return the current frame is the
    // one with the release.
    input.Key(KeyCode::Space);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space)) << "pressed in the frame before";
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
}

}  // namespace
}  // namespace pb::test

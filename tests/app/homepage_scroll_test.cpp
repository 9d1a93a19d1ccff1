// The endless vertical list and the hint animation that plays before a list can be scrolled.
#include <gtest/gtest.h>

#include "app/content/UiKit.h"
#include "app/homepage/InfiniteScroll.h"
#include "app/homepage/ScrollRectAnimationFix.h"
#include "tests/support/EngineFixture.h"

namespace pb::test {
namespace {

// Drives an InfiniteScroll by writing the content's position directly and running a frame, then
// compares item order and remaining offset. Each test starts from the list built in SetUp, whose
// pointers refer to live scene nodes and components.
class EndlessList : public EngineTest {
  protected:
    // Five items 100 high, 10 apart, in a scroll view 300 high.
    void SetUp() override {
        EngineTest::SetUp();
        SceneNode* canvas = UiKit::MainCanvas();
        SceneNode* view = UiKit::Node(canvas, "List", {100, 100, 400, 300});
        scroll = view->AddComponent<ScrollView>();
        scroll->horizontal = false;
        // Unrestricted movement and no inertia leave the content where a test puts it, even at
        // -30, so any change in position comes from the endless list.
        scroll->movementType = ScrollView::MovementType::Unrestricted;
        scroll->inertia = false;
        SceneNode* items = UiKit::Node(view, "Content", {0, 0, 400, 540});
        auto& rect = items->UseTransform<RectTransform>();
        rect.SetAnchoredPosition({0, 0});
        auto* layout = items->AddComponent<VerticalLayoutGroup>();
        layout->spacing = 10;
        layout->childControlHeight = layout->childForceExpandHeight = false;
        for (int i = 0; i < 5; ++i) UiKit::Node(items, std::to_string(i), {0, 0, 400, 100});
        scroll->content = rect;
        endless = view->AddComponent<InfiniteScroll>();
        endless->scrollRect = scroll;
        endless->content = rect;
        endless->layout = layout;
        content = &rect;
        // The component has to run one frame before the test body, which reads itemHeight without
        // stepping first.
        runner.Step();
    }
    // Names are the single digits 0 to 4, so the joined string shows the sibling order, one
    // character per item.
    std::string Order() const {
        std::string s;
        for (SceneNode* c : content->node()->children()) s += c->name();
        return s;
    }

    ScrollView* scroll = nullptr;
    InfiniteScroll* endless = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(EndlessList, ItemsCirculateAndTheContentStaysWithinOneItem) {
    // One item and its gap: 100 + 10. Each item moved shifts the content by this much, so 250
    // becomes 140, then 30, with items 0 and 1 now last.
    EXPECT_EQ(endless->itemHeight, 110);
    struct Case {
        float scrolledTo;
        const char* order;
        float y;
    };
    const Case cases[] = {
        {250, "23401", 30},   // two items moved from the top to the bottom
        {50, "01234", 50},    // within one item: nothing moves
        {110, "01234", 110},  // exactly one item: not past it yet
        {-30, "40123", 80},   // past the start: the last item comes to the front
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scrolledTo);
        // Back to the original order, then the scroll view moves the content.
        for (int i = 0; i < 5; ++i) content->node()->FindChild(std::to_string(i))->SetSiblingIndex(i);
        content->SetAnchoredPosition({0, 0});
        runner.Step();
        // Cleared after the resetting frame, so that entry 0 below comes from the scrolled frame.
        // The rfind call with position 0 is a prefix check.
        log.Clear();
        content->SetAnchoredPosition({0, c.scrolledTo});
        runner.Step();
        EXPECT_EQ(Order(), c.order);
        EXPECT_FLOAT_EQ(content->anchoredPosition().y, c.y);
        EXPECT_EQ(log.texts().at(0).rfind("Scroll Value: (", 0), 0u);
    }
}

TEST_F(EndlessList, AnEmptyListTurnsTheComponentOff) {
    SceneNode* empty = UiKit::Node(scroll->node(), "Empty", {0, 0, 10, 10});
    auto* other = empty->AddComponent<InfiniteScroll>();
    other->scrollRect = scroll;
    other->content = &empty->UseTransform<RectTransform>();
    // Borrowing the working list's layout leaves the lack of items as the reason for switching
    // off.
    other->layout = endless->layout;
    runner.Step();
    EXPECT_FALSE(other->enabled());
}

TEST_F(EndlessList, TheListScrollsOnlyAfterTheHintAnimation) {
    auto clip = std::make_shared<AnimationClip>();
    clip->length = 1.5f;
    auto controller = std::make_shared<AnimatorController>();
    controller->AddLayer("Base Layer");
    controller->AddState(0, "Hint", clip);
    SceneNode* hint = SceneNode::Create("Hint", scroll->node());
    auto* animator = hint->AddComponent<Animator>();
    animator->controller = controller;
    auto* fix = hint->AddComponent<ScrollRectAnimationFix>();
    fix->scrollAnimator = animator;
    fix->scrollRect = scroll;
    runner.Step();
    EXPECT_FALSE(scroll->enabled());
    // The first frame plus 1.4 s stays just short of the 1.5 s clip; another 0.2 s passes its end.
    runner.RunFor(1.4);
    EXPECT_FALSE(scroll->enabled());
    runner.RunFor(0.2);
    EXPECT_TRUE(scroll->enabled());
    EXPECT_FALSE(animator->enabled());
}

}  // namespace
}  // namespace pb::test

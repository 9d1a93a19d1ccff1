// Layout groups, the content size fitter and layout elements against hand-computed rectangles.
#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/ui/UiFixture.h"

namespace pb::test {
namespace {

class Layout : public UiTest {
  protected:
    SceneNode* Item(SceneNode* parent, const std::string& name, float preferredHeight) {
        SceneNode* n = Panel(name, parent, {0, 0, 10, 10});
        // The group sets the size of its children, so the 10 x 10 of the panel doesn't last; the
        // height it gives comes from this element.
        n->AddComponent<LayoutElement>()->preferredHeight = preferredHeight;
        return n;
    }
    void ExpectScreen(SceneNode* n, Rect r) {
        Rect s = ScreenRectOf(n);
        EXPECT_NEAR(s.x, r.x, 1e-3) << n->name();
        EXPECT_NEAR(s.y, r.y, 1e-3) << n->name();
        EXPECT_NEAR(s.width, r.width, 1e-3) << n->name();
        EXPECT_NEAR(s.height, r.height, 1e-3) << n->name();
    }
};

TEST_F(Layout, VerticalListStacksItemsFromTheTopWithPaddingAndSpacing) {
    SceneNode* list = Box("List", canvasNode, {100, 0, 400, 1000});
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom. Items are 400 - 10 - 10 = 380 wide, and the first
    // one's top edge is at 1000 - 20 = 980.
    group->padding = {10, 10, 20, 5};
    group->spacing = 8;
    group->childForceExpandHeight = false;
    SceneNode* a = Item(list, "A", 50);
    SceneNode* b = Item(list, "B", 70);
    SceneNode* hidden = Item(list, "Hidden", 500);
    // An inactive item takes neither height nor spacing, so C follows directly after B.
    hidden->SetActive(false);
    SceneNode* c = Item(list, "C", 30);
    SceneNode* free = Box("Free", list, {0, 0, 40, 40});
    // Left out of the stacking and of the preferred height, it keeps its own place and size in the
    // list's lower-left corner.
    free->AddComponent<LayoutElement>()->ignoreLayout = true;

    runner.Step();
    ExpectScreen(a, {110, 930, 380, 50});
    // Each item hangs 8 below the one before: 930 - 8 - 70 = 852 for B, then 852 - 8 - 30 = 814
    // for C.
    ExpectScreen(b, {110, 852, 380, 70});
    ExpectScreen(c, {110, 814, 380, 30});
    ExpectScreen(free, {100, 0, 40, 40});
    auto& rt = list->UseTransform<RectTransform>();
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(rt), 20 + 5 + 50 + 70 + 30 + 2 * 8);

    // Sized to its items and hanging from the top, the list keeps its top edge.
    rt.SetPivot({0, 1});
    // With the pivot in the top left corner this position names that corner, so a new height moves
    // just the bottom edge, to 1000 - 191 = 809. C stays at 814, above the bottom padding of 5.
    rt.SetAnchoredPosition({100, 1000});
    auto* fitter = list->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    // Brings the layout up to date at once, without running a frame.
    Canvas::ForceUpdateCanvases();
    ExpectScreen(list, {100, 1000 - 191, 400, 191});
    ExpectScreen(c, {110, 814, 380, 30});
}

TEST_F(Layout, ChildrenAreAlignedWhenTheGroupDoesNotSizeThem) {
    SceneNode* row = Box("Row", canvasNode, {0, 0, 600, 200});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    // The children keep the sizes they were made with, and the group decides only where they go.
    group->childControlWidth = group->childControlHeight = false;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    group->spacing = 10;
    group->childAlignment = TextAlign::MiddleCenter;
    SceneNode* a = Box("A", row, {0, 0, 100, 50});
    SceneNode* b = Box("B", row, {0, 0, 200, 100});
    Canvas::ForceUpdateCanvases();
    // 310 wide in total, centred in 600: starts at 145.
    ExpectScreen(a, {145, 75, 100, 50});
    // B starts after A and the gap, at 145 + 100 + 10 = 255. Each child is centred on its own in
    // the height of 200: 75 below A and 50 below B.
    ExpectScreen(b, {255, 50, 200, 100});
}

TEST_F(Layout, ForceExpandSharesTheSpareSpaceByFlexibleSize) {
    SceneNode* row = Box("Row", canvasNode, {0, 0, 500, 100});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    // With forced expansion off, the spare width is divided by flexibleWidth alone.
    group->childForceExpandWidth = false;
    SceneNode* a = Box("A", row, {0, 0, 1, 1});
    auto* ea = a->AddComponent<LayoutElement>();
    ea->preferredWidth = 100;
    ea->flexibleWidth = 1;
    SceneNode* b = Box("B", row, {0, 0, 1, 1});
    auto* eb = b->AddComponent<LayoutElement>();
    eb->preferredWidth = 100;
    eb->flexibleWidth = 3;
    Canvas::ForceUpdateCanvases();
    // 300 spare: a quarter to A, three quarters to B.
    ExpectScreen(a, {0, 0, 175, 100});
    // The shares are added to the preferred widths: 100 + 75 = 175 for A and 100 + 225 = 325 for
    // B.
    ExpectScreen(b, {175, 0, 325, 100});
}

TEST_F(Layout, FlexibleGridFitsThreeColumnsAndFillsRowsFromTheStartCorner) {
    SceneNode* grid = Box("Grid", canvasNode, {0, 0, 350, 500});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    // The padding leaves 330 of the width. Three cells with two gaps need 320 and fit, while four
    // would need 430, so seven cells make rows of 3, 3 and 1.
    g->padding = {10, 10, 10, 10};
    g->cellSize = {100, 80};
    g->spacing = {10, 6};
    std::vector<SceneNode*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(Panel("Cell" + std::to_string(i), grid, {0, 0, 1, 1}));

    struct Case {
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Axis axis;
        int index;
        Vec2 lowerLeft;
    };
    using C = GridLayoutGroup::Corner;
    using A = GridLayoutGroup::Axis;
    // The start corner changes the order inside the block of cells, not the block's place. From
    // the upper right, cell 0 is in the third column at 10 + 2 * 110 = 230; from the lower left it
    // is in the bottom row at 410 - 2 * 86 = 238.
    const Case cases[] = {
        {C::UpperLeft, A::Horizontal, 0, {10, 410}},   // row 0 starts 10 below the top (500)
        {C::UpperLeft, A::Horizontal, 4, {120, 324}},  // column 1, row 1
        {C::UpperLeft, A::Horizontal, 6, {10, 238}},   // row 2
        {C::UpperRight, A::Horizontal, 0, {230, 410}}, {C::LowerLeft, A::Horizontal, 0, {10, 238}},
        {C::UpperLeft, A::Vertical, 4, {10, 66}},    // columns of 5 rows fit in 500: row 4
        {C::UpperLeft, A::Vertical, 6, {120, 324}},  // column 1, row 1
    };
    for (const Case& c : cases) {
        g->startCorner = c.corner;
        g->startAxis = c.axis;
        Canvas::ForceUpdateCanvases();
        ExpectScreen(cells[c.index], {c.lowerLeft.x, c.lowerLeft.y, 100, 80});
    }

    g->startCorner = C::UpperLeft;
    g->startAxis = A::Horizontal;
    auto& rt = grid->UseTransform<RectTransform>();
    // Each row counts 80 plus a gap of 6, less the one gap after the last row. The 20 is the
    // padding above and below.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(rt), 20 + 3 * 86 - 6);
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 2;
    Canvas::ForceUpdateCanvases();
    // With two columns cell 3 is in column 1 of row 1, and seven cells now need four rows.
    ExpectScreen(cells[3], {120, 324, 100, 80});
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(rt), 20 + 4 * 86 - 6);
    g->constraint = GridLayoutGroup::Constraint::FixedRowCount;  // 2 rows: 4 columns
    Canvas::ForceUpdateCanvases();
    ExpectScreen(cells[5], {120, 324, 100, 80});
    // Seven cells in two rows need four columns. The preferred width of 450 is more than the
    // grid's actual 350.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), 20 + 4 * 110 - 10);
}

TEST_F(Layout, ADisabledGroupLeavesMovedChildrenWhereTheyAre) {
    SceneNode* list = Box("List", canvasNode, {0, 0, 200, 400});
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    group->childForceExpandHeight = false;
    SceneNode* a = Item(list, "A", 100);
    runner.Step();
    ExpectScreen(a, {0, 300, 200, 100});

    group->SetEnabled(false);
    // The group has left the child hanging from the top edge, so -250 counts down from 400 and
    // puts its lower edge at 150.
    a->UseTransform<RectTransform>().SetAnchoredPosition({0, -250});
    // Several frames pass, so a layout that came late would be noticed.
    runner.Step(3);
    ExpectScreen(a, {0, 150, 200, 100});

    // Enabling the group is enough to have the child laid out again; nothing else about it has
    // changed.
    group->SetEnabled(true);
    runner.Step();
    ExpectScreen(a, {0, 300, 200, 100});
}

TEST_F(Layout, TextReportsItsMeasuredSizeAndWrapsAtTheWidthItIsGiven) {
    SceneNode* list = Box("List", canvasNode, {0, 0, 200, 800});
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    group->childForceExpandHeight = false;
    SceneNode* label = Box("Label", list, {0, 0, 1, 1});
    auto* text = label->AddComponent<Text>();
    text->fontSize = 20;
    text->text = std::string(40, 'a');  // about 416 wide at 20: three lines in 200
    Canvas::ForceUpdateCanvases();
    Rect r = ScreenRectOf(label);
    EXPECT_FLOAT_EQ(r.width, 200);
    // Three lines of 24 each at font size 20. The height is measured at the 200 the group gives,
    // not at the label's initial width of 1.
    EXPECT_FLOAT_EQ(r.height, 3 * 24);
    ASSERT_NE(text->DisplayText(), nullptr);
    EXPECT_EQ(*text->DisplayText(), text->text);

    // The renderer's own measuring takes over, and leaving restores the estimate.
    struct Fixed : TextMetrics {
        // Ignores its arguments, so a height of 45 can have come from nowhere else.
        Vec2 Measure(const std::string&, float, float, bool) override { return {123, 45}; }
    };
    TextMetrics::Set(std::make_shared<Fixed>());
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(ScreenRectOf(label).height, 45);
    // Null takes the replacement out again, and the next layout returns to three lines of 24.
    TextMetrics::Set(nullptr);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(ScreenRectOf(label).height, 3 * 24);
}

}  // namespace
}  // namespace pb::test

// What the UI draws: order, tint, canvas-group alpha, fills, nine-slice and procedural sprites.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/DrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RoundedRectSprite.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"

namespace pb::test {
namespace {

class Graphics : public UiTest {
  protected:
    // Draws one frame and returns its items.
    const std::vector<DrawItem>& Frame() {
        // Clearing first leaves the items of this one frame in the list. The result refers to the
        // draw list's own storage, so another call to Frame replaces what an earlier result shows.
        engine.Service<DrawList>().Clear();
        runner.Step();
        return engine.Service<DrawList>().items();
    }
    // std::get throws if the item holds another shape, such as DrawText, so a wrong kind of item
    // fails the test.
    static const DrawMesh& Mesh(const DrawItem& d) { return std::get<DrawMesh>(d.shape); }
    static Rect Extent(const DrawMesh& m) {
        // The bounds start inside out so that the first vertex sets both corners. A mesh without
        // vertices would come out with a negative size.
        Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (const Vertex& v : m.vertices) {
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
        }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    static float Area(const DrawMesh& m) {
        float a = 0;
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            Vec2 p = m.vertices[m.indices[i]].position, q = m.vertices[m.indices[i + 1]].position,
                 r = m.vertices[m.indices[i + 2]].position;
            // Half the absolute cross product is the triangle's area whichever way it winds.
            // Triangles that overlap are counted twice, so a sum that matches also speaks against
            // overlap.
            a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
        }
        return a;
    }
};

TEST_F(Graphics, ElementsDrawInHierarchyOrderAndCanvasesBySortingOrder) {
    SceneNode* back = Panel("Back", canvasNode, {0, 0, 10, 10});
    back->GetComponent<Image>()->color = Color::Red();
    SceneNode* front = Panel("Front", canvasNode, {0, 0, 10, 10});
    front->GetComponent<Image>()->color = Color::Green();
    // Created after Front but placed under Back. Drawing goes depth first, so it comes right after
    // Back and before Front.
    Panel("Child", back, {0, 0, 5, 5})->GetComponent<Image>()->color = Color::Blue();
    SceneNode* topNode = SceneNode::Create("Top");
    topNode->AddComponent<Canvas>()->sortingOrder = 10;
    Panel("Popup", topNode, {0, 0, 10, 10})->GetComponent<Image>()->color = Color::Yellow();
    canvas->sortingOrder = 0;

    // Each element has a colour of its own, so the colour of its first vertex is enough to tell
    // which one was drawn.
    auto colours = [&] {
        std::vector<Color> out;
        for (const DrawItem& d : Frame()) {
            EXPECT_EQ(d.space, DrawSpace::Screen);
            out.push_back(Mesh(d).vertices[0].color);
        }
        return out;
    };
    EXPECT_EQ(colours(), (std::vector<Color>{Color::Red(), Color::Blue(), Color::Green(), Color::Yellow()}));
    // Front now precedes Back together with Back's child, and an order of -1 puts the whole Top
    // canvas before the main one at 0.
    front->transform().node()->SetAsFirstSibling();
    topNode->GetComponent<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(colours(), (std::vector<Color>{Color::Yellow(), Color::Green(), Color::Red(), Color::Blue()}));

    // A nested canvas that overrides sorting draws its subtree in its own place, faded by the
    // group above it just once.
    SceneNode* badge = Panel("Badge", back, {0, 0, 2, 2});
    // The group sits on the same node as the nested canvas. Applied once it gives alpha 0.5;
    // applied again through the nested canvas it would give 0.25.
    badge->AddComponent<CanvasGroup>()->alpha = 0.5f;
    badge->AddComponent<Canvas>()->overrideSorting = true;
    badge->GetComponent<Canvas>()->sortingOrder = 3;
    badge->GetComponent<Image>()->color = Color::Black();
    EXPECT_EQ(colours(), (std::vector<Color>{Color::Yellow(), Color::Green(), Color::Red(), Color::Blue(),
                                             Color::Black().WithAlpha(0.5f)}));
    std::vector<RaycastResult> hits;
    // The point lies inside all the panels. The badge wins because it is drawn last, and the hit
    // reports the nested canvas's order of 3, not the 0 of the canvas around it.
    EventSystem::Current().RaycastAll({1, 1}, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].gameObject(), badge);
    EXPECT_EQ(hits[0].sortingOrder, 3);
}

TEST_F(Graphics, CanvasGroupAlphaMultipliesDownTheTreeAndHiddenThingsDrawNothing) {
    SceneNode* panel = Panel("Panel", canvasNode, {0, 0, 100, 100});
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    SceneNode* inner = Panel("Inner", panel, {0, 0, 50, 50});
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    inner->GetComponent<Image>()->color = Color::White().WithAlpha(0.8f);
    // An inactive node, a disabled image and a rectangle of zero width are three separate ways to
    // draw nothing; the count of two items below covers them all.
    Panel("Off", canvasNode, {0, 0, 1, 1})->SetActive(false);
    Panel("Disabled", canvasNode, {0, 0, 1, 1})->GetComponent<Image>()->SetEnabled(false);
    Panel("Empty", canvasNode, {0, 0, 0, 10});
    auto& items = Frame();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FLOAT_EQ(Mesh(items[0]).vertices[0].color.a, 0.5f);
    // The inner image's own alpha is multiplied by both groups: 0.8 * 0.5 * 0.5 = 0.2. The outer
    // panel passes through its own group alone.
    EXPECT_FLOAT_EQ(Mesh(items[1]).vertices[0].color.a, 0.2f);
}

TEST_F(Graphics, ButtonsTintTheirImageWhilePressedAndKeepTheImageColour) {
    // Box is used here because a Panel already carries an Image, and this test needs the Button to
    // be there first.
    SceneNode* b = Box("B", canvasNode, {0, 0, 100, 100});
    auto* button = b->AddComponent<Button>();  // before its image: it finds the image later
    auto* img = b->AddComponent<Image>();
    img->color = Color(1, 0.5f, 1);
    // Without a fade the full tint shows in the very next drawn frame, which allows exact
    // comparisons.
    button->colors.fadeDuration = 0;
    auto drawn = [&] { return Mesh(Frame()[0]).vertices[0].color; };
    EXPECT_EQ(drawn(), Color(1, 0.5f, 1));
    input.Press({50, 50});
    Color pressed = drawn();
    // The tint multiplies the image's colour: 0.78 * 1 for red and 0.78 * 0.5 = 0.39 for green.
    EXPECT_FLOAT_EQ(pressed.r, 0.78f);
    EXPECT_FLOAT_EQ(pressed.g, 0.39f);
    EXPECT_EQ(img->color, Color(1, 0.5f, 1)) << "the tint is separate from the image's own colour";
    input.Release({50, 50});
    EXPECT_EQ(drawn(), Color(1, 0.5f, 1));
    button->interactable = false;
    EXPECT_FLOAT_EQ(drawn().a, 0.5f) << "disabled colour";
}

TEST_F(Graphics, TheTintFadesOverTheFadeDuration) {
    SceneNode* b = Panel("B", canvasNode, {0, 0, 100, 100});
    b->AddComponent<Button>()->colors.fadeDuration = 0.1f;
    input.Press({50, 50});  // the fade starts in this frame
    input.Frames(2);
    float mid = Mesh(Frame()[0]).vertices[0].color.r;
    // Checked against bounds and not an exact value, since the point reached in the fade depends
    // on the length of a frame. The tint has left 1 and not yet arrived at 0.78.
    EXPECT_LT(mid, 1);
    EXPECT_GT(mid, 0.78f);
    // Enough further frames for the fade to run out, after which the tint rests on the pressed
    // colour.
    input.Frames(6);
    EXPECT_FLOAT_EQ(Mesh(Frame()[0]).vertices[0].color.r, 0.78f);
}

TEST_F(Graphics, FillMethodsShowTheFilledPart) {
    SceneNode* n = Panel("Fill", canvasNode, {100, 100, 200, 100});
    auto* img = n->GetComponent<Image>();
    img->type = Image::Type::Filled;
    // Extent and area are checked together because the extent alone can't tell a cut corner from a
    // full rectangle.
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        Rect extent;
        float area;
    };
    using M = Image::FillMethod;
    // In the last case the wedge lies in the lower right quarter, 100 x 50 = 5000. The 45 degree
    // ray from the centre (200, 150) meets the bottom edge at (250, 100) and cuts off a triangle
    // of 50 * 50 / 2 = 1250, which leaves 3750.
    const Case cases[] = {
        {M::Horizontal, 0, 0.25f, {100, 100, 50, 100}, 5000},
        {M::Horizontal, 1, 0.25f, {250, 100, 50, 100}, 5000},
        {M::Vertical, 0, 0.5f, {100, 100, 200, 50}, 10000},
        {M::Vertical, 1, 0.5f, {100, 150, 200, 50}, 10000},
        {M::Radial360, 0, 0.5f, {100, 100, 100, 100}, 10000},  // clockwise from the bottom: the left half
        {M::Radial360, 2, 0.5f, {200, 100, 100, 100}, 10000},  // from the top: the right half
        {M::Radial360, 0, 1.0f, {100, 100, 200, 100}, 20000},
        {M::Radial360, 1, 0.125f, {200, 100, 100, 50}, 3750},  // from the right, clockwise 45 degrees
    };
    for (const Case& c : cases) {
        // One image serves all the cases, so each case sets all three fill fields and inherits
        // nothing from the one before.
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        auto& items = Frame();
        ASSERT_EQ(items.size(), 1u);
        Rect e = Extent(Mesh(items[0]));
        EXPECT_NEAR(e.x, c.extent.x, 1e-2) << int(c.method) << c.origin;
        EXPECT_NEAR(e.y, c.extent.y, 1e-2) << int(c.method) << c.origin;
        EXPECT_NEAR(e.width, c.extent.width, 1e-2) << int(c.method) << c.origin;
        EXPECT_NEAR(e.height, c.extent.height, 1e-2) << int(c.method) << c.origin;
        EXPECT_NEAR(Area(Mesh(items[0])), c.area, 1) << int(c.method) << c.origin;
    }
    // An empty fill adds no item at all, not an item with an empty mesh.
    img->fillAmount = 0;
    EXPECT_TRUE(Frame().empty());
}

TEST_F(Graphics, RoundedSpritesAreSoftEdgedCachedAndNineSliced) {
    auto s = RoundedRectSprite::Get(64, 32, 12, Color::Red());
    // Compares identity: equal parameters return the same sprite object, and a different radius
    // gives another one.
    EXPECT_EQ(RoundedRectSprite::Get(64, 32, 12, Color::Red()), s) << "cached by parameters";
    EXPECT_NE(RoundedRectSprite::Get(64, 32, 10, Color::Red()), s);
    const Texture& t = *s->texture;
    auto alpha = [&](int x, int y) { return Texture::Unpack(t.GetPixel(x, y)).a; };
    EXPECT_EQ(alpha(0, 0), 0) << "the corner is cut away";
    EXPECT_EQ(alpha(32, 16), 1);
    EXPECT_EQ(alpha(32, 0), 1) << "straight edges are solid";
    // The corner's arc has its centre at (12, 12) and radius 12. The middle of this pixel, (2.5,
    // 4.5), is about 12.1 away, so the edge runs through the pixel and covers it in part.
    float edge = alpha(2, 4);  // on the corner arc
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 1);
    EXPECT_EQ(Texture::Unpack(t.GetPixel(32, 16)).r, 1);
    EXPECT_EQ(s->border[0], 12);

    auto circle = RoundedRectSprite::Circle(40);
    // The middle of pixel (5, 5) is 14.5 from the circle's centre on both axes, about 20.5 away,
    // just beyond the radius of 20.
    EXPECT_EQ(Texture::Unpack(circle->texture->GetPixel(5, 5)).a, 0);
    EXPECT_EQ(Texture::Unpack(circle->texture->GetPixel(20, 20)).a, 1);
    // An impossible size still yields a usable sprite with a texture one pixel wide, and a single
    // log message.
    auto bad = RoundedRectSprite::Get(0, -3, 5);
    EXPECT_EQ(bad->texture->width(), 1);
    EXPECT_EQ(log.Count("RoundedRectSprite: size 0x-3 is outside 1..4096"), 1);

    // Sliced over a 300 x 100 rectangle: nine quads, corners kept at 12 units.
    SceneNode* n = Panel("Pill", canvasNode, {0, 0, 300, 100});
    auto* img = n->GetComponent<Image>();
    img->sprite = s;
    img->type = Image::Type::Sliced;
    const DrawMesh& m = Mesh(Frame()[0]);
    EXPECT_EQ(m.texture, s->texture);
    // Nine quads of four vertices each. The first quad is the lower-left corner, and its vertex 2
    // is the corner nearest the middle.
    ASSERT_EQ(m.vertices.size(), 36u);
    EXPECT_EQ(m.vertices[2].position, (Vec2{12, 12}));  // top right of the lower-left corner
    // The corner takes 12 of the texture's 64 pixels, however wide the rectangle is.
    EXPECT_FLOAT_EQ(m.vertices[2].uv.x, 12.0f / 64);
}

TEST_F(Graphics, PreserveAspectFitsTheSpriteInsideTheRectangle) {
    SceneNode* n = Panel("Pic", canvasNode, {0, 0, 300, 100});
    auto* img = n->GetComponent<Image>();
    img->sprite = RoundedRectSprite::Get(50, 50, 0);
    img->preserveAspect = true;
    // A 50 x 50 sprite could grow sixfold in width but twofold in height. The smaller factor wins,
    // which gives 100 x 100.
    EXPECT_EQ(Extent(Mesh(Frame()[0])), (Rect{0, 0, 100, 100})) << "pivot at the lower left";
    img->SetNativeSize();
    EXPECT_EQ(ScreenRectOf(n).size(), (Vec2{50, 50}));
}

TEST_F(Graphics, TextDrawsInItsScreenRectangleAtTheCanvasScale) {
    // The expected numbers follow from a canvas scale of 2/3 at this screen size: 300 becomes 200,
    // the width 600 becomes 400 and the font size 60 becomes 40.
    Screen::SetSize(1280, 720);
    SceneNode* n = Box("Label", canvasNode, {300, 150, 600, 90});
    auto* text = n->AddComponent<Text>();
    text->text = "Hello";
    text->fontSize = 60;
    auto& items = Frame();
    ASSERT_EQ(items.size(), 1u);
    const DrawText& t = std::get<DrawText>(items[0].shape);
    EXPECT_EQ(t.text, "Hello");
    EXPECT_NEAR(t.fontSize, 40, 1e-3);
    EXPECT_NEAR(t.rect.x, 200, 1e-3);
    EXPECT_NEAR(t.rect.width, 400, 1e-3);
    // Text without characters adds no item. The references taken above belong to the earlier frame
    // and are not used after this point.
    text->text.clear();
    EXPECT_TRUE(Frame().empty());
}

}  // namespace
}  // namespace pb::test

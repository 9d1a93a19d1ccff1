/*
 * Steps the engine one frame at a time and checks what sprite renderers add to the shared
 * DrawList. Each test builds nodes, sets up a SpriteRenderer, calls Frame() and reads the DrawMesh
 * held in an item's shape. The vertices are compared by index, in the order lower left, lower
 * right, upper right, upper left of the sprite. Nodes stay in the fixture's engine between frames,
 * so a test that counts items has to remove what it no longer wants drawn.
 */
#include "engine/core/SpriteRenderer.h"

#include <gmock/gmock.h>

#include "engine/core/DrawList.h"
#include "tests/support/EngineFixture.h"

namespace pb {
namespace {

class SpriteRendererTest : public test::EngineTest {
  protected:
    // The items the sprite renderers add in one frame.
    std::vector<DrawItem> Frame() {
        // Items left by an earlier step would be counted too, so the list is emptied before
        // stepping. The result is copied out before the second Clear empties the list again.
        DrawList& list = engine.Service<DrawList>();
        list.Clear();
        runner.Step();
        std::vector<DrawItem> items = list.items();
        list.Clear();
        return items;
    }
    static std::shared_ptr<Sprite> MakeSprite(Rect rect, Vec2 pivot, float ppu,
                                              std::shared_ptr<Texture> tex = nullptr) {
        auto s = std::make_shared<Sprite>();
        // With no texture given, one is made that just reaches the rect's far corner: {0, 0, 200,
        // 100} gets 200 x 100 pixels.
        s->texture =
            tex ? tex : std::make_shared<Texture>("t", int(rect.x + rect.width), int(rect.y + rect.height));
        s->rect = rect;
        s->pivot = pivot;
        s->pixelsPerUnit = ppu;
        return s;
    }
};

// The tolerance absorbs float rounding, as in a quarter turn, whose cosine does not come out as
// exactly 0.
void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST_F(SpriteRendererTest, QuadFollowsSizePivotAndWorldTransform) {
    struct Case {
        const char* what;
        Vec2 pivot;
        Vec3 position;
        float rotation;
        Vec3 scale;
        Vec2 corners[4];  // lower left, lower right, upper right, upper left of the sprite
    };
    // A 200 x 100 pixel sprite at 100 pixels per unit is 2 x 1 world units.
    const Case cases[] = {
        {"centred pivot",
         {0.5f, 0.5f},
         {1, 2, 0},
         0,
         {1, 1, 1},
         {{0, 1.5f}, {2, 1.5f}, {2, 2.5f}, {0, 2.5f}}},
        {"lower-left pivot", {0, 0}, {1, 2, 0}, 0, {1, 1, 1}, {{1, 2}, {3, 2}, {3, 3}, {1, 3}}},
        {"scaled", {0, 0}, {0, 0, 0}, 0, {2, 3, 1}, {{0, 0}, {4, 0}, {4, 3}, {0, 3}}},
        {"rotated a quarter turn", {0, 0}, {0, 0, 0}, 90, {1, 1, 1}, {{0, 0}, {0, 2}, {-1, 2}, {-1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneNode* node = SceneNode::Create("Sprite");
        node->transform().SetLocalPosition(c.position);
        node->transform().SetLocalRotation(c.rotation);
        node->transform().SetLocalScale(c.scale);
        // For the centred pivot the lower-left corner is 1 - 0.5 * 2 = 0 and 2 - 0.5 * 1 = 1.5.
        // The quarter turn is counterclockwise, so the lower-right corner (2, 0) lands on (0, 2)
        // but keeps index 1.
        node->AddComponent<SpriteRenderer>()->sprite = MakeSprite({0, 0, 200, 100}, c.pivot, 100);
        auto items = Frame();
        ASSERT_EQ(items.size(), 1u);
        const auto& mesh = std::get<DrawMesh>(items[0].shape);
        ASSERT_EQ(mesh.vertices.size(), 4u);
        for (int i = 0; i < 4; ++i) ExpectNear(mesh.vertices[i].position, c.corners[i]);
        // Without this the next case would find two items in its frame and fail the size check.
        DestroyImmediate(node);
    }
}

TEST_F(SpriteRendererTest, FollowsParentAndDrawsInTheWorldWithItsSortingAndTint) {
    SceneNode* parent = SceneNode::Create("Parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    SceneNode* child = SceneNode::Create("Child", parent);
    auto* r = child->AddComponent<SpriteRenderer>();
    r->sprite = MakeSprite({0, 0, 100, 100}, {0.5f, 0.5f}, 100);
    r->color = Color::Red();
    r->sortingLayer = 2;
    r->sortingOrder = -3;
    auto items = Frame();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].space, DrawSpace::World);
    EXPECT_EQ(items[0].sortingLayer, 2);
    EXPECT_EQ(items[0].sortingOrder, -3);
    const auto& mesh = std::get<DrawMesh>(items[0].shape);
    EXPECT_EQ(mesh.texture, r->sprite->texture);
    EXPECT_EQ(mesh.vertices[0].color, Color::Red());
    // The child has no offset of its own, so the parent's x of 10 less half the 1-unit width gives
    // 9.5.
    ExpectNear(mesh.vertices[0].position, {9.5f, -0.5f});
    EXPECT_EQ(r->bounds(), (Rect{9.5f, -0.5f, 1, 1}));
}

TEST_F(SpriteRendererTest, UvsCoverTheSpriteRectAndFlipMirrorsAboutThePivot) {
    auto atlas = std::make_shared<Texture>("atlas", 400, 200);
    SceneNode* node = SceneNode::Create("Sprite");
    auto* r = node->AddComponent<SpriteRenderer>();
    r->sprite = MakeSprite({100, 50, 200, 100}, {0, 0}, 100, atlas);
    // The mesh is copied because the vector returned by Frame() is gone at the end of the
    // statement. The rect spans x 100 to 300 of 400 and y 50 to 150 of 200, hence 0.25 to 0.75
    // both ways.
    auto mesh = std::get<DrawMesh>(Frame()[0].shape);
    ExpectNear(mesh.vertices[0].uv, {0.25f, 0.25f});
    ExpectNear(mesh.vertices[2].uv, {0.75f, 0.75f});

    r->flipX = true;
    mesh = std::get<DrawMesh>(Frame()[0].shape);
    // The sprite's lower-left texel now sits at the right, mirrored about the pivot (x = 0).
    ExpectNear(mesh.vertices[0].position, {0, 0});
    // Vertex 1 keeps its texture coordinate and only its position is mirrored, from x = 2 to x =
    // -2.
    ExpectNear(mesh.vertices[1].position, {-2, 0});
    ExpectNear(mesh.vertices[1].uv, {0.75f, 0.25f});

    r->flipX = false;
    r->flipY = true;
    mesh = std::get<DrawMesh>(Frame()[0].shape);
    ExpectNear(mesh.vertices[2].position, {2, -1});
}

TEST_F(SpriteRendererTest, WithoutASpriteDrawsASolidQuadOfItsSize) {
    SceneNode* node = SceneNode::Create("Block");
    auto* r = node->AddComponent<SpriteRenderer>();
    r->size = {3, 1};
    r->color = Color::Blue();
    auto items = Frame();
    ASSERT_EQ(items.size(), 1u);
    const auto& mesh = std::get<DrawMesh>(items[0].shape);
    EXPECT_EQ(mesh.texture, nullptr);
    // The plain quad is centred on the node: a size of 3 x 1 reaches 1.5 and 0.5 to each side.
    ExpectNear(mesh.vertices[0].position, {-1.5f, -0.5f});
    ExpectNear(mesh.vertices[2].position, {1.5f, 0.5f});
}

TEST_F(SpriteRendererTest, HiddenRenderersDrawNothing) {
    SceneNode* disabled = SceneNode::Create("Disabled");
    disabled->AddComponent<SpriteRenderer>()->SetEnabled(false);
    SceneNode* inactive = SceneNode::Create("Inactive");
    inactive->AddComponent<SpriteRenderer>();
    inactive->SetActive(false);
    SceneNode* destroyed = SceneNode::Create("Destroyed");
    destroyed->AddComponent<SpriteRenderer>();
    Destroy(destroyed);
    // A whole frame passes after Destroy before anything is counted, so the test does not settle
    // whether a node is still drawn in the frame that destroys it.
    runner.Step();
    EXPECT_TRUE(Frame().empty());

    inactive->SetActive(true);
    EXPECT_EQ(Frame().size(), 1u);
}

}  // namespace
}  // namespace pb

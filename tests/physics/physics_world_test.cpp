// Bodies, colliders and the fixed step, driven frame by frame through the headless runner.
#include <gmock/gmock.h>

#include "engine/core/Camera.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/EngineFixture.h"

namespace pb {
namespace {

using test::EngineTest;

// Builds small scenes from fixed and moving bodies, runs frames for a stated number of simulated
// seconds and compares positions, velocities and query results with values worked out from the
// shapes. Lengths are world units with y pointing up. A transform changed by hand shows in queries
// at once, without a step, while motion and contact need the runner to advance. Tolerances allow
// for the small errors of a stepped simulation.
class PhysicsTest : public EngineTest {
  protected:
    // A fixed box (no rigid body) centred at `at`.
    SceneNode* Ground(Vec2 at, Vec2 size, const char* name = "Ground") {
        SceneNode* n = SceneNode::Create(name);
        n->transform().SetPosition(at);
        n->AddComponent<BoxCollider2D>()->SetSize(size);
        return n;
    }
    // The body is given no type or gravity scale, so it falls by default; tests that want it to
    // float set the scale to 0 before the first step.
    SceneNode* DynamicBox(Vec2 at, const char* name = "Box") {
        SceneNode* n = SceneNode::Create(name);
        n->transform().SetPosition(at);
        n->AddComponent<Rigidbody2D>();
        n->AddComponent<BoxCollider2D>();
        return n;
    }
};

// The hello world: a box dropped from 4 units above a floor comes to rest standing on it.
TEST_F(PhysicsTest, FallingBodyComesToRestOnFixedCollider) {
    Ground({0, 0}, {20, 1});              // top face at y = 0.5
    SceneNode* box = DynamicBox({0, 4});  // 1 x 1, so it rests with its centre at y = 1
    auto* body = box->GetComponent<Rigidbody2D>();

    runner.RunFor(0.5);
    EXPECT_LT(box->transform().position().y, 3.0f) << "gravity pulls it down";
    EXPECT_LT(body->velocity().y, -1.0f);

    runner.RunFor(3.0);
    EXPECT_NEAR(box->transform().position().y, 1.0f, 0.02f);
    EXPECT_NEAR(box->transform().position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(box->transform().rotation(), 0.0f, 0.1f);
    EXPECT_NEAR(body->velocity().y, 0.0f, 0.05f);
}

TEST_F(PhysicsTest, ABodyRestingOnAMovedColliderFalls) {
    SceneNode* podium = Ground({0, 0}, {2, 1}, "Podium");
    SceneNode* box = DynamicBox({0, 1.2f});
    runner.RunFor(3.0);  // settled, and by now asleep
    ASSERT_NEAR(box->transform().position().y, 1.0f, 0.02f);

    // Nothing touches the box itself, so the move of its support has to wake it; a body left
    // asleep would hang in the air at y = 1.
    podium->transform().SetPosition({40, 0});  // the podium is shifted away by hand
    runner.RunFor(1.0);
    EXPECT_LT(box->transform().position().y, -2.0f);
}

TEST_F(PhysicsTest, VelocityAndGravityScaleAreReadAndWritten) {
    SceneNode* floating = DynamicBox({0, 0}, "Floating");
    auto* rb = floating->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetVelocity({2, 0});
    EXPECT_EQ(rb->velocity(), (Vec2{2, 0}));

    SceneNode* kinematic = SceneNode::Create("Kinematic");
    kinematic->transform().SetPosition({0, 10});
    auto* krb = kinematic->AddComponent<Rigidbody2D>();
    krb->SetBodyType(RigidbodyType2D::Kinematic);
    kinematic->AddComponent<CircleCollider2D>();
    krb->SetVelocity({0, 1});

    // In 1 second the floating box covers 2 x 1 = 2 units sideways, and the kinematic one climbs
    // from 10 to 11.
    runner.RunFor(1.0);
    EXPECT_NEAR(floating->transform().position().x, 2.0f, 0.05f);
    EXPECT_NEAR(floating->transform().position().y, 0.0f, 1e-4f);
    EXPECT_NEAR(kinematic->transform().position().y, 11.0f, 0.05f) << "kinematic bodies ignore gravity";

    rb->SetGravityScale(1);
    rb->SetVelocity({rb->velocity().x, 5});  // a jump: keep the run, set the rise
    runner.Step();
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-3f);
    EXPECT_GT(rb->velocity().y, 4.5f);
}

TEST_F(PhysicsTest, MovingANodeMovesItsBodyAndChildColliders) {
    SceneNode* player = DynamicBox({0, 0}, "Player");
    player->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    SceneNode* feet = SceneNode::Create("Feet", player);
    feet->transform().SetLocalPosition({0, -2});
    feet->AddComponent<CircleCollider2D>()->SetRadius(0.25f);

    player->transform().SetPosition({5, 5});  // a teleport by hand
    // The feet end up at 5 - 2 = 3. The player's own box covers y 4.5 to 5.5, so only the feet's
    // circle can hold this point.
    EXPECT_EQ(Physics2D::OverlapPoint({5, 3}), feet->GetComponent<Collider2D>())
        << "the child collider rides on the body, seen by a query in the same frame";
    runner.RunFor(0.2);
    EXPECT_NEAR(player->transform().position().x, 5.0f, 1e-4f);
    EXPECT_EQ(feet->GetComponent<Collider2D>()->attachedRigidbody(), player->GetComponent<Rigidbody2D>());

    // Without its body the collider stays where it is, as a fixed one.
    DestroyImmediate(player->GetComponent<Rigidbody2D>());
    EXPECT_EQ(feet->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 3}), feet->GetComponent<Collider2D>());
    runner.RunFor(0.5);
    EXPECT_NEAR(player->transform().position().y, 5.0f, 1e-4f);
    // And a body added later takes it over again.
    player->AddComponent<Rigidbody2D>();
    // The new body has the default gravity scale, not the 0 set on the destroyed one, so the
    // player falls and takes the feet along from y = 3.
    runner.RunFor(0.5);
    EXPECT_LT(feet->transform().position().y, 2.5f) << "falls with its new body";
}

TEST_F(PhysicsTest, RaycastHitsTheFirstColliderAlongTheRay) {
    Ground({0, 0}, {10, 1});  // top at 0.5
    SceneNode* water = Ground({20, 0}, {4, 1}, "Water");
    water->GetComponent<Collider2D>()->SetTrigger(true);

    struct Case {
        const char* name;
        Vec2 origin, direction;
        float distance;
        const char* hit;  // node name, or null for a miss
        float hitDistance;
    };
    // Distances are in world units whatever the direction's length: from y = 2.5 down to the top
    // at 0.5 is 2.0, although the direction is 10 long. The second case needs 0.2 to reach the top
    // and has only 0.1. A ray that starts inside a collider hits it at distance 0, and a zero
    // direction hits nothing.
    const Case cases[] = {
        {"straight down onto the top", {0, 0.55f}, {0, -1}, 0.1f, "Ground", 0.05f},
        {"stops short of the top", {0, 0.7f}, {0, -1}, 0.1f, nullptr, 0},
        {"pointing away", {0, 0.55f}, {0, 1}, 5, nullptr, 0},
        {"starts inside", {0, 0}, {0, -1}, 0.1f, "Ground", 0},
        {"unnormalised direction", {0, 2.5f}, {0, -10}, 3, "Ground", 2.0f},
        {"no direction", {0, 0.55f}, {0, 0}, 1, nullptr, 0},
        {"triggers are hit", {20, 1}, {0, -1}, 1, "Water", 0.5f},
        {"sideways into the side", {-8, 0}, {1, 0}, 5, "Ground", 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance);
        if (!c.hit) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->node()->name(), c.hit);
        EXPECT_NEAR(hit.distance, c.hitDistance, 1e-3f);
    }

    PhysicsWorld::Get().queriesHitTriggers = false;
    EXPECT_FALSE(Physics2D::Raycast({20, 1}, {0, -1}, 1)) << "unless told not to";
}

// The penguin's grounded test: a short ray from half a unit below its centre, straight down.
TEST_F(PhysicsTest, GroundedRayFromBelowAStandingBodyHitsTheGround) {
    SceneNode* podium = Ground({0, 0}, {4, 1}, "Podium");
    SceneNode* penguin = SceneNode::Create("Penguin");
    penguin->transform().SetPosition({0, 1});
    auto* rb = penguin->AddComponent<Rigidbody2D>();
    // The circle's lowest point starts at 0.55 and settles on the podium's top, leaving the centre
    // near 0.95 and the ray's start near 0.45, just inside.
    penguin->AddComponent<CircleCollider2D>()->SetRadius(0.45f);
    auto grounded = [&] {
        Vec3 p = penguin->transform().position();
        // The start is 0.5 below the centre, outside the circle of radius 0.45, so the ray can't
        // hit the penguin's own collider. It ends 0.6 below, so grounded is true up to a centre
        // height of about 1.1.
        RaycastHit2D hit = Physics2D::Raycast({p.x, p.y - 0.5f}, {0, -1}, 0.1f);
        return hit && hit.collider->node() == podium;
    };
    runner.RunFor(1.0);
    EXPECT_TRUE(grounded()) << "standing: the ray starts just inside the podium";
    rb->SetVelocity({0, 5});
    runner.RunFor(0.2);
    EXPECT_FALSE(grounded()) << "in the air";
    runner.RunFor(1.5);
    EXPECT_TRUE(grounded()) << "landed again";
}

TEST_F(PhysicsTest, PointQueryFindsEveryColliderAtThePoint) {
    SceneNode* big = Ground({0, 0}, {4, 4}, "Big");
    SceneNode* small = SceneNode::Create("Small");
    small->transform().SetPosition({1, 1});
    small->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    SceneNode* turned = Ground({10, 0}, {4, 0.5f}, "Turned");
    turned->transform().SetRotation(90);  // now 0.5 wide and 4 tall

    // Big covers -2 to 2 on both axes and Small lies inside it. ElementsAre also checks the order:
    // Big, made first, comes first.
    EXPECT_THAT(Physics2D::OverlapPointAll({1, 1}),
                ::testing::ElementsAre(big->GetComponent<Collider2D>(), small->GetComponent<Collider2D>()));
    EXPECT_THAT(Physics2D::OverlapPointAll({-1.5f, -1.5f}),
                ::testing::ElementsAre(big->GetComponent<Collider2D>()));
    EXPECT_TRUE(Physics2D::OverlapPointAll({3, 3}).empty());
    // Turned covers x 9.75 to 10.25 and y -2 to 2. Without the rotation this point would miss and
    // (11, 0) below would hit.
    EXPECT_NE(Physics2D::OverlapPoint({10, 1.8f}), nullptr) << "rotation applies";
    EXPECT_EQ(Physics2D::OverlapPoint({11, 0}), nullptr);

    small->transform().SetPosition({6, 6});  // moved by hand, seen at once
    EXPECT_EQ(Physics2D::OverlapPoint({6, 6}), small->GetComponent<Collider2D>());
    small->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({6, 6}), nullptr) << "an inactive node is out of the world";
    small->SetActive(true);
    EXPECT_EQ(Physics2D::OverlapPoint({6, 6}), small->GetComponent<Collider2D>());

    // Half the scale leaves Big with -1 to 1, so (1.5, 1.5), which it covered before, is now
    // outside; Small is away at (6, 6).
    big->transform().SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 1.5f}), nullptr) << "scale shrinks the shape";
}

TEST_F(PhysicsTest, ColliderGeometry) {
    SceneNode* n = Ground({0, 0}, {2, 2});
    auto* box = n->GetComponent<BoxCollider2D>();
    // The offset moves the 2 x 2 box's centre to (1, 0): x runs from 0 to 2 and y from -1 to 1.
    // bounds() gives the lower-left corner, then width and height.
    box->SetOffset({1, 0});
    EXPECT_EQ(box->bounds(), (Rect{0, -1, 2, 2}));
    EXPECT_NEAR(box->ClosestPoint({5, 0}).x, 2.0f, 1e-3f);
    EXPECT_NEAR(box->ClosestPoint({5, 0}).y, 0.0f, 1e-3f);
    EXPECT_EQ(box->ClosestPoint({0.5f, 0.5f}), (Vec2{0.5f, 0.5f}))
        << "a point inside is its own closest point";
    EXPECT_TRUE(box->OverlapPoint({1.9f, 0.9f}));
    EXPECT_FALSE(box->OverlapPoint({-0.1f, 0}));

    // A box that degenerates to nothing is simply out of the world, not a crash.
    box->SetSize({0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), nullptr);
    runner.Step(3);
}

TEST_F(PhysicsTest, CopiesOfATemplateAreSimulatedOnTheirOwn) {
    auto tmpl = SceneNode::CreateDetached("Ball");
    tmpl->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    tmpl->AddComponent<CircleCollider2D>()->SetRadius(0.5f);

    SceneNode* a = Instantiate(*tmpl, Vec3{0, 0, 0}, 0);
    SceneNode* b = Instantiate(*tmpl, Vec3{5, 0, 0}, 0);
    a->GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
    runner.RunFor(1.0);
    EXPECT_NEAR(a->transform().position().x, 1.0f, 0.05f);
    EXPECT_NEAR(b->transform().position().x, 5.0f, 1e-4f);
    // Two bodies for three nodes with a Rigidbody2D: the detached template isn't in the world.
    EXPECT_EQ(PhysicsWorld::Get().bodyCount(), 2);

    Destroy(a);
    // Destroy takes effect by the end of a frame, so the counts are read after a step; body and
    // collider leave together.
    runner.Step();
    EXPECT_EQ(PhysicsWorld::Get().bodyCount(), 1);
    EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 1);
}

TEST_F(PhysicsTest, ScreenPointsMapToWorldThroughTheMainCamera) {
    SceneNode* cam = SceneNode::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->orthographicSize = 5;  // 1080 px / 10 units = 108 px per unit
    Ground({1, 1}, {1, 1}, "Tile");
    // 108 pixels right of and above the centre (960, 540) is (1, 1), the middle of the tile.
    Vec3 world = Camera::ScreenToWorld({960 + 108, 540 + 108, 0});
    EXPECT_NEAR(world.x, 1.0f, 1e-4f);
    EXPECT_EQ(Physics2D::OverlapPoint(world.xy())->node()->name(), "Tile");
}

}  // namespace
}  // namespace pb

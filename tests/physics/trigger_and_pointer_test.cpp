// Trigger contacts and pointer presses, as the components of a scene receive them.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PointerHandler.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerHandler.h"
#include "tests/support/EngineFixture.h"

namespace pb {
namespace {

using test::EngineTest;
using ::testing::ElementsAre;

// Writes down the tags of the colliders that enter, and the pointer calls it gets.
class Recorder : public Component, public TriggerHandler, public PointerHandler {
    PB_COMPONENT(Recorder)
  public:
    // Tags are copied out as text, so the list can still be read after the other node has been
    // destroyed.
    std::vector<std::string> entered;
    std::vector<std::string> pointer;
    bool destroyOtherOnEntry = false;

    void OnTriggerEnter2D(Collider2D& other) override {
        entered.push_back(other.node()->tag());
        // The other node is still whole while contacts are delivered, as Destroy waits for the end
        // of the frame.
        if (destroyOtherOnEntry) Destroy(other.node());
    }
    void OnMouseDown() override { pointer.push_back("down"); }
    void OnMouseDrag() override {
        // Several drag calls in a row are kept as one entry, so the expected lists don't depend on
        // how many frames a drag lasts: two moves still give down, drag, up.
        if (pointer.empty() || pointer.back() != "drag") pointer.push_back("drag");
    }
    void OnMouseUp() override { pointer.push_back("up"); }
    void OnMouseUpAsButton() override { pointer.push_back("click"); }
};

class TriggerTest : public EngineTest {
  protected:
    // The area has a trigger collider and no rigid body, so it takes part in contacts only through
    // the other side's body.
    SceneNode* Area(const char* tag, Vec2 at, Vec2 size) {
        SceneNode* n = SceneNode::Create(tag);
        n->SetTag(tag);
        n->transform().SetPosition(at);
        auto* box = n->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetTrigger(true);
        n->AddComponent<Recorder>();
        return n;
    }
    SceneNode* Penguin(Vec2 at) {
        SceneNode* n = SceneNode::Create("Penguin");
        n->SetTag("Player");
        n->transform().SetPosition(at);
        n->AddComponent<Rigidbody2D>();
        n->AddComponent<CircleCollider2D>()->SetRadius(0.4f);
        n->AddComponent<Recorder>();
        return n;
    }
};

TEST_F(TriggerTest, FallingIntoTheWaterFiresOnceForEachSideWithTheOthersTag) {
    SceneNode* water = Area("Water", {0, 0}, {10, 2});
    SceneNode* penguin = Penguin({0, 5});
    // The water covers y -1 to 1 and the penguin starts at 5. It overlaps the water for a number
    // of frames, yet each side gets one entry.
    runner.RunFor(2.0);  // falls in and sinks through: the trigger doesn't hold it

    EXPECT_THAT(water->GetComponent<Recorder>()->entered, ElementsAre("Player"));
    EXPECT_THAT(penguin->GetComponent<Recorder>()->entered, ElementsAre("Water"));
    EXPECT_LT(penguin->transform().position().y, -2.0f);
}

TEST_F(TriggerTest, WhichPairsTrigger) {
    // Bare colliders never trigger each other; a body of any type does.
    SceneNode* goal = Area("Stopper", {0, 0}, {2, 2});
    SceneNode* podium = SceneNode::Create("Podium");
    podium->SetTag("Ground");
    podium->AddComponent<BoxCollider2D>();

    SceneNode* key = SceneNode::Create("Key");  // a falling key moved by hand, on a kinematic body
    key->SetTag("midikey");
    key->transform().SetPosition({0, 5});
    key->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    key->AddComponent<BoxCollider2D>()->SetTrigger(true);

    runner.Step(5);
    EXPECT_TRUE(goal->GetComponent<Recorder>()->entered.empty()) << "the podium has no rigid body";
    // The key's box now covers y 0 to 1, inside the stopper's -1 to 1. Both colliders are triggers
    // and one has a kinematic body, which is enough for an entry.
    key->transform().SetPosition({0, 0.5f});
    runner.Step(3);
    EXPECT_THAT(goal->GetComponent<Recorder>()->entered, ElementsAre("midikey"));

    // Leaving and coming back is a new entry; staying is not.
    key->transform().SetPosition({0, 5});
    // These frames let the world see the key outside; moved away and back between two frames, it
    // would never have left.
    runner.Step(3);
    key->transform().SetPosition({0, 0});
    runner.Step(3);
    EXPECT_THAT(goal->GetComponent<Recorder>()->entered, ElementsAre("midikey", "midikey"));
}

TEST_F(TriggerTest, ColliderAddedAtRunTimeTriggersAndHandlersMayDestroy) {
    SceneNode* zone = Area("Cleaner", {0, 0}, {4, 4});
    zone->GetComponent<Recorder>()->destroyOtherOnEntry = true;
    SceneNode* balloon = SceneNode::Create("Balloon");
    balloon->SetTag("object3");
    balloon->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    runner.Step(2);
    EXPECT_TRUE(zone->GetComponent<Recorder>()->entered.empty()) << "no collider yet";

    // The balloon is already in the middle of the zone, so an overlap that exists when the
    // collider appears counts as an entry.
    balloon->AddComponent<CircleCollider2D>();
    runner.Step(3);
    EXPECT_THAT(zone->GetComponent<Recorder>()->entered, ElementsAre("object3"));
    EXPECT_EQ(SceneNode::Find("Balloon"), nullptr) << "destroyed by the handler at the end of the frame";
}

TEST_F(TriggerTest, ContactsGoToTheBodysNodeAndOnlyToEnabledComponents) {
    SceneNode* water = Area("Water", {0, 0}, {10, 2});
    SceneNode* penguin = Penguin({0, 5});
    // Takes the penguin's own collider away, so the contact can come only from the child, while
    // the Recorder stays on the body's node.
    DestroyImmediate(penguin->GetComponent<CircleCollider2D>());
    SceneNode* feet = SceneNode::Create("Feet", penguin);  // the collider sits on a child
    feet->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
    // Disabling the component silences its handler but leaves the collider working, as the penguin
    // still hears of the water.
    water->GetComponent<Recorder>()->SetEnabled(false);

    runner.RunFor(2.0);
    EXPECT_THAT(penguin->GetComponent<Recorder>()->entered, ElementsAre("Water"));
    EXPECT_TRUE(water->GetComponent<Recorder>()->entered.empty());
}

class PointerTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneNode* cam = SceneNode::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->orthographicSize = 5;  // 108 px per unit, world origin at screen centre
    }
    // Inverse of the camera's mapping: world (2, 0) becomes (960 + 216, 540) = (1176, 540).
    static Vec2 Screen(Vec2 world) { return {960 + world.x * 108, 540 + world.y * 108}; }
    SceneNode* Bubble(const char* name, Vec2 at, float z = 0) {
        SceneNode* n = SceneNode::Create(name);
        n->transform().SetPosition({at.x, at.y, z});
        n->AddComponent<CircleCollider2D>()->SetTrigger(true);
        n->AddComponent<Recorder>();
        return n;
    }
    InputState& input() { return engine.Service<InputState>(); }
    // The pointer is moved before the button goes down, so the press lands at the new place; the
    // step lets the frame deal with both.
    void Press(Vec2 world) {
        input().MouseMove(Screen(world));
        input().MouseButton(0, true);
        runner.Step();
    }
    void MoveTo(Vec2 world) {
        input().MouseMove(Screen(world));
        runner.Step();
    }
    // No move here: the release happens wherever the last Press or MoveTo left the pointer, which
    // decides whether it counts as a click.
    void Release() {
        input().MouseButton(0, false);
        runner.Step();
    }
};

TEST_F(PointerTest, PressDragAndReleaseGoToTheColliderPressed) {
    SceneNode* drum = Bubble("Drum", {2, 0});
    SceneNode* bell = Bubble("Bell", {-2, 0});

    Press({2, 0});
    MoveTo({0, 3});
    MoveTo({-2, 0});  // dragged over the bell: the drum keeps the drag
    Release();
    EXPECT_THAT(drum->GetComponent<Recorder>()->pointer, ElementsAre("down", "drag", "up"))
        << "released elsewhere: not a click";
    EXPECT_TRUE(bell->GetComponent<Recorder>()->pointer.empty());

    Press({-2.2f, 0.1f});
    Release();
    EXPECT_THAT(bell->GetComponent<Recorder>()->pointer, ElementsAre("down", "up", "click"));

    Press({0, 4});  // empty space
    Release();
    // Still the three calls of the first drag, so a press on empty space doesn't go to the
    // collider pressed earlier.
    EXPECT_EQ(drum->GetComponent<Recorder>()->pointer.size(), 3u);
}

TEST_F(PointerTest, TouchesAndTheNearestOfOverlappingColliders) {
    // Both bubbles cover the same spot, so depth decides: Front, with z -1, is nearer to the
    // camera than Back with 1, and takes the touch alone.
    SceneNode* back = Bubble("Back", {0, 0}, 1);
    SceneNode* front = Bubble("Front", {0, 0}, -1);
    input().TouchDown(0, Screen({0.1f, 0}));
    runner.Step();
    input().TouchUp(0, Screen({0.1f, 0}));
    runner.Step();
    EXPECT_THAT(front->GetComponent<Recorder>()->pointer, ElementsAre("down", "up", "click"));
    EXPECT_TRUE(back->GetComponent<Recorder>()->pointer.empty());
}

}  // namespace
}  // namespace pb

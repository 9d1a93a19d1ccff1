// The icy sea the voice games play on: a camera-space game root, so bodies fall and collide in
// camera units while the layout stays in reference pixels, with sky, water, ice blocks, the
// goal flag and the penguin's body.
#include "app/content/MoreGamesTemplates.h"
#include "app/content/Palette.h"
#include "app/content/SampleCast.h"
#include "app/content/UiKit.h"
#include "engine/anim/Puppet.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Screen.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace pb;

namespace IceWorld {

std::unique_ptr<SceneNode> GameRoot(const std::string& name) {
    auto root = SceneNode::CreateDetached(name);
    UiKit::Stretch(root.get());
    root->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::CameraSpace;
    UiKit::Backdrop(root.get(), "Sky", Color::Hex(0xCDEFFF))->raycastTarget = false;
    UiKit::Panel(root.get(), "Sun", {1620, 820, 180, 180}, Palette::Sun, 90)->raycastTarget = false;
    UiKit::Panel(root.get(), "Far Iceberg", {900, 240, 520, 260}, Color::Hex(0xE8F7FF), 120)->raycastTarget =
        false;
    UiKit::Panel(root.get(), "Far Iceberg 2", {220, 240, 380, 200}, Color::Hex(0xE0F3FF), 100)
        ->raycastTarget = false;
    // Keeps a flying penguin on screen.
    SceneNode* top = UiKit::Node(root.get(), "Sky Edge", {0, kReferenceHeight, kReferenceWidth, 40});
    top->AddComponent<BoxCollider2D>();
    return root;
}

SceneNode* Water(SceneNode* parent, const std::string& tag) {
    Image* water = UiKit::Panel(parent, "Water", {0, 0, kReferenceWidth, kWaterTop}, Color::Hex(0x2B9FE6), 0);
    water->raycastTarget = false;
    water->node()->SetTag(tag);
    water->node()->AddComponent<BoxCollider2D>()->SetTrigger(true);
    // Whatever falls in comes to rest deep in the water, still in sight.
    SceneNode* floor = UiKit::Node(parent, "Sea Floor", {0, 0, kReferenceWidth, 90});
    floor->AddComponent<BoxCollider2D>();
    return water->node();
}

void Waves(SceneNode* parent) {
    Image* front =
        UiKit::Panel(parent, "Waves", {-40, 0, 2000, kWaterTop - 60}, Color::Hex(0x1E88D9, 0.85f), 0);
    front->raycastTarget = false;
    for (int i = 0; i < 10; ++i)
        UiKit::Panel(parent, "Wave " + std::to_string(i), {float(i) * 200 - 20, kWaterTop - 90, 240, 50},
                     Color::Hex(0x7FD0FF, 0.9f), 25)
            ->raycastTarget = false;
}

SceneNode* IceBlock(SceneNode* parent, const std::string& name, float centreX, float width) {
    Image* block =
        UiKit::Panel(parent, name, {centreX - width / 2, 0, width, kIceTop}, Color::Hex(0xF4FBFF), 30);
    block->raycastTarget = false;
    UiKit::Panel(block->node(), "Shine", {18, kIceTop - 70, width - 36, 40}, Color::Hex(0xBFE6FF), 20)
        ->raycastTarget = false;
    block->node()->AddComponent<BoxCollider2D>();
    return block->node();
}

SceneNode* GoalFlag(SceneNode* parent, float centreX, float height) {
    SceneNode* flag = UiKit::Node(parent, "Goal Flag", {centreX - 50, kIceTop, 100, height});
    flag->SetTag("Stopper");
    flag->AddComponent<BoxCollider2D>()->SetTrigger(true);
    UiKit::Panel(flag, "Pole", {44, 0, 12, height}, Palette::Ink, 6)->raycastTarget = false;
    UiKit::Panel(flag, "Banner", {56, height - 80, 90, 70}, Palette::Berry, 14)->raycastTarget = false;
    UiKit::Panel(flag, "Star", {86, height - 60, 30, 30}, Palette::Sun, 15)->raycastTarget = false;
    return flag;
}

Puppet* Penguin(SceneNode* parent, float centreX) {
    // The body's box ends just above the point the ground check looks from (half a unit below
    // the node), and the figure stands on the box's bottom.
    SceneNode* body = UiKit::Node(parent, "Penguin", {centreX - 65, kIceTop, 130, 104});
    body->SetTag("Player");
    auto* rb = body->AddComponent<Rigidbody2D>();
    rb->SetFreezeRotation(true);
    body->AddComponent<BoxCollider2D>()->SetSize({80, 104});
    return GameKit::Character(body, "Penguin Art", SampleCast::Penguin(), {-25, 0, 180, 200}, "resting",
                              3.6f);
}

}  // namespace IceWorld

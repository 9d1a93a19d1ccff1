// The dress-up game's template: a bear to dress in the middle with three zones over it (head,
// neck, feet), the penguin beside it, and the palette of nine clothes on the right: three hats
// (track 1), three scarves (track 2) and three pairs of shoes (track 3).
#include <iterator>
#include <string>

#include "app/content/MoreGamesTemplates.h"
#include "app/content/Palette.h"
#include "app/content/SampleCast.h"
#include "app/content/UiKit.h"
#include "app/moregames/dressup/DressupManager.h"
#include "app/moregames/dressup/SimpleAnimationController.h"
#include "app/moregames/dressup/SimpleDraggableItem.h"
#include "app/moregames/dressup/SimpleDropZone.h"
#include "engine/anim/CharacterKit.h"
#include "engine/anim/Puppet.h"
#include "engine/core/SceneNode.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventRelay.h"

using namespace pb;

namespace {

// Ties a palette item to the bear: track has to match a drop zone's accepted track, and animation
// names both the wardrobe entry and what the dragged item carries.
struct Clothing {
    const char* name;
    int track;
    WearPlace place;
    Color color;
    const char* animation;
};

// The position in this list is the place in the palette, three to a row, so keep the clothes of
// one track together in threes.
const Clothing kClothes[] = {
    {"Red Hat", 1, WearPlace::Hat, Color::Hex(0xE63946), "track_1/hat/red"},
    {"Blue Hat", 1, WearPlace::Hat, Color::Hex(0x3A86FF), "track_1/hat/blue"},
    {"Green Hat", 1, WearPlace::Hat, Color::Hex(0x2DC653), "track_1/hat/green"},
    {"Yellow Scarf", 2, WearPlace::Scarf, Color::Hex(0xFFD23F), "track_2/scarf/yellow"},
    {"Pink Scarf", 2, WearPlace::Scarf, Color::Hex(0xFF70A6), "track_2/scarf/pink"},
    {"Purple Scarf", 2, WearPlace::Scarf, Color::Hex(0x9B5DE5), "track_2/scarf/purple"},
    {"Orange Shoes", 3, WearPlace::Shoes, Color::Hex(0xFF9F1C), "track_3/shoes/orange"},
    {"Teal Shoes", 3, WearPlace::Shoes, Color::Hex(0x00BBA7), "track_3/shoes/teal"},
    {"Red Shoes", 3, WearPlace::Shoes, Color::Hex(0xD62828), "track_3/shoes/red"},
};

// Describes the bear with its idle and its four reactions on track 0. The clothes use tracks 1 to
// 3.
CharacterDesign Bear() {
    CharacterDesign d;
    d.name = "dressup_bear";
    d.bodyColor = Color::Hex(0xC99A6E);
    d.bellyColor = Color::Hex(0xF3DEC3);
    d.accentColor = Color::Hex(0xFFB4A2);
    d.snout = Snout::Muzzle;
    d.animations = {CharacterKit::Design("idle", Motion::Idle, 2),
                    CharacterKit::Design("track_0/emotion/happy1", Motion::Bounce, 1.0f),
                    CharacterKit::Design("track_0/emotion/happy2", Motion::Clap, 1.0f),
                    CharacterKit::Design("track_0/emotion/wrong1", Motion::Sad, 1.0f),
                    CharacterKit::Design("track_0/emotion/wrong2", Motion::Angry, 0.8f)};
    // The wardrobe comes from the same table as the palette, so a new item in kClothes is known to
    // the bear under the name its tile uses.
    for (const Clothing& c : kClothes) d.wardrobe.push_back({c.animation, c.place, c.color});
    return d;
}

// The palette pictures: a hat with a brim, a scarf with a tail, a pair of shoes.
void DrawItem(SceneNode* item, const Clothing& c) {
    // The shapes let touches through, so a drag that begins on the picture lands on the slot node,
    // which holds the draggable item.
    auto shape = [&](const char* name, Rect r, float radius) {
        UiKit::Panel(item, name, r, c.color, radius)->raycastTarget = false;
    };
    switch (c.place) {
        case WearPlace::Hat:
            shape("Crown", {45, 50, 90, 80}, 30);
            shape("Brim", {20, 40, 140, 26}, 13);
            // The band starts at y = 66, exactly where the brim ends (40 + 26).
            UiKit::Panel(item, "Band", {45, 66, 90, 16}, Color(1, 1, 1, 0.7f), 0)->raycastTarget = false;
            break;
        case WearPlace::Scarf:
            shape("Wrap", {20, 90, 140, 40}, 20);
            shape("Tail", {110, 30, 36, 80}, 16);
            break;
        default:
            shape("Left Shoe", {18, 50, 70, 46}, 22);
            shape("Right Shoe", {92, 50, 70, 46}, 22);
            break;
    }
}

std::unique_ptr<SceneNode> Build() {
    auto root = SceneNode::CreateDetached("Dress Up");
    UiKit::Stretch(root.get());
    SceneNode* game = root.get();
    UiKit::Backdrop(game, "Room", Color::Hex(0xFFE8F0))->raycastTarget = false;
    UiKit::Panel(game, "Floor", {-100, -260, 1500, 560}, Color::Hex(0xF7C6D9), 200)->raycastTarget = false;
    auto* manager = game->AddComponent<DressupManager>();

    SceneNode* characterNode = UiKit::Node(game, "Bear", {420, 120, 620, 760});
    auto* bear = characterNode->AddComponent<Puppet>();
    bear->SetSkeletonData(GameKit::Skeleton(Bear()));
    bear->fitToRect = true;
    bear->rectUnitHeight = 4.0f;
    // One controller serves the manager and the three zones, so they all act on the same bear.
    auto* controller = characterNode->AddComponent<SimpleAnimationController>();
    manager->animationController = controller;

    Puppet* penguin =
        GameKit::Character(game, "Penguin", SampleCast::Penguin(), {1000, 120, 300, 380}, "resting", 3.8f);
    manager->penguinPuppet = penguin;

    // The zones share the bear's centre line (x = 730) and stand 10 units apart: feet 80 to 260,
    // neck 270 to 410, head 420 to 740. They don't overlap, so a point belongs to one zone at
    // most.
    const struct {
        const char* name;
        Rect rect;
        int track;
    } zones[] = {{"Head Zone", {540, 420, 380, 320}, 1},
                 {"Neck Zone", {540, 270, 380, 140}, 2},
                 {"Feet Zone", {540, 80, 380, 180}, 3}};
    for (auto& z : zones) {
        Image* image = UiKit::Panel(game, z.name, z.rect, Color(1, 1, 1, 0.12f), 60);
        auto* zone = image->node()->AddComponent<SimpleDropZone>();
        zone->acceptedTrackIndices = {z.track};
        zone->destroyItemsOnDrop = true;  // the bear wears the item itself
        zone->animationController = controller;
        // Taken from the image, so the zone's normal colour always equals the one it starts with.
        zone->normalColor = image->color;
        zone->highlightColor = Color(1, 0.92156863f, 0.015686275f, 0.55f);
    }

    UiKit::Panel(game, "Palette", {1340, 60, 540, 880}, Color(1, 1, 1, 0.8f), 60)->raycastTarget = false;
    for (size_t i = 0; i < std::size(kClothes); ++i) {
        const Clothing& c = kClothes[i];
        // i / 3 is a whole-number division that gives the row, and rows go downwards from y = 720.
        // Item 4, the pink scarf, is in row 1, column 1: x = 1360 + 175 = 1535, y = 720 - 300 =
        // 420.
        const float x = 1360 + 175 * float(i % 3), y = 720 - 300 * float(i / 3);
        // Almost invisible, yet still a raycast target, so the whole 160 by 180 cell can be
        // grabbed and not just the drawn shapes.
        Image* slot = UiKit::Panel(game, c.name, {x, y, 160, 180}, Color(1, 1, 1, 0.01f), 40);
        DrawItem(slot->node(), c);
        auto* item = slot->node()->AddComponent<SimpleDraggableItem>();
        // Track and animation are copied from the table, so the item fits the zone with the same
        // track number.
        item->trackIndex = c.track;
        item->animationName = c.animation;
        // A worn copy taken up again needs its press first.
        slot->node()
            ->AddComponent<PointerEventRelay>()
            ->Add(PointerEventType::PointerDown)
            .AddBinding(item, &SimpleDraggableItem::OnPointerDown);
    }

    // Bound to this template's own manager, the one on the root node.
    GameKit::BackButton(game)->onClick.AddBinding(manager, &DressupManager::GoBackHome);
    return root;
}

}  // namespace

// Build runs when the template is first asked for; later calls get the stored one by its name.
SceneNode* DressupTemplate() {
    return TemplateLibrary::GetOrBuild("Dress Up", Build);
}

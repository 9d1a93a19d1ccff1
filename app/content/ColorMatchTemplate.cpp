// The colour match's template: three smiling boxes along the bottom (yellow, red, purple), the
// fruits' row above them, a cat and a unicorn watching from the sides, and the back button.
#include <string>

#include "app/content/InstrumentSounds.h"
#include "app/content/MoreGamesTemplates.h"
#include "app/content/Palette.h"
#include "app/content/SampleCast.h"
#include "app/content/UiKit.h"
#include "app/moregames/colormatch/BasicFruitGame.h"
#include "app/moregames/colormatch/FruitDraggable.h"
#include "app/props/RigAnimationHandler.h"
#include "engine/anim/CharacterKit.h"
#include "engine/anim/Puppet.h"
#include "engine/core/SceneNode.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace pb;

namespace {

// The watchers cheer ("happy1", "happy2"), sigh ("wrong1", "wrong2") and rest in between.
CharacterDesign Watcher(CharacterDesign d, const std::string& name, const std::string& rest) {
    // `d` is a copy, so the caller's design stays as it was. The whole animation list is replaced,
    // which leaves only these five names. `rest` names the idle one, and the starting animation
    // given in Build must be the same word: "rest" for the cat, "resting" for the unicorn.
    d.name = name;
    d.instrument = Instrument::None;
    d.animations = {CharacterKit::Design(rest, Motion::Idle, 2),
                    CharacterKit::Design("happy1", Motion::Cheer, 1.2f),
                    CharacterKit::Design("happy2", Motion::Bounce, 1.0f),
                    CharacterKit::Design("wrong1", Motion::Sad, 1.2f),
                    CharacterKit::Design("wrong2", Motion::Angry, 1.0f)};
    return d;
}

// A box creature of one colour; its animation names carry the colour word ("orange" for red).
CharacterDesign BoxCreature(const std::string& word, Color color) {
    // The word goes into the design's name and into all three animations: "orange" gives
    // "box_orange", "rest orange", "win orange" and "lose orange". Build starts the creature with
    // "rest " plus the same word, so the two spellings must change together.
    CharacterDesign d;
    d.name = "box_" + word;
    d.body = BodyShape::Boxy;
    d.bodyWidth = 1.7f;
    d.bodyHeight = 1.2f;
    d.headSize = 1.0f;
    d.bodyColor = color;
    // Half-clear white lets the body colour through, so one belly setting suits all three boxes.
    d.bellyColor = Color(1, 1, 1, 0.45f);
    d.accentColor = Palette::White;
    d.ears = EarStyle::None;
    d.animations = {CharacterKit::Design("rest " + word, Motion::Idle, 2),
                    CharacterKit::Design("win " + word, Motion::Cheer, 1.0f),
                    CharacterKit::Design("lose " + word, Motion::Sad, 1.0f)};
    return d;
}

// One row of the fruit table: `name` becomes both the node's name and part of the template's key,
// `color` chooses the list the fruit goes into, and `draw` adds its parts to a square of 220.
struct FruitArt {
    const char* name;
    const char* color;
    void (*draw)(SceneNode*);
};

// A radius of half the height rounds the ends fully, whatever the leaf's size.
void Leaf(SceneNode* f, Rect r) {
    UiKit::Panel(f, "Leaf", r, Color::Hex(0x4CAF50), r.height / 2)->raycastTarget = false;
}
// Each part gives up its touches, so the finger always meets the clear image on the fruit's root
// and never a stem or a seed.
void Shape(SceneNode* f, const std::string& name, Rect r, Color c, float radius) {
    UiKit::Panel(f, name, r, c, radius)->raycastTarget = false;
}

void Lemon(SceneNode* f) {
    Shape(f, "Body", {20, 40, 180, 140}, Color::Hex(0xFFE135), 70);
    Shape(f, "Shine", {60, 130, 50, 24}, Color(1, 1, 1, 0.6f), 12);
    Leaf(f, {120, 170, 60, 28});
}
void Banana(SceneNode* f) {
    Shape(f, "Body", {20, 60, 180, 80}, Color::Hex(0xFFD23F), 40);
    Shape(f, "Tip", {186, 90, 26, 22}, Color::Hex(0x7A5230), 11);
    Shape(f, "Shine", {50, 110, 80, 16}, Color(1, 1, 1, 0.5f), 8);
}
void Apple(SceneNode* f) {
    Shape(f, "Body", {25, 25, 170, 165}, Color::Hex(0xE63946), 82);
    Shape(f, "Stem", {104, 180, 14, 36}, Color::Hex(0x7A5230), 7);
    Leaf(f, {120, 190, 60, 26});
    Shape(f, "Shine", {60, 130, 40, 30}, Color(1, 1, 1, 0.55f), 15);
}
void Strawberry(SceneNode* f) {
    Shape(f, "Body", {35, 20, 150, 170}, Color::Hex(0xFF3355), 70);
    Shape(f, "Top", {50, 170, 120, 36}, Color::Hex(0x4CAF50), 18);
    // The seeds step 20 to the right and climb in threes: (70, 60), (90, 90), (110, 120), then
    // down again to (130, 60) and (150, 90). All of them stay within the body.
    for (int i = 0; i < 5; ++i)
        Shape(f, "Seed " + std::to_string(i), {70.0f + 20 * i, 60.0f + 30 * (i % 3), 10, 14},
              Color::Hex(0xFFF3B0), 5);
}
void Grapes(SceneNode* f) {
    // These are the middles of the berries, in rows of three, two and one. Taking off 32 gives the
    // corner of a 64 square, so (60, 130) is drawn from (28, 98), and the radius of 32 makes it a
    // circle. Neighbours in a row are 50 apart, so they overlap into a bunch.
    const Vec2 berries[] = {{60, 130}, {110, 130}, {160, 130}, {85, 85}, {135, 85}, {110, 40}};
    int i = 0;
    for (Vec2 b : berries)
        Shape(f, "Grape " + std::to_string(i++), {b.x - 32, b.y - 32, 64, 64}, Color::Hex(0x8E44AD), 32);
    Leaf(f, {100, 170, 64, 28});
}
void Plum(SceneNode* f) {
    Shape(f, "Body", {30, 30, 160, 160}, Color::Hex(0x7B2CBF), 80);
    Shape(f, "Shine", {64, 120, 44, 28}, Color(1, 1, 1, 0.45f), 14);
    Leaf(f, {110, 180, 56, 24});
}

// The colour must be spelled exactly "yellow" or "red", because Build puts any other word among
// the purple fruits. The table lasts as long as the program, which the builders in Build rely on.
const FruitArt kFruits[] = {{"Lemon", "yellow", Lemon},   {"Banana", "yellow", Banana},
                            {"Apple", "red", Apple},      {"Strawberry", "red", Strawberry},
                            {"Grapes", "purple", Grapes}, {"Plum", "purple", Plum}};

// Anchored to its parent's middle, so a fruit's position is an offset from there.
std::unique_ptr<SceneNode> FruitTemplate(const FruitArt& art) {
    auto root = SceneNode::CreateDetached(art.name);
    UiKit::Place(root.get(), {0, 0, 220, 220});
    root->UseTransform<RectTransform>().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    auto* hit = root->AddComponent<Image>();  // the whole square takes the finger
    // The image can't be seen but is still a touch target, so gaps between the drawn parts can be
    // grabbed too.
    hit->color = Color::Clear();
    art.draw(root.get());
    // It sits on the root, the parent of the drawn parts, so they follow when the root is moved.
    root->AddComponent<FruitDraggable>();
    return root;
}

std::unique_ptr<SceneNode> Build() {
    auto root = SceneNode::CreateDetached("Colour Match");
    UiKit::Stretch(root.get());
    SceneNode* game = root.get();
    UiKit::Backdrop(game, "Kitchen", Color::Hex(0xFFF1D6))->raycastTarget = false;
    // Larger than the screen on purpose at the left and the bottom, where its rounded corners fall
    // outside. Its top edge is at -200 + 640 = 440, just above the boxes, which end at 420.
    UiKit::Panel(game, "Table", {-100, -200, 2120, 640}, Color::Hex(0xF4C38B), 120)->raycastTarget = false;
    game->AddComponent<RigAnimationHandler>();
    auto* match = game->AddComponent<BasicFruitGame>();

    // Pairs each box's looks with the addresses of the two fields it fills in `match`, so one loop
    // can set up all three. The component must therefore exist before the table.
    struct BoxRow {
        const char* name;
        const char* word;
        Color color;
        Handle<RectTransform>* rect;
        Handle<Puppet>* animation;
    };
    const BoxRow boxes[] = {
        {"Yellow Box", "yellow", Palette::Sun, &match->yellowBox, &match->yellowBoxAnimation},
        {"Red Box", "orange", Color::Hex(0xFF4D4D), &match->redBox, &match->redBoxAnimation},
        {"Purple Box", "purple", Palette::Grape, &match->purpleBox, &match->purpleBoxAnimation}};
    for (int i = 0; i < 3; ++i) {
        // The boxes start at x 330, 790 and 1250. At 400 wide they are 60 apart, and their tops at
        // 420 stay below the watchers, who start at 430.
        Rect r{330.0f + 460 * i, 40, 400, 380};
        // The game gets this node's rectangle, while the creature is a child that fills it; its
        // own rectangle is therefore measured from the box's corner and starts at 0, 0.
        SceneNode* box = UiKit::Node(game, boxes[i].name, r);
        *boxes[i].rect = &box->UseTransform<RectTransform>();
        *boxes[i].animation =
            GameKit::Character(box, "Box", BoxCreature(boxes[i].word, boxes[i].color),
                               {0, 0, r.width, r.height}, std::string("rest ") + boxes[i].word, 2.6f);
    }

    SceneNode* fruits = UiKit::Node(game, "Fruits", {660, 520, 600, 200});
    match->fruitsContainer = fruits;
    // `art` refers straight into kFruits, so the builder may capture it by reference. A loop over
    // a temporary copy of the table would leave that reference dangling if the builder were kept.
    for (const FruitArt& art : kFruits) {
        Handle<SceneNode> t = TemplateLibrary::GetOrBuild(std::string("Fruit ") + art.name,
                                                          [&art] { return FruitTemplate(art); });
        // Made a std::string so that == compares the letters; on two plain char pointers it would
        // compare addresses.
        std::string c = art.color;
        (c == "yellow" ? match->yellowFruits
         : c == "red"  ? match->redFruits
                       : match->purpleFruits)
            .push_back(t);
    }

    CharacterDesign unicorn = SampleCast::Unicorn();
    unicorn.animations.clear();
    match->catAnimation =
        GameKit::Character(game, "Cat", Watcher(SampleCast::CatDrummer(), "match_cat", "rest"),
                           {40, 430, 320, 420}, "rest", 3.8f);
    match->unicornAnimation =
        GameKit::Character(game, "Unicorn", Watcher(unicorn, "match_unicorn", "resting"),
                           {1560, 430, 320, 420}, "resting", 3.8f);

    // The component handles the tap itself, so `match` has to be created before the button is
    // wired.
    GameKit::BackButton(game)->onClick.AddBinding(match, &BasicFruitGame::GoBackHome);

    match->correctSound = InstrumentSounds::Note("Match Right", 9, 84, 0.35, 110);
    match->wrongSound = InstrumentSounds::Note("Match Wrong", 58, 48, 0.35, 90);
    match->completedSound = InstrumentSounds::Note("Match Done", 10, 96, 0.8, 110);
    return root;
}

}  // namespace

SceneNode* ColorMatchTemplate() {
    // The key must differ from those of the fruits, which is why theirs begin with "Fruit ".
    return TemplateLibrary::GetOrBuild("Colour Match", Build);
}

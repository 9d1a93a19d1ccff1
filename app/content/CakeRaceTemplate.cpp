// The cake race's template: a 7 x 3 meadow of cells, four arrow buttons around it, the timer bar
// and score at the top, the panda, and the game-over card with its titles and confetti.
#include <string>

#include "app/content/InstrumentSounds.h"
#include "app/content/MoreGamesTemplates.h"
#include "app/content/Palette.h"
#include "app/content/SampleCast.h"
#include "app/content/UiKit.h"
#include "app/moregames/cakerace/CakeRaceGame.h"
#include "engine/anim/CharacterKit.h"
#include "engine/anim/Puppet.h"
#include "engine/core/Catalog.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Screen.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace pb;

namespace {

// Positions count up from the bottom edge: the arrows at y 16 are at the foot of the screen and
// the timer at 850 is near the top.
constexpr float kCell = 170;
constexpr Vec2 kGridCentre{kReferenceWidth / 2, 520};

// Drawn for a node of 130 by 120, measured from its lower left corner. The grid piece, the score
// badge and the game-over card all use it, so a change here shows in all three, and each must keep
// that node size. No part takes touches.
void DrawCake(SceneNode* cake) {
    UiKit::Panel(cake, "Plate", {10, 6, 110, 22}, Palette::White, 11)->raycastTarget = false;
    UiKit::Panel(cake, "Sponge", {18, 20, 94, 56}, Color::Hex(0xFFB5C8), 20)->raycastTarget = false;
    UiKit::Panel(cake, "Cream", {14, 62, 102, 26}, Palette::Cream, 13)->raycastTarget = false;
    UiKit::Panel(cake, "Cherry", {52, 84, 26, 26}, Color::Hex(0xE63946), 13)->raycastTarget = false;
}

// Uses the same 130 by 120 space as the cake, since PieceTemplate gives both that size.
void DrawRock(SceneNode* rock) {
    UiKit::Panel(rock, "Stone", {12, 14, 106, 84}, Color::Hex(0x9AA0A6), 40)->raycastTarget = false;
    UiKit::Panel(rock, "Shine", {34, 62, 40, 20}, Color::Hex(0xC9CED3), 10)->raycastTarget = false;
    UiKit::Panel(rock, "Pebble", {88, 10, 36, 30}, Color::Hex(0x7D838A), 15)->raycastTarget = false;
}

// The piece is anchored to its parent's middle, so its position is an offset from there. At 130 by
// 120 it leaves 20 free on either side of a 170 cell and 25 above and below. `draw` is a plain
// function pointer, so it can't carry captured values.
std::unique_ptr<SceneNode> PieceTemplate(const std::string& name, void (*draw)(SceneNode*)) {
    auto root = SceneNode::CreateDetached(name);
    UiKit::Place(root.get(), {0, 0, 130, 120});
    root->UseTransform<RectTransform>().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    draw(root.get());
    return root;
}

// The little bird that throws its arms up when the time is over.
CharacterDesign ConfettiBird() {
    // The cheering animation goes by the name "Confetti", not by that of its motion; code that
    // plays it has to use this name.
    CharacterDesign bird;
    bird.name = "confetti_bird";
    bird.bodyColor = Palette::Sun;
    bird.bellyColor = Palette::Cream;
    bird.accentColor = Palette::Orange;
    bird.ears = EarStyle::None;
    bird.snout = Snout::Beak;
    bird.headwear = Headwear::Crown;
    AnimationDesign cheer;
    cheer.name = "Confetti";
    cheer.motion = Motion::Cheer;
    cheer.duration = 2;
    bird.animations = {CharacterKit::Named("idle"), cheer};
    return bird;
}

// Arrow-shaped labels are plain text: the fonts carry the arrows.
Button* Arrow(SceneNode* parent, const std::string& name, const char* glyph, Rect r, Color color) {
    return UiKit::BigButton(parent, name, glyph, r, color, 120);
}

std::unique_ptr<SceneNode> Build() {
    auto root = SceneNode::CreateDetached("Cake Race");
    UiKit::Stretch(root.get());
    SceneNode* game = root.get();
    UiKit::Backdrop(game, "Meadow", Color::Hex(0xBDEBA8))->raycastTarget = false;
    // Everything built below is handed to this component through its fields, so a part that is
    // renamed or moved must still be assigned to the same field.
    auto* race = game->AddComponent<CakeRaceGame>();

    // This gives 1250 by 530, which is 60 and 20 more than the bare cells take. Around the centre
    // at 520 the grid spans y 255 to 785 and its frame 231 to 809, which just clears the arrows
    // below (top at 216) and the timer above (from 850). A larger kCell would use up that room.
    const float gridW = kCell * 7 + 60, gridH = kCell * 3 + 20;
    UiKit::Panel(game, "Grid Frame",
                 {kGridCentre.x - gridW / 2 - 24, kGridCentre.y - gridH / 2 - 24, gridW + 48, gridH + 48},
                 Color::Hex(0x5FAE5A), 40)
        ->raycastTarget = false;
    SceneNode* grid =
        UiKit::Node(game, "Grid", {kGridCentre.x - gridW / 2, kGridCentre.y - gridH / 2, gridW, gridH});

    race->gridParent = grid;
    // The cell has no colour of its own; the race is given the even and odd colours separately
    // below.
    race->gridCellTemplate = TemplateLibrary::GetOrBuild("Cake Race Cell", [] {
        auto c = SceneNode::CreateDetached("Cell");
        UiKit::Place(c.get(), {0, 0, kCell, kCell});
        c->UseTransform<RectTransform>().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        auto* img = c->AddComponent<Image>();
        img->raycastTarget = false;
        return c;
    });
    race->cakeTemplate = TemplateLibrary::GetOrBuild("Cake", [] { return PieceTemplate("Cake", DrawCake); });
    race->rockTemplate = TemplateLibrary::GetOrBuild("Rock", [] { return PieceTemplate("Rock", DrawRock); });
    race->evenCellColor = Color::Hex(0x8EDB7E);
    race->oddCellColor = Color::Hex(0x74C96A);

    // The rectangle gives the panda the size of one cell; its place on the meadow isn't set here.
    // The race gets the same puppet twice, as a node and as an animation.
    Puppet* panda =
        GameKit::Character(game, "Panda", SampleCast::Panda(), {0, 0, kCell, kCell}, "resting", 3.0f);
    race->pandaObject = panda->node();
    race->pandaAnimation = panda;

    // The field `upButton` raises the row index, which is the row drawn below: its arrow points down.
    race->leftButton = Arrow(game, "Left Arrow", "←", {40, kGridCentre.y - 120, 200, 240}, Palette::Orange);
    race->rightButton =
        Arrow(game, "Right Arrow", "→", {1680, kGridCentre.y - 120, 200, 240}, Palette::Orange);
    race->downButton = Arrow(game, "Up Arrow", "↑", {700, 16, 240, 200}, Palette::Ocean);
    race->upButton = Arrow(game, "Down Arrow", "↓", {980, 16, 240, 200}, Palette::Ocean);

    UiKit::Panel(game, "Timer Back", {420, 850, 1080, 60}, Color(1, 1, 1, 0.7f), 30)->raycastTarget = false;
    // Inset by 8 on every side of the bar behind it (1080 - 16 = 1064, 60 - 16 = 44). As a filled
    // image it is shortened through its fill amount, so its rectangle stays as it is.
    Image* fill = UiKit::Panel(game, "Timer Fill", {428, 858, 1064, 44}, Palette::Sun, 22);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->raycastTarget = false;
    race->timerFill = fill;
    SceneNode* score = UiKit::Panel(game, "Score Badge", {1560, 830, 300, 100}, Palette::White, 50)->node();
    // The icon is taller than its badge of 100. At -5 the plate starts at 1 and the cherry ends at
    // 105, so the cherry peeks 5 over the top edge.
    SceneNode* icon = UiKit::Node(score, "Cake Icon", {10, -5, 130, 120});
    DrawCake(icon);
    race->scoreText = UiKit::Label(score, "Score", "0", {150, 0, 130, 100}, 72, Palette::Berry);

    GameKit::BackButton(game)->onClick.AddBinding(race, &CakeRaceGame::GoBackHome);

    // Added after the rest of the game so that it lies on top of it.
    SceneNode* over = UiKit::FillNode(game, "Game Over Panel");
    // Unlike the meadow, the shade still takes touches, so while the card is up they stop here and
    // don't reach the arrows beneath.
    UiKit::Backdrop(over, "Shade", Palette::Shade);
    UiKit::Panel(over, "Card", {460, 170, 1000, 680}, Palette::Cream, 60);
    // N_ only marks the words for translation; the strings stay in English here and also name the
    // nodes.
    const char* titles[] = {N_("Yummy!"), N_("Great job!"), N_("Super panda!")};
    // All titles share one rectangle, so they would print over each other if more than one were
    // shown at a time.
    for (const char* t : titles) {
        Text* title =
            UiKit::Label(over, std::string("Title ") + t, t, {460, 680, 1000, 140}, 110, Palette::Berry);
        race->titleImages.emplace_back(title->node());
    }
    SceneNode* cakes = UiKit::Node(over, "Final Cake", {700, 360, 130, 120});
    DrawCake(cakes);
    race->finalScoreText = UiKit::Label(over, "Final Score", "0", {860, 330, 360, 200}, 160, Palette::Ink);
    Puppet* confetti = GameKit::Character(over, "Confetti", ConfettiBird(), {1180, 200, 260, 300}, "", 4.0f);
    race->confettiAnimation = confetti;
    race->gameOverPanel = over;
    // Switched off only once it is complete; the race keeps its link to the panel and to the parts
    // inside it.
    over->SetActive(false);

    race->movementSounds = {InstrumentSounds::Note("Hop 1", 13, 72, 0.15, 90),
                            InstrumentSounds::Note("Hop 2", 13, 76, 0.15, 90),
                            InstrumentSounds::Note("Hop 3", 13, 79, 0.15, 90)};
    race->invalidMoveSounds = {InstrumentSounds::Note("Bonk", 117, 43, 0.2, 100)};
    race->cakeEatingSounds = {InstrumentSounds::Note("Yum 1", 8, 84, 0.3, 100),
                              InstrumentSounds::Note("Yum 2", 8, 88, 0.3, 100)};
    return root;
}

}  // namespace

SceneNode* CakeRaceTemplate() {
    // Later calls get the node that the first one built, so changing it would affect whatever is
    // made from it afterwards.
    return TemplateLibrary::GetOrBuild("Cake Race", Build);
}

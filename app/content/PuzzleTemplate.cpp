// The puzzles' template: a selection panel with one big button per theme, and three themes
// (a house, a snowman, music shapes) of four pieces each. A theme shows its board on the left
// with a faint outline per piece, the loose pieces at half size on the right, and first a
// dancing bunny that names the theme (the intro, tagged "Piano1").
#include <iterator>
#include <string>
#include <vector>

#include "app/content/InstrumentArt.h"
#include "app/content/InstrumentSounds.h"
#include "app/content/MoreGamesTemplates.h"
#include "app/content/Palette.h"
#include "app/content/SampleCast.h"
#include "app/content/UiKit.h"
#include "app/moregames/puzzle/PuzzleManager.h"
#include "app/moregames/puzzle/SimplePuzzleGame.h"
#include "engine/anim/Puppet.h"
#include "engine/core/Catalog.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Screen.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace pb;

namespace {

// One piece as drawn on the board. Its rectangle places the outline and also gives the loose piece
// its size, so the two match.
struct Piece {
    const char* name;
    Rect place;  // on the board (reference units)
    Color color;
    const char* shape;  // "" for a rounded block, else an InstrumentArt pop-up shape
    // Corner radius. Half the side makes a disc, as with the 220 by 220 Ball and its 110; pieces
    // drawn from a sprite pass 0.
    float radius;
};

struct Theme {
    // Marked for translation but kept in English here, because it is also part of the template's
    // key, such as "Puzzle House".
    const char* name;
    Color backdrop;
    std::vector<Piece> pieces;
};

// The order here is the order of the buttons and the index given to onGameSelection. Within a
// theme the later pieces are created later and lie on top, so Door and Window have to follow the
// Wall they sit on.
const Theme kThemes[] = {
    {N_("House"),
     Color::Hex(0xDFF4FF),
     {{"Roof", {420, 600, 560, 180}, Color::Hex(0xE63946), "", 60},
      {"Wall", {480, 250, 440, 340}, Palette::Sun, "", 24},
      {"Door", {640, 250, 120, 190}, Color::Hex(0x8D5A3B), "", 30},
      {"Window", {780, 440, 110, 110}, Palette::Ocean, "", 20}}},
    {N_("Snowman"),
     Color::Hex(0xE8F1FF),
     {{"Snow Base", {520, 170, 340, 320}, Palette::White, "", 160},
      {"Snow Middle", {575, 470, 230, 220}, Palette::White, "", 110},
      {"Snow Head", {610, 670, 160, 150}, Palette::White, "", 75},
      {"Hat", {600, 800, 180, 100}, Palette::Ink, "", 20}}},
    {N_("Music"),
     Color::Hex(0xFFF3E0),
     {{"Star", {420, 500, 280, 280}, Palette::Sun, "star", 0},
      {"Note", {720, 500, 280, 280}, Palette::Berry, "note", 0},
      {"Heart", {420, 190, 280, 280}, Palette::Grape, "heart", 0},
      {"Ball", {750, 220, 220, 220}, Palette::Mint, "", 110}}},
};

constexpr float kIntroSeconds = 2.5f;
// Centres of the loose pieces, two rows of two inside the tray. A fifth piece would wrap round to
// the first spot and cover the piece there.
const Vec2 kLoose[] = {{1480, 760}, {1720, 760}, {1480, 420}, {1720, 420}};

// Makes both the coloured piece and its faint outline; the alpha of the colour passed in tells
// them apart when the piece is a sprite.
Image* PieceImage(SceneNode* parent, const std::string& name, const Piece& p, Rect at, Color color) {
    Image* image = UiKit::Panel(parent, name, at, color, p.radius);
    if (*p.shape) {
        image->sprite = InstrumentArt::PopUp(p.shape, p.color);
        // The sprite already carries the piece's colour, so a solid piece is tinted white, which
        // leaves it as it is. A see-through colour means an outline: black at that alpha turns the
        // sprite into a silhouette. A loose sprite piece therefore needs a colour with full alpha.
        image->color = color.a < 1 ? Color(0, 0, 0, color.a) : Palette::White;
    }
    return image;
}

// Children are added from back to front: backdrop, board, tray, outlines, pieces, then the intro,
// and the back button last so that it lies above the intro.
std::unique_ptr<SceneNode> BuildTheme(const Theme& t) {
    auto root = SceneNode::CreateDetached(std::string("Puzzle ") + t.name);
    UiKit::Stretch(root.get());
    SceneNode* theme = root.get();
    UiKit::Backdrop(theme, "Backdrop", t.backdrop)->raycastTarget = false;
    UiKit::Panel(theme, "Board", {260, 110, 880, 820}, Color(1, 1, 1, 0.75f), 60)->raycastTarget = false;
    UiKit::Panel(theme, "Tray", {1320, 230, 560, 700}, Color(1, 1, 1, 0.5f), 60)->raycastTarget = false;
    auto* board = theme->AddComponent<SimplePuzzleGame>();

    // Outlines and pieces are filled from the same list in the same order, so entry i of
    // correctPositions belongs to entry i of puzzlePieces. Keep both loops in step.
    for (const Piece& p : t.pieces)
        board->correctPositions.emplace_back(
            PieceImage(theme, std::string(p.name) + " Outline", p, p.place, Color(0, 0, 0, 0.16f))->node());
    for (size_t i = 0; i < t.pieces.size(); ++i) {
        const Piece& p = t.pieces[i];
        const Vec2 c = kLoose[i % std::size(kLoose)];
        // The tray spot is a centre while the rectangle wants a corner. The Roof, 560 by 180 at
        // (1480, 760), starts at (1200, 670).
        Image* piece = PieceImage(
            theme, p.name, p,
            {c.x - p.place.width / 2, c.y - p.place.height / 2, p.place.width, p.place.height}, p.color);
        // The collider is the piece's whole rectangle, so the empty corners around a star or heart
        // count as part of it.
        piece->node()->AddComponent<BoxCollider2D>()->SetSize({p.place.width, p.place.height});
        board->puzzlePieces.emplace_back(piece->node());
    }
    board->pickupSound = InstrumentSounds::Note("Puzzle Pick", 12, 72, 0.2, 100);
    board->correctSound = InstrumentSounds::Note("Puzzle Snap", 9, 88, 0.4, 110);
    board->wrongSound = InstrumentSounds::Note("Puzzle Back", 32, 40, 0.3, 100);

    SceneNode* intro = UiKit::FillNode(theme, "Intro");
    intro->SetTag(PuzzleManager::IntroTag);
    // The veil pales the board behind the dancer without taking touches.
    UiKit::Panel(intro, "Veil", {0, 0, kReferenceWidth, kReferenceHeight}, Color(1, 1, 1, 0.55f), 0)
        ->raycastTarget = false;
    GameKit::Character(intro, "Dancer", SampleCast::Bunny(), {660, 220, 600, 560}, "dance", 3.6f);
    UiKit::Label(intro, "Theme Name", t.name, {460, 780, 1000, 140}, 110, Palette::Berry);

    GameKit::BackButton(theme)->onClick.AddBinding(board, &SimplePuzzleGame::GoHome);
    return root;
}

std::unique_ptr<SceneNode> BuildHooray() {
    auto root = SceneNode::CreateDetached("Puzzle Hooray");
    UiKit::Stretch(root.get());
    const Vec2 stars[] = {{500, 700}, {1420, 720}, {700, 300}, {1250, 280}, {960, 820}};
    int n = 0;
    for (Vec2 s : stars) {
        Image* star = UiKit::Panel(root.get(), "Star " + std::to_string(n), {s.x - 90, s.y - 90, 180, 180},
                                   Palette::White, 0);
        // The counter moves on here, after the name has used it, so a star's name and its colour
        // share one number. The modulo wraps the colours if there are fewer tiles than stars.
        star->sprite = InstrumentArt::PopUp("star", Palette::Tiles[n++ % std::size(Palette::Tiles)]);
        star->raycastTarget = false;
    }
    UiKit::Label(root.get(), "Hooray", "Hooray!", {460, 440, 1000, 200}, 160, Palette::Orange);
    return root;
}

// The manager is added first because the stage, the templates and the buttons below are all handed
// or bound to it. The stage precedes the selection panel, so the panel lies over it.
std::unique_ptr<SceneNode> Build() {
    auto root = SceneNode::CreateDetached("Puzzles");
    UiKit::Stretch(root.get());
    SceneNode* game = root.get();
    auto* manager = game->AddComponent<PuzzleManager>();
    SceneNode* stage = UiKit::FillNode(game, "Puzzle Stage");
    manager->canvasTransform = stage;
    // This runs while "Puzzles" is itself being built, so the library has to cope with nested
    // GetOrBuild calls; the themes below rely on the same.
    manager->celebrationAnimations.emplace_back(TemplateLibrary::GetOrBuild("Puzzle Hooray", BuildHooray));

    SceneNode* panel = UiKit::FillNode(game, "Selection Panel");
    UiKit::Backdrop(panel, "Backdrop", Color::Hex(0xE3F6FF));
    UiKit::Label(panel, "Title", "Pick a puzzle!", {460, 800, 1000, 120}, 84, Palette::Ink);
    for (int i = 0; i < int(std::size(kThemes)); ++i) {
        const Theme& t = kThemes[i];
        // The builder holds a reference to the theme, which is fine whenever it runs because
        // kThemes lives as long as the program.
        manager->puzzleThemes.emplace_back(
            TemplateLibrary::GetOrBuild(std::string("Puzzle ") + t.name, [&t] { return BuildTheme(t); }));
        // One length per theme, pushed together with its template so that both lists keep the same
        // order and size.
        manager->animationLengths.push_back(kIntroSeconds);
        // Buttons are 440 wide and start 500 apart, at 240, 740 and 1240, which leaves gaps of 60.
        Button* b = UiKit::BigButton(panel, std::string(t.name) + " Puzzle", t.name,
                                     {240.0f + 500 * i, 360, 440, 300},
                                     Palette::Tiles[(i + 2) % std::size(Palette::Tiles)], 64);
        // The index is captured by value; by the time of a press the loop variable is gone.
        b->onClick.AddBinding<PuzzleManager>(
            manager, std::function<void(PuzzleManager*)>([i](PuzzleManager* m) { m->onGameSelection(i); }));
    }
    GameKit::BackButton(panel)->onClick.AddBinding(manager, &PuzzleManager::GoBackHome);
    manager->selectionPanel = panel;
    return root;
}

}  // namespace

// The library keeps ownership of the node; callers get a plain pointer and must not delete it.
SceneNode* PuzzleTemplate() {
    return TemplateLibrary::GetOrBuild("Puzzles", Build);
}

// "Games": the arcade. A panel of big tiles, one per arcade game, with bubbles, a butterfly and
// two friends to tap around them; a tile puts its game on the canvas for the rest of the visit.
// The home button leaves.
#include <iterator>
#include <string>

#include "app/content/AmbientProps.h"
#include "app/content/ArcadeTemplates.h"
#include "app/content/InstrumentSounds.h"
#include "app/content/MoreGamesTemplates.h"
#include "app/content/Palette.h"
#include "app/content/SceneBuilders.h"
#include "app/content/UiKit.h"
#include "app/games/GameManager.h"
#include "app/shell/SessionTracker.h"
#include "engine/core/Camera.h"
#include "engine/core/Catalog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace pb;

namespace {

struct ArcadeGame {
    const char* tile;  // the tile node is "<label> Tile"
    Color color;
    SceneNode* (*build)();
};

// A row's index is its game's number: the loop in BuildGames gives tile i the call PlayGame(i) and
// appends template i in the same pass, so reordering rows keeps the two in step.
const ArcadeGame kArcade[] = {
    {N_("Balloons"), Palette::Berry, BalloonGameTemplate},
    {N_("Star Flight"), Palette::Grape, SideScrollerTemplate},
    {N_("Bubbles"), Palette::Ocean, RisingTapTemplate},
    {N_("Fish Parade"), Palette::Orange, CrossingTapTemplate},
};

// The props hang under the home panel, so they share its visibility. SoundCharacter's last
// argument is 1 because this layer works in canvas pixels; the home scene's penguin lives in world
// units and passes 1 / kPixelsPerUnit.
void BuildProps(SceneNode* panel) {
    SceneNode* layer = AmbientProps::Layer("Arcade Props", 0);
    layer->SetParent(panel, false);
    const Color bubble = Color(1, 1, 1, 0.45f);
    AmbientProps::Bubble(layer, "Bubble 1", {-820, -380}, 90, bubble, 1);
    AmbientProps::Bubble(layer, "Bubble 2", {-700, -250}, 60, bubble, 1);
    AmbientProps::Bubble(layer, "Bubble 3", {820, 330}, 80, bubble, 1);
    AmbientProps::Bubble(layer, "Bubble 4", {720, -420}, 110, bubble, 1);
    AmbientProps::Butterfly(layer, "Butterfly", {0, 330}, {900, 260}, Palette::Orange, 1);
    AmbientProps::SoundCharacter(layer, "Giggly Bunny", "bunny", {-760, -500}, 300,
                                 InstrumentSounds::Note("Bunny Boing", 13, 84, 0.3, 110), 1);
    AmbientProps::DancingCharacter(layer, "Dancing Penguin", "penguin", {760, -500}, 280, 1);
}

void BuildGames() {
    auto* camera = SceneNode::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>()->backgroundColor = Palette::Sky;

    SceneNode* canvas = UiKit::MainCanvas();
    UiKit::Backdrop(canvas, "Sky", Color::Hex(0xFFE3F1))->raycastTarget = false;

    // Made before the tiles, because each tile's click binding needs the manager's pointer.
    SceneNode* hostNode = SceneNode::Create("Game Manager");
    auto* host = hostNode->AddComponent<Games::GameManager>();
    hostNode->AddComponent<SessionTracker>()->sectionName = Games::GameManager::SectionName;

    SceneNode* games = UiKit::FillNode(canvas, "Games");
    SceneNode* panel = UiKit::FillNode(canvas, "Home Panel");
    UiKit::Panel(panel, "Hill", {-200, -420, 2320, 700}, Palette::Mint, 350)->raycastTarget = false;
    UiKit::Label(panel, "Title", "Arcade!", {460, 850, 1000, 140}, 100, Palette::Grape);
    const float w = 520, h = 260, gap = 50;
    for (int i = 0; i < int(std::size(kArcade)); ++i) {
        // Two columns around the middle of the screen: with w 520 and gap 50 they start 545 left
        // of it and 25 right of it. Integer division makes the rows: tiles 0 and 1 sit at y 520,
        // tiles 2 and 3 at 210.
        const float x = kReferenceWidth / 2 - w - gap / 2 + (i % 2) * (w + gap);
        const Rect r{x, 520 - (i / 2) * (h + gap), w, h};
        Button* tile = UiKit::BigButton(panel, std::string(kArcade[i].tile) + " Tile", kArcade[i].tile, r,
                                        kArcade[i].color, 64);
        // The index is captured by value, since the loop variable is gone by the time a tile is
        // tapped.
        tile->onClick.AddBinding<Games::GameManager>(
            host, std::function<void(Games::GameManager*)>([i](Games::GameManager* m) { m->PlayGame(i); }));
        // The template is built here, along with the scene, and not on the first tap.
        host->templatesToSpawn.emplace_back(kArcade[i].build());
    }
    BuildProps(panel);
    GameKit::BackButton(canvas, "Home Button")->onClick.AddBinding(host, &Games::GameManager::GoBackHome);

    host->canvasTransform = games;
    host->homePanel = panel;
}

}  // namespace

// The name must match the scene entry in the home screen's section list; the home screen leaves
// out a tile whose scene isn't registered.
void RegisterGamesScene(Engine& engine) {
    engine.scenes().Register("Games", BuildGames);
}

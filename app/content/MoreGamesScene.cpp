// "MoreGames": the hub of the mini-games. Its home panel shows one big tile per game of the
// list below; the list's order is what the games rely on (the voice games count on fixed
// places), so a new game is one more row of kGames, at the index it must have.
#include <algorithm>
#include <iterator>
#include <string>

#include "app/content/ArcadeTemplates.h"
#include "app/content/MoreGamesTemplates.h"
#include "app/content/Palette.h"
#include "app/content/SceneBuilders.h"
#include "app/content/UiKit.h"
#include "app/moregames/MoreGamesManager.h"
#include "app/shell/SessionTracker.h"
#include "engine/core/Catalog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace pb;

namespace {

struct HubGame {
    const char* tile;  // the tile's label; the tile node is "<label> Tile"
    Color color;
    pb::SceneNode* (*build)();  // the game's template, built once per engine
};

// The hub's list, in order: a tile press opens the row at its index. The penguin jump respawns
// itself at index 2 and SoundPuzzle opens the puzzles at index 4.
const HubGame kGames[] = {
    {N_("Cake Race"), Palette::Berry, CakeRaceTemplate},
    {N_("Colours"), Palette::Orange, ColorMatchTemplate},
    {N_("Penguin Jump"), Palette::SkyDeep, PenguinJumpTemplate},
    {N_("Dress Up"), Palette::Grape, DressupTemplate},
    {N_("Puzzles"), Palette::Ocean, PuzzleTemplate},
    {N_("Voice Jump"), Palette::Mint, VoiceJumpTemplate},
    {N_("Balloons"), Palette::Berry, BalloonGameTemplate},
    {N_("Star Flight"), Palette::Grape, SideScrollerTemplate},
    {N_("Bubbles"), Palette::Ocean, RisingTapTemplate},
    {N_("Fish Parade"), Palette::Orange, CrossingTapTemplate},
};

void BuildTiles(SceneNode* panel, MoreGamesManager* hub) {
    // Three big tiles a row; smaller ones four a row once the list outgrows two rows.
    const int count = int(std::size(kGames)), perRow = count > 6 ? 4 : 3;
    const float w = count > 6 ? 400 : 480, h = count > 6 ? 210 : 300, gap = count > 6 ? 40 : 60;
    const int rowsUsed = (count + perRow - 1) / perRow;
    constexpr float kBelowTitle = 790;  // the title starts at 810
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow, inRow = std::min(perRow, count - row * perRow);
        const float left = kReferenceWidth / 2 - (inRow * w + (inRow - 1) * gap) / 2;
        const float middle = kReferenceHeight / 2 + (rowsUsed * h + (rowsUsed - 1) * gap) / 2 - 90;
        const float top = std::min(kBelowTitle, middle);
        Rect r{left + (i % perRow) * (w + gap), top - (row + 1) * h - row * gap, w, h};
        Button* tile = UiKit::BigButton(panel, std::string(kGames[i].tile) + " Tile", kGames[i].tile, r,
                                        kGames[i].color, 64);
        tile->onClick.AddBinding<MoreGamesManager>(
            hub,
            std::function<void(MoreGamesManager*)>([i](MoreGamesManager* m) { m->SpawnTemplateByIndex(i); }));
    }
}

void BuildMoreGames() {
    SceneNode* canvas = UiKit::MainCanvas();
    UiKit::Backdrop(canvas, "Sky", Palette::Sky)->raycastTarget = false;
    UiKit::Panel(canvas, "Hill", {-200, -420, 2320, 760}, Palette::Grass, 380)->raycastTarget = false;

    SceneNode* hubNode = SceneNode::Create("More Games Manager");
    auto* hub = hubNode->AddComponent<MoreGamesManager>();
    hubNode->AddComponent<SessionTracker>()->sectionName = MoreGamesManager::SectionName;

    SceneNode* games = UiKit::FillNode(canvas, "Games");
    SceneNode* panel = UiKit::FillNode(canvas, "Home Panel");
    UiKit::Label(panel, "Title", "Let's play!", {460, 810, 1000, 110}, 84, Palette::Ink);
    BuildTiles(panel, hub);
    GameKit::BackButton(panel, "Home Button")->onClick.AddBinding(hub, &MoreGamesManager::GoBackHome);

    hub->canvasTransform = games;
    hub->homePanel = panel;
    for (const HubGame& g : kGames) hub->templatesToSpawn.emplace_back(g.build());
}

}  // namespace

void RegisterMoreGamesScene(Engine& engine) {
    engine.scenes().Register("MoreGames", BuildMoreGames);
}

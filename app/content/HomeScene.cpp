// "HomeScene": a big friendly tile for each section that is built, over a sunny sky.
#include <string>
#include <vector>

#include "app/content/Palette.h"
#include "app/content/SceneBuilders.h"
#include "app/content/UiKit.h"
#include "app/shell/HomepageNavigation.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace pb;

namespace {

struct Section {
    const char* scene;
    const char* label;
    bool isFree;
};

// The sections in the order the home screen shows them.
const Section kSections[] = {
    {"Instruments", "Instruments", true}, {"Melody", "Melody", true},     {"PlayAlong", "Play Along", true},
    {"PianoKey", "Piano Keys", true},     {"Composer", "Composer", true}, {"Lullaby", "Lullaby", true},
    {"MoreGames", "Games", true},         {"Games", "Arcade", true},
};

void BuildHome() {
    SceneNode* canvas = UiKit::MainCanvas();
    UiKit::Backdrop(canvas, "Sky", Palette::Sky);
    UiKit::Panel(canvas, "Sun", {1620, 800, 340, 340}, Palette::Sun, 170)->raycastTarget = false;
    UiKit::Panel(canvas, "Hill Back", {-200, -420, 1400, 760}, Palette::Grass, 380)->raycastTarget = false;
    UiKit::Panel(canvas, "Hill Front", {800, -520, 1400, 800}, Palette::Mint, 400)->raycastTarget = false;
    UiKit::Label(canvas, "Title", "Playband", {0, 860, 1920, 180}, 140, Palette::White);

    std::vector<const Section*> built;
    for (const Section& s : kSections)
        if (Engine::Current().scenes().Has(s.scene)) built.push_back(&s);

    // Up to four tiles a row, centred, big enough for a small hand.
    SceneNode* tiles = UiKit::FillNode(canvas, "Tiles");
    const float w = 380, h = 300, gap = 50;
    for (size_t i = 0; i < built.size(); ++i) {
        size_t row = i / 4, inRow = std::min<size_t>(4, built.size() - row * 4), col = i % 4;
        float rowWidth = inRow * w + (inRow - 1) * gap;
        float x = (1920 - rowWidth) / 2 + col * (w + gap);
        float y = 480 - row * (h + gap);
        Button* b = UiKit::BigButton(tiles, std::string(built[i]->scene) + " Tile", built[i]->label, {x, y, w, h},
                                     Palette::Tiles[i % std::size(Palette::Tiles)], 60);
        auto* nav = b->node()->AddComponent<HomepageNavigation>();
        nav->sceneName = built[i]->scene;
        nav->isFree = built[i]->isFree;
        b->onClick.AddBinding(nav, &HomepageNavigation::GoToScene);
    }
}

}  // namespace

void RegisterHomeScene(Engine& engine) { engine.scenes().Register("HomeScene", BuildHome); }

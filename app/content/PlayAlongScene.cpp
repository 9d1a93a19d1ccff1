// "PlayAlong": a bright stage with the band of the chosen theme, the header of theme buttons
// across the top (the chosen one big in the middle), the endless list of backing songs on the
// right with its "SELECTEDBG" slot, and a home button; the top strip stays free for the banner.
#include <cmath>
#include <string>
#include <vector>

#include "app/content/InstrumentArt.h"
#include "app/content/MusicList.h"
#include "app/content/Palette.h"
#include "app/content/PlayAlongBands.h"
#include "app/content/PlayAlongSounds.h"
#include "app/content/SceneBuilders.h"
#include "app/content/UiKit.h"
#include "app/content/WaitingBird.h"
#include "app/playalong/PlayAlongGameManager.h"
#include "app/shared/SidebarManager.h"
#include "app/shared/SoundsOnTheirWay.h"
#include "app/shell/SessionTracker.h"
#include "engine/core/Engine.h"
#include "engine/core/KeepScreenAwake.h"
#include "engine/core/SceneNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace pb;

namespace {

constexpr Rect kList{1540, 36, 350, 880};
constexpr float kItemHeight = 130, kItemSpacing = 16;
constexpr float kHeaderY = 880, kHeaderLeft = 330, kHeaderStep = 140, kHeaderSize = 112;
// Header slot scales, from the middle slot outwards.
constexpr float kSlotScales[] = {1.3f, 1.0f, 0.88f, 0.78f, 0.7f};

void Decorate(SceneNode* canvas) {
    UiKit::Backdrop(canvas, "Sky", Color::Hex(0xFFE9F3))->raycastTarget = false;
    const std::pair<Rect, Color> shapes[] = {
        {{-200, -420, 1900, 760}, Color::Hex(0xFFC6DD)}, {{40, 30, 1460, 560}, Color::Hex(0xFFF3C4)},
        {{-160, 300, 240, 700}, Palette::Berry},         {{120, 760, 90, 90}, Palette::Sun},
        {{1330, 720, 70, 70}, Palette::Ocean},
    };
    int n = 0;
    for (auto& [rect, color] : shapes)
        UiKit::Panel(canvas, "Scenery " + std::to_string(n++), rect, color,
                     std::min(rect.width, rect.height) / 2)
            ->raycastTarget = false;
}

SidebarManager* BuildSongList(SceneNode* canvas, PlayAlongGameManager* game) {
    MusicListLook look;
    look.name = "Song List";
    look.itemPrefix = "Song ";
    look.frame = kList;
    look.itemHeight = kItemHeight;
    look.itemSpacing = kItemSpacing;
    look.volume = 0.6f;  // about 15 dB under the band's notes
    look.firstColour = 1;
    look.frameAlpha = 0.5f;
    return MusicList::Build(canvas, look, PlayAlongSounds::Songs(),
                            [game](Button& item, int index, SidebarManager*) {
                                item.onClick.AddBinding<PlayAlongGameManager>(
                                    game, std::function<void(PlayAlongGameManager*)>(
                                              [index](PlayAlongGameManager* g) { g->ChangeMusic(index); }));
                            });
}

// The theme buttons, one node each (hiding one hides all of it), smaller towards the ends.
std::vector<Handle<Button>> BuildHeader(SceneNode* canvas, PlayAlongGameManager* game) {
    std::vector<Handle<Button>> buttons;
    const auto& themes = PlayAlongBands::Themes();
    const int centre = game->centerHeaderIndex;
    for (size_t i = 0; i < themes.size(); ++i) {
        Button* b = UiKit::RoundButton(canvas, themes[i].name + " Theme", "",
                                       {kHeaderLeft + kHeaderStep * i, kHeaderY}, kHeaderSize,
                                       themes[i].color, 56, false);
        b->GetComponent<Image>()->sprite = InstrumentArt::Icon(themes[i].icon, themes[i].color);
        const int away = std::min<int>(std::abs(static_cast<int>(i) - centre), std::size(kSlotScales) - 1);
        b->transform().SetLocalScale({kSlotScales[away], kSlotScales[away], 1});
        const int index = static_cast<int>(i);
        b->onClick.AddBinding<PlayAlongGameManager>(
            game, std::function<void(PlayAlongGameManager*)>(
                      [index](PlayAlongGameManager* g) { g->ChangeTheme(index); }));
        buttons.emplace_back(b);
    }
    return buttons;
}

void BuildPlayAlong() {
    SceneNode* canvas = UiKit::MainCanvas();
    Decorate(canvas);

    SceneNode* controller = SceneNode::Create("Game Manager");
    auto* game = controller->AddComponent<PlayAlongGameManager>();
    controller->AddComponent<SessionTracker>()->sectionName = PlayAlongGameManager::SectionName;
    controller->AddComponent<KeepScreenAwake>();  // the child may just listen for a while
    game->canvasTransform = canvas;               // the bands go on top; every button on it ticks
    game->themesTemplate = PlayAlongBands::Templates();
    game->musicList = BuildSongList(canvas, game);
    game->headerButtons = BuildHeader(canvas, game);

    Button* home = UiKit::RoundButton(canvas, "Home Button", "", {100, 960}, 130, Palette::SkyDeep);
    home->GetComponent<Image>()->sprite = InstrumentArt::HomeIcon(Palette::SkyDeep);
    // Bottom left, under the band and left of the bars; over the band, which comes later.
    WaitingBird::Place(canvas, {90, 30, 196, 196})->stayInFront = true;
    home->onClick.AddBinding(game, &PlayAlongGameManager::GoBackHome);
}

}  // namespace

void RegisterPlayAlongScene(Engine& engine) {
    engine.scenes().Register("PlayAlong", BuildPlayAlong);
}

// "Instruments": ten big keys along the bottom, a round selector per instrument with its
// highlight ring, the player on stage, pop-ups over the keys, the endless list of tunes on the
// right and a home button; the top strip stays free for the banner.
#include <cmath>
#include <string>
#include <vector>

#include "app/content/InstrumentArt.h"
#include "app/content/InstrumentCast.h"
#include "app/content/InstrumentSounds.h"
#include "app/content/MusicList.h"
#include "app/content/Palette.h"
#include "app/content/PopUps.h"
#include "app/content/SceneBuilders.h"
#include "app/content/UiKit.h"
#include "app/content/WaitingBird.h"
#include "app/instruments/GameManager.h"
#include "app/instruments/InstrumentManager.h"
#include "app/instruments/KeyboardController.h"
#include "app/shared/SidebarManager.h"
#include "app/shared/TemplateSpawner.h"
#include "app/shell/SessionTracker.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace pb;

namespace {

// Layout, in reference units from the lower-left corner.
constexpr float kBannerStrip = 110;  // kept free at the top for the banner
// Rects are x, y, width, height. The keys end at x 1490, 50 short of the list at 1540, and their
// top at y 336 leaves 14 units below the stage at 350.
constexpr Rect kKeys{50, 36, 1440, 300};
constexpr Rect kStage{420, 350, 700, 470};
constexpr Rect kList{1540, 36, 350, 920};
// Centre line of the selectors and the home button: 90 below the banner strip, so a 128-unit
// selector keeps 90 - 64 = 26 units clear of it.
constexpr float kSelectorY = kReferenceHeight - kBannerStrip - 90;
constexpr float kSelectorSize = 128;
constexpr float kItemHeight = 150, kItemSpacing = 18;

// Indexed by key number in BuildKeys, so ten entries are needed; there are eight colours, and the
// first two come round again.
const Color kKeyCaps[] = {Palette::Berry, Palette::Orange,  Palette::Sun,   Palette::Grass, Palette::Mint,
                          Palette::Ocean, Palette::SkyDeep, Palette::Grape, Palette::Berry, Palette::Orange};

// Runs before anything else is put on the canvas, so the scenery lies behind the rest. Each piece
// has raycastTarget off and leaves touches to the controls.
void Decorate(SceneNode* canvas) {
    UiKit::Backdrop(canvas, "Sky", Palette::Sky)->raycastTarget = false;
    // Half the shorter side serves as corner radius, which turns the 190 by 190 sun into a circle
    // of radius 95 and gives the 1300 by 900 hills round ends of radius 450.
    const std::pair<Rect, Color> shapes[] = {
        {{-300, -380, 1300, 900}, Palette::Grass}, {{700, -460, 1300, 900}, Palette::Mint},
        {{1310, 850, 190, 190}, Palette::Sun},     {{180, 700, 150, 70}, Palette::White},
        {{230, 730, 120, 80}, Palette::White},     {{1180, 560, 170, 70}, Color(1, 1, 1, 0.8f)},
    };
    int n = 0;
    for (auto& [rect, color] : shapes)
        UiKit::Panel(canvas, "Scenery " + std::to_string(n++), rect, color,
                     std::min(rect.width, rect.height) / 2)
            ->raycastTarget = false;
    UiKit::Panel(canvas, "Stage Light", {kStage.x + 80, kStage.y - 30, kStage.width - 160, 90},
                 Color(1, 1, 1, 0.45f), 45)
        ->raycastTarget = false;
}

std::vector<Handle<Button>> BuildKeys(SceneNode* parent) {
    std::vector<Handle<Button>> keys;
    // Nine gaps between ten keys: w = (1440 - 144) / 10 = 129.6, so the last key starts at 50 + 9
    // * 145.6 = 1360.4 and ends at 1490, the right edge of kKeys.
    const float gap = 16, w = (kKeys.width - gap * 9) / 10;
    for (int i = 0; i < 10; ++i) {
        Rect r{kKeys.x + i * (w + gap), kKeys.y, w, kKeys.height};
        Button* key = UiKit::BigButton(parent, "Key " + std::to_string(i), "", r, Palette::White);
        key->transition = Selectable::Transition::None;  // the keyboard's own press shows instead
        Image* cap = UiKit::Panel(key->node(), "Cap", {14, 18, w - 28, 92}, kKeyCaps[i], 30);
        cap->raycastTarget = false;
        // The digits run from 1 to 9 and then 0, since (9 + 1) % 10 is 0 for the last key.
        UiKit::Label(cap->node(), "Digit", std::to_string((i + 1) % 10), {0, 0, w - 28, 92}, 52,
                     Palette::White)
            ->raycastTarget = false;
        keys.emplace_back(key);
    }
    return keys;
}

// The selectors: the icon's tile is the button; a ring tagged "GameController" shows the choice.
std::vector<Handle<Button>> BuildSelectors(SceneNode* parent, size_t count) {
    std::vector<Handle<Button>> buttons;
    // Centres the row on the stage: with six voices the middle is 420 + 350 = 770, left is 770 -
    // 170 * 5 / 2 = 345 and the last selector sits at 1195.
    const float step = 170, left = kStage.x + kStage.width / 2 - step * (count - 1) / 2.0f;
    for (size_t i = 0; i < count; ++i) {
        Vec2 c{left + step * i, kSelectorY};
        Button* b = UiKit::RoundButton(parent, InstrumentSounds::Voices()[i].name + " Selector", "", c,
                                       kSelectorSize, Palette::Tiles[i % std::size(Palette::Tiles)]);
        UiKit::SelectorHighlight(b, kSelectorSize, InstrumentArt::Ring(Palette::Sun));
        buttons.emplace_back(b);
    }
    return buttons;
}

void BuildMusicList(SceneNode* canvas) {
    MusicListLook look;
    look.frame = kList;
    look.itemHeight = kItemHeight;
    look.itemSpacing = kItemSpacing;
    MusicList::Build(
        canvas, look, InstrumentSounds::Tunes(), [](Button& item, int index, SidebarManager* list) {
            // index is captured by value because the binding runs on a later tap, after this
            // callback has returned.
            item.onClick.AddBinding<SidebarManager>(
                list,
                std::function<void(SidebarManager*)>([index](SidebarManager* s) { s->ChangeMusic(index); }));
        });
}

void BuildInstruments() {
    SceneNode* canvas = UiKit::MainCanvas();
    Decorate(canvas);

    auto* manager = SceneNode::Create("Instrument Manager")->AddComponent<InstrumentManager>();
    SceneNode* stage = UiKit::Node(canvas, "Character Container", kStage);

    SceneNode* keyboardNode = UiKit::FillNode(canvas, "Keyboard");
    auto* keyboard = keyboardNode->AddComponent<KeyboardController>();
    auto* spawner = keyboardNode->AddComponent<TemplateSpawner>();
    // The spawner is given the whole canvas, not the keyboard node it sits on; sharing that node
    // is the only link made here between spawner and keyboard.
    spawner->canvasTransform = canvas;
    std::vector<Handle<Button>> keys = BuildKeys(keyboardNode);

    const auto& voices = InstrumentSounds::Voices();
    std::vector<Handle<Button>> selectors = BuildSelectors(canvas, voices.size());
    BuildMusicList(canvas);

    Button* home = UiKit::RoundButton(canvas, "Home Button", "", {110, kSelectorY}, 136, Palette::SkyDeep);
    // RoundButton has to put an Image on the button's own node, as the result is used unchecked.
    home->GetComponent<Image>()->sprite = InstrumentArt::HomeIcon(Palette::SkyDeep);
    WaitingBird::Place(canvas, {80, 390, 260, 260});  // left of the stage, above the keys

    SceneNode* controller = SceneNode::Create("Game Manager");
    auto* game = controller->AddComponent<Instruments::GameManager>();
    controller->AddComponent<SessionTracker>()->sectionName = Instruments::GameManager::SectionName;
    game->instrumentManager = manager;
    game->keyboardController = keyboard;
    game->keyboardButtons = keys;
    game->instrumentButtons = selectors;
    game->characterContainer = stage;
    game->templatesToSpawn = PopUps::Templates();  // they fade over the spawner's two seconds
    for (size_t i = 0; i < voices.size(); ++i) {
        // The same modulo as in BuildSelectors, so each icon is drawn for the colour of the tile
        // it belongs to.
        Color tile = Palette::Tiles[i % std::size(Palette::Tiles)];
        // Entry i goes with selector i, as both follow the order of Voices(). KeyNotes asks for
        // all sixty clips (six voices of ten keys) while the scene is built, and they may still be
        // pending afterwards.
        game->instrumentsData.push_back({voices[i].name, InstrumentArt::Icon(voices[i].name, tile),
                                         InstrumentCast::Template(voices[i].name),
                                         InstrumentSounds::KeyNotes(voices[i])});
    }
    home->onClick.AddBinding(game, &Instruments::GameManager::GoBackHome);
}

}  // namespace

void RegisterInstrumentsScene(Engine& engine) {
    engine.scenes().Register("Instruments", BuildInstruments);
}

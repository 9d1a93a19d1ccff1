// "PlayAlong": a bright stage with the band of the chosen theme, the header of theme buttons
// across the top (the chosen one big in the middle), the endless list of backing songs on the
// right with its "SELECTEDBG" slot, and a home button; the top strip stays free for the banner.
#include <cmath>
#include <string>
#include <vector>

#include "app/content/InstrumentArt.h"
#include "app/content/Palette.h"
#include "app/content/PlayAlongBands.h"
#include "app/content/PlayAlongSounds.h"
#include "app/content/SceneBuilders.h"
#include "app/content/UiKit.h"
#include "app/playalong/PlayAlongGameManager.h"
#include "app/shared/SidebarManager.h"
#include "app/shell/SessionTracker.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace pb;

namespace {

constexpr Rect kList{1540, 36, 350, 880};
constexpr float kItemHeight = 130, kItemSpacing = 16;
constexpr float kHeaderY = 880, kHeaderLeft = 360, kHeaderStep = 128, kHeaderSize = 112;
// Header slot scales, from the middle slot outwards.
constexpr float kSlotScales[] = {1.35f, 1.05f, 0.9f, 0.8f, 0.7f};

void Decorate(SceneNode* canvas) {
    UiKit::Backdrop(canvas, "Sky", Color::Hex(0xFFE9F3))->raycastTarget = false;
    const std::pair<Rect, Color> shapes[] = {
        {{-200, -420, 1900, 760}, Color::Hex(0xFFC6DD)},  {{40, 30, 1460, 560}, Color::Hex(0xFFF3C4)},
        {{-160, 300, 240, 700}, Palette::Berry},           {{1420, 300, 240, 700}, Palette::Berry},
        {{120, 760, 90, 90}, Palette::Sun},                {{1330, 720, 70, 70}, Palette::Ocean},
    };
    int n = 0;
    for (auto& [rect, color] : shapes)
        UiKit::Panel(canvas, "Scenery " + std::to_string(n++), rect, color, std::min(rect.width, rect.height) / 2)
            ->raycastTarget = false;
}

std::shared_ptr<const AnimatorController> ItemBounce() {
    static std::shared_ptr<const AnimatorController> controller = [] {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "bounce";
        clip->length = 0.8f;
        clip->loop = true;
        AnimationCurve scale({{0, 1}, {0.25f, 1.06f}, {0.55f, 0.99f}, {0.8f, 1}});
        clip->Add("", ClipProperty::ScaleX, scale).Add("", ClipProperty::ScaleY, scale);
        auto c = std::make_shared<AnimatorController>();
        c->AddLayer("Base Layer");
        c->AddState(0, "bounce", clip);
        return c;
    }();
    return controller;
}

SidebarManager* BuildSongList(SceneNode* canvas, PlayAlongGameManager* game) {
    Image* frame = UiKit::Panel(canvas, "Song List", kList, Color(1, 1, 1, 0.5f), 48);
    auto* scroll = frame->node()->AddComponent<ScrollView>();
    SceneNode* viewport = UiKit::Node(frame->node(), "Viewport", {12, 12, kList.width - 24, kList.height - 24});
    viewport->AddComponent<RectMask>();
    scroll->viewport = &viewport->UseTransform<RectTransform>();

    const float slotY = (kList.height - 24) / 2;
    UiKit::Panel(viewport, "SELECTEDBG", {4, slotY - kItemHeight / 2 - 10, kList.width - 32, kItemHeight + 20},
                 Palette::Sun, 44)->raycastTarget = false;

    SceneNode* content = SceneNode::Create("Content", viewport);
    auto& rt = content->UseTransform<RectTransform>();
    rt.SetAnchors({0, 1}, {1, 1});
    rt.SetPivot({0.5f, 1});
    scroll->content = &rt;
    auto* layout = content->AddComponent<VerticalLayoutGroup>();
    layout->spacing = kItemSpacing;
    layout->padding.top = std::fmod(slotY - kItemHeight / 2, kItemHeight + kItemSpacing);  // an item on the slot line
    layout->childAlignment = TextAlign::UpperCenter;
    layout->childControlWidth = layout->childControlHeight = true;
    auto* list = content->AddComponent<SidebarManager>();

    const auto& songs = PlayAlongSounds::Songs();
    rt.SetSizeDelta({0, layout->padding.top + songs.size() * (kItemHeight + kItemSpacing)});
    for (size_t i = 0; i < songs.size(); ++i) {
        Color color = Palette::Tiles[(i + 1) % std::size(Palette::Tiles)];
        Image* item = UiKit::Panel(content, "Song " + std::to_string(i), {0, 0, kList.width - 64, kItemHeight}, color, 40);
        auto* element = item->node()->AddComponent<LayoutElement>();
        element->preferredWidth = kList.width - 64;
        element->preferredHeight = kItemHeight;
        UiKit::Label(item->node(), "Title", songs[i].title, {16, 0, kList.width - 96, kItemHeight}, 40, Palette::White);
        const int index = static_cast<int>(i);
        item->node()->AddComponent<Button>()->onClick.AddBinding<PlayAlongGameManager>(
            game, std::function<void(PlayAlongGameManager*)>([index](PlayAlongGameManager* g) { g->ChangeMusic(index); }));
        auto* source = item->node()->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetLoop(true);
        source->SetVolume(0.4f);  // under the band's notes
        source->SetClip(InstrumentSounds::Tune(songs[i]));
        item->node()->AddComponent<Animator>()->controller = ItemBounce();
        list->sidebarButtons.emplace_back(item->node());
    }
    return list;
}

// The theme buttons, one node each (hiding one hides all of it), smaller towards the ends.
std::vector<Handle<Button>> BuildHeader(SceneNode* canvas, PlayAlongGameManager* game) {
    std::vector<Handle<Button>> buttons;
    const auto& themes = PlayAlongBands::Themes();
    const int centre = game->centerHeaderIndex;
    for (size_t i = 0; i < themes.size(); ++i) {
        Button* b = UiKit::RoundButton(canvas, themes[i].name + " Theme", "", {kHeaderLeft + kHeaderStep * i, kHeaderY},
                                       kHeaderSize, themes[i].color, 56, false);
        b->GetComponent<Image>()->sprite = InstrumentArt::Icon(themes[i].icon, themes[i].color);
        const int away = std::min<int>(std::abs(static_cast<int>(i) - centre), std::size(kSlotScales) - 1);
        b->transform().SetLocalScale({kSlotScales[away], kSlotScales[away], 1});
        const int index = static_cast<int>(i);
        b->onClick.AddBinding<PlayAlongGameManager>(
            game, std::function<void(PlayAlongGameManager*)>([index](PlayAlongGameManager* g) { g->ChangeTheme(index); }));
        buttons.emplace_back(b);
    }
    return buttons;
}

void BuildPlayAlong() {
    SceneNode* canvas = UiKit::MainCanvas();
    Decorate(canvas);
    SceneNode* stage = UiKit::FillNode(canvas, "Stage");

    SceneNode* controller = SceneNode::Create("Game Manager");
    auto* game = controller->AddComponent<PlayAlongGameManager>();
    controller->AddComponent<SessionTracker>()->sectionName = PlayAlongGameManager::SectionName;
    game->canvasTransform = stage;
    game->themesTemplate = PlayAlongBands::Templates();
    game->musicList = BuildSongList(canvas, game);
    game->headerButtons = BuildHeader(canvas, game);

    Button* home = UiKit::RoundButton(canvas, "Home Button", "", {100, 960}, 130, Palette::SkyDeep);
    home->GetComponent<Image>()->sprite = InstrumentArt::HomeIcon(Palette::SkyDeep);
    home->onClick.AddBinding(game, &PlayAlongGameManager::GoBackHome);
}

}  // namespace

void RegisterPlayAlongScene(Engine& engine) {
    engine.scenes().Register("PlayAlong", BuildPlayAlong);
}

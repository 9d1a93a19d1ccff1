// "Instruments": ten big keys along the bottom, a round selector per instrument with its
// highlight ring, the player on stage, pop-ups over the keys, the endless list of tunes on the
// right and a home button; the top strip stays free for the banner.
#include <cmath>
#include <string>
#include <vector>

#include "app/content/InstrumentArt.h"
#include "app/content/InstrumentCast.h"
#include "app/content/InstrumentSounds.h"
#include "app/content/Palette.h"
#include "app/content/SceneBuilders.h"
#include "app/content/UiKit.h"
#include "app/instruments/GameManager.h"
#include "app/instruments/InstrumentManager.h"
#include "app/instruments/KeyboardController.h"
#include "app/instruments/PopUpFloat.h"
#include "app/shared/SidebarManager.h"
#include "app/shared/TemplateSpawner.h"
#include "app/shell/SessionTracker.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneNode.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace pb;

namespace {

// Layout, in reference units from the lower-left corner.
constexpr float kBannerStrip = 110;  // kept free at the top for the banner
constexpr Rect kKeys{50, 36, 1440, 300};
constexpr Rect kStage{420, 350, 700, 470};
constexpr Rect kList{1540, 36, 350, 920};
constexpr float kSelectorY = 1080 - kBannerStrip - 90;
constexpr float kSelectorSize = 128;
constexpr float kItemHeight = 150, kItemSpacing = 18;

const Color kKeyCaps[] = {Palette::Berry, Palette::Orange, Palette::Sun,  Palette::Grass, Palette::Mint,
                          Palette::Ocean, Palette::SkyDeep, Palette::Grape, Palette::Berry, Palette::Orange};

void Decorate(SceneNode* canvas) {
    UiKit::Backdrop(canvas, "Sky", Palette::Sky)->raycastTarget = false;
    const std::pair<Rect, Color> shapes[] = {
        {{-300, -380, 1300, 900}, Palette::Grass},  {{700, -460, 1300, 900}, Palette::Mint},
        {{1310, 850, 190, 190}, Palette::Sun},      {{180, 700, 150, 70}, Palette::White},
        {{230, 730, 120, 80}, Palette::White},       {{1180, 560, 170, 70}, Color(1, 1, 1, 0.8f)},
    };
    int n = 0;
    for (auto& [rect, color] : shapes)
        UiKit::Panel(canvas, "Scenery " + std::to_string(n++), rect, color, std::min(rect.width, rect.height) / 2)
            ->raycastTarget = false;
    UiKit::Panel(canvas, "Stage Light", {kStage.x + 80, kStage.y - 30, kStage.width - 160, 90}, Color(1, 1, 1, 0.45f),
                 45)->raycastTarget = false;
}

// Pop-ups drift up and fade over the life the spawner gives them.
std::vector<Handle<SceneNode>> PopUpTemplates(float lifetime) {
    const std::pair<const char*, Color> kinds[] = {
        {"star", Palette::Sun}, {"note", Palette::Berry}, {"heart", Palette::Grape}, {"star", Palette::Orange},
        {"note", Palette::Ocean},
    };
    std::vector<Handle<SceneNode>> out;
    int i = 0;
    for (auto& [shape, color] : kinds) {
        std::string name = "Key Pop " + std::to_string(i++);
        out.emplace_back(TemplateLibrary::GetOrBuild(name, [&, shape = shape, color = color] {
            auto root = SceneNode::CreateDetached(name);
            UiKit::Place(root.get(), {-70, -70, 140, 140});
            auto* img = root->AddComponent<Image>();
            img->sprite = InstrumentArt::PopUp(shape, color);
            img->raycastTarget = false;
            root->AddComponent<PopUpFloat>()->lifetime = lifetime;
            return root;
        }));
    }
    return out;
}

std::vector<Handle<Button>> BuildKeys(SceneNode* parent) {
    std::vector<Handle<Button>> keys;
    const float gap = 16, w = (kKeys.width - gap * 9) / 10;
    for (int i = 0; i < 10; ++i) {
        Rect r{kKeys.x + i * (w + gap), kKeys.y, w, kKeys.height};
        Button* key = UiKit::BigButton(parent, "Key " + std::to_string(i), "", r, Palette::White);
        key->transition = Selectable::Transition::None;  // the keyboard's own press shows instead
        Image* cap = UiKit::Panel(key->node(), "Cap", {14, 18, w - 28, 92}, kKeyCaps[i], 30);
        cap->raycastTarget = false;
        UiKit::Label(cap->node(), "Digit", std::to_string((i + 1) % 10), {0, 0, w - 28, 92}, 52, Palette::White)
            ->raycastTarget = false;
        keys.emplace_back(key);
    }
    return keys;
}

// The selectors: the icon's tile is the button; a ring tagged "GameController" shows the choice.
std::vector<Handle<Button>> BuildSelectors(SceneNode* parent, size_t count) {
    std::vector<Handle<Button>> buttons;
    const float step = 170, left = kStage.x + kStage.width / 2 - step * (count - 1) / 2.0f;
    for (size_t i = 0; i < count; ++i) {
        Vec2 c{left + step * i, kSelectorY};
        Button* b = UiKit::RoundButton(parent, InstrumentSounds::Voices()[i].name + " Selector", "", c, kSelectorSize,
                                       Palette::Tiles[i % std::size(Palette::Tiles)]);
        const float ring = kSelectorSize + 30;
        Image* fill = UiKit::Panel(b->node(), "Highlight", {-15, -15, ring, ring}, Palette::White, 0);
        fill->sprite = InstrumentArt::Ring(Palette::Sun);
        fill->type = Image::Type::Filled;
        fill->fillMethod = Image::FillMethod::Radial360;
        fill->fillOrigin = 2;
        fill->fillAmount = 0;
        fill->raycastTarget = false;
        fill->node()->SetTag("GameController");
        buttons.emplace_back(b);
    }
    return buttons;
}

std::shared_ptr<const AnimatorController> ItemPulse() {
    static std::shared_ptr<const AnimatorController> controller = [] {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "pulse";
        clip->length = 0.9f;
        clip->loop = true;
        AnimationCurve scale({{0, 1}, {0.3f, 1.07f}, {0.6f, 0.99f}, {0.9f, 1}});
        clip->Add("", ClipProperty::ScaleX, scale).Add("", ClipProperty::ScaleY, scale);
        auto c = std::make_shared<AnimatorController>();
        c->AddLayer("Base Layer");
        c->AddState(0, "pulse", clip);
        return c;
    }();
    return controller;
}

void BuildMusicList(SceneNode* canvas) {
    Image* frame = UiKit::Panel(canvas, "Music List", kList, Color(1, 1, 1, 0.35f), 48);
    auto* scroll = frame->node()->AddComponent<ScrollView>();
    SceneNode* viewport = UiKit::Node(frame->node(), "Viewport", {12, 12, kList.width - 24, kList.height - 24});
    viewport->AddComponent<RectMask>();
    scroll->viewport = &viewport->UseTransform<RectTransform>();

    // The slot the list comes to rest in, behind the items.
    const float slotY = (kList.height - 24) / 2;
    Image* slot = UiKit::Panel(viewport, "SELECTEDBG", {4, slotY - kItemHeight / 2 - 10, kList.width - 32, kItemHeight + 20},
                               Palette::Sun, 44);
    slot->raycastTarget = false;

    SceneNode* content = SceneNode::Create("Content", viewport);
    auto& rt = content->UseTransform<RectTransform>();
    rt.SetAnchors({0, 1}, {1, 1});
    rt.SetPivot({0.5f, 1});
    rt.SetAnchoredPosition({0, 0});
    scroll->content = &rt;
    auto* layout = content->AddComponent<VerticalLayoutGroup>();
    layout->spacing = kItemSpacing;
    // At home an item's middle sits on the slot line, so every resting place is exact.
    layout->padding.top = std::fmod(slotY - kItemHeight / 2, kItemHeight + kItemSpacing);
    layout->childAlignment = TextAlign::UpperCenter;
    layout->childControlWidth = layout->childControlHeight = true;
    auto* sidebar = content->AddComponent<SidebarManager>();

    const auto& tunes = InstrumentSounds::Tunes();
    // Tall enough for every item at its full height: a shorter content would squeeze the items
    // and put them off the slot line the padding lines them up with.
    rt.SetSizeDelta({0, layout->padding.top + tunes.size() * (kItemHeight + kItemSpacing)});
    for (size_t i = 0; i < tunes.size(); ++i) {
        Color color = Palette::Tiles[(i + 3) % std::size(Palette::Tiles)];
        Image* item = UiKit::Panel(content, "Music " + std::to_string(i), {0, 0, kList.width - 64, kItemHeight}, color, 40);
        auto* element = item->node()->AddComponent<LayoutElement>();
        element->preferredWidth = kList.width - 64;
        element->preferredHeight = kItemHeight;
        UiKit::Label(item->node(), "Title", tunes[i].title, {16, 0, kList.width - 96, kItemHeight}, 40, Palette::White);
        auto* button = item->node()->AddComponent<Button>();
        const int index = static_cast<int>(i);
        button->onClick.AddBinding<SidebarManager>(
            sidebar, std::function<void(SidebarManager*)>([index](SidebarManager* s) { s->ChangeMusic(index); }));
        auto* source = item->node()->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetLoop(true);
        source->SetVolume(0.55f);
        source->SetClip(InstrumentSounds::Tune(tunes[i]));
        item->node()->AddComponent<Animator>()->controller = ItemPulse();
        sidebar->sidebarButtons.emplace_back(item->node());
    }
}

void BuildInstruments() {
    SceneNode* canvas = UiKit::MainCanvas();
    Decorate(canvas);

    auto* manager = SceneNode::Create("Instrument Manager")->AddComponent<InstrumentManager>();
    SceneNode* stage = UiKit::Node(canvas, "Character Container", kStage);

    SceneNode* keyboardNode = UiKit::FillNode(canvas, "Keyboard");
    auto* keyboard = keyboardNode->AddComponent<KeyboardController>();
    auto* spawner = keyboardNode->AddComponent<TemplateSpawner>();
    spawner->canvasTransform = canvas;
    std::vector<Handle<Button>> keys = BuildKeys(keyboardNode);

    const auto& voices = InstrumentSounds::Voices();
    std::vector<Handle<Button>> selectors = BuildSelectors(canvas, voices.size());
    BuildMusicList(canvas);

    Button* home = UiKit::RoundButton(canvas, "Home Button", "", {110, kSelectorY}, 136, Palette::SkyDeep);
    home->GetComponent<Image>()->sprite = InstrumentArt::HomeIcon(Palette::SkyDeep);

    SceneNode* controller = SceneNode::Create("Game Manager");
    auto* game = controller->AddComponent<Instruments::GameManager>();
    controller->AddComponent<SessionTracker>()->sectionName = Instruments::GameManager::SectionName;
    game->instrumentManager = manager;
    game->keyboardController = keyboard;
    game->keyboardButtons = keys;
    game->instrumentButtons = selectors;
    game->characterContainer = stage;
    game->templatesToSpawn = PopUpTemplates(spawner->templateDestroyTime);
    for (size_t i = 0; i < voices.size(); ++i) {
        Color tile = Palette::Tiles[i % std::size(Palette::Tiles)];
        game->instrumentsData.push_back({voices[i].name, InstrumentArt::Icon(voices[i].name, tile),
                                         InstrumentCast::Template(voices[i].name), InstrumentSounds::KeyNotes(voices[i])});
    }
    home->onClick.AddBinding(game, &Instruments::GameManager::GoBackHome);
}

}  // namespace

void RegisterInstrumentsScene(Engine& engine) {
    engine.scenes().Register("Instruments", BuildInstruments);
}

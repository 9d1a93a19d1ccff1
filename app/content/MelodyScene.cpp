// "Melody": a stage with the selected character in the middle, a row of eight big bubble pads
// along the bottom to tap or swipe across (each touch plays the melody on and bursts a star),
// the five characters' faces along the top with their highlight rings, a songbird on its branch
// that sings three notes when tapped, hills and clouds drifting by without end, and a home
// button; the top strip stays free for the banner.
#include <string>
#include <vector>

#include "app/content/InstrumentArt.h"
#include "app/content/MelodyCast.h"
#include "app/content/MelodySounds.h"
#include "app/content/Palette.h"
#include "app/content/SceneBuilders.h"
#include "app/content/UiKit.h"
#include "app/content/WaitingBird.h"
#include "app/instruments/PopUpFloat.h"
#include "app/melody/MelodyInstrumentManager.h"
#include "app/melody/MelodyLoopingHorizontalMover.h"
#include "app/melody/MelodyPlayerController.h"
#include "app/melody/MelodyRandomMusicPlayer.h"
#include "app/melody/RigTrackController.h"
#include "app/shared/TemplateSpawner.h"
#include "app/shell/SessionTracker.h"
#include "engine/anim/Puppet.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Screen.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace pb;

namespace {

// Layout, in reference units from the lower-left corner.
constexpr float kBannerStrip = 110;  // kept free at the top for the banner
constexpr Rect kPads{60, 36, 1800, 250};
constexpr Rect kStage{560, 320, 800, 520};
constexpr float kSelectorY = kReferenceHeight - kBannerStrip - 90;
constexpr float kSelectorSize = 132;
constexpr int kPadCount = 8;
constexpr float kStripWidth = 2400;  // wider than the screen: the copy follows it in

// Warm and deep colours that stand out from the green hills behind them.
const Color kPadColors[] = {Palette::Berry, Palette::Orange, Palette::Sun,     Color::Hex(0xFF6B6B),
                            Palette::Ocean, Palette::Grape,  Palette::SkyDeep, Color::Hex(0xFF8FD0)};

// Hills and clouds on a strip and its copy, drifting slowly to the left.
void BuildScenery(SceneNode* canvas) {
    UiKit::Backdrop(canvas, "Sky", Palette::Sky)->raycastTarget = false;
    UiKit::Panel(canvas, "Sun", {1690, 800, 150, 150}, Palette::Sun, 75)->raycastTarget = false;
    SceneNode* strips[2];
    for (int copy = 0; copy < 2; ++copy) {
        const char* name = copy ? "Scenery Strip Copy" : "Scenery Strip";
        SceneNode* strip = UiKit::Node(canvas, name, {0, 0, kStripWidth, kReferenceHeight});
        const std::pair<Rect, Color> shapes[] = {
            {{-200, -420, 1400, 900}, Palette::Grass},     {{900, -470, 1700, 900}, Palette::Mint},
            {{160, 700, 190, 80}, Palette::White},         {{230, 735, 150, 90}, Palette::White},
            {{1150, 780, 210, 80}, Palette::White},        {{1230, 815, 150, 90}, Palette::White},
            {{1900, 640, 180, 70}, Color(1, 1, 1, 0.85f)},
        };
        int n = 0;
        for (auto& [rect, color] : shapes)
            UiKit::Panel(strip, "Scenery " + std::to_string(n++), rect, color,
                         std::min(rect.width, rect.height) / 2)
                ->raycastTarget = false;
        strips[copy] = strip;
    }
    auto* mover = strips[0]->AddComponent<MelodyLoopingHorizontalMover>();
    mover->loopCopyTransform = strips[1];
    mover->direction = -1;
    mover->secondsPerCycle = 80;  // 30 units a second: a gentle drift
    mover->startPaused = false;
    UiKit::Panel(canvas, "Stage Light", {kStage.x + 90, kStage.y - 26, kStage.width - 180, 84},
                 Color(1, 1, 1, 0.45f), 42)
        ->raycastTarget = false;
}

// A burst: a big star with four small ones around it, rising and fading over its life.
std::vector<Handle<SceneNode>> StarBursts(float lifetime) {
    const Color colors[] = {Palette::Sun, Palette::Berry, Palette::Orange, Palette::Grape, Palette::Ocean};
    std::vector<Handle<SceneNode>> out;
    for (size_t i = 0; i < std::size(colors); ++i) {
        const std::string name = "Star Burst " + std::to_string(i);
        out.emplace_back(TemplateLibrary::GetOrBuild(name, [&] {
            auto root = SceneNode::CreateDetached(name);
            UiKit::Place(root.get(), {-110, -110, 220, 220});
            const Rect sparks[] = {
                {55, 55, 110, 110}, {0, 150, 60, 60}, {160, 150, 60, 60}, {0, 0, 50, 50}, {170, 10, 50, 50}};
            int n = 0;
            for (const Rect& r : sparks) {
                Image* star = UiKit::Panel(root.get(), "Spark " + std::to_string(n), r, Palette::White, 0);
                star->sprite =
                    InstrumentArt::PopUp("star", n == 0 ? colors[i] : colors[(i + n) % std::size(colors)]);
                star->raycastTarget = false;
                ++n;
            }
            root->AddComponent<PopUpFloat>()->lifetime = lifetime;
            return root;
        }));
    }
    return out;
}

std::vector<Handle<Button>> BuildPads(SceneNode* parent) {
    std::vector<Handle<Button>> pads;
    const float gap = 24, w = (kPads.width - gap * (kPadCount - 1)) / kPadCount;
    for (int i = 0; i < kPadCount; ++i) {
        Rect r{kPads.x + i * (w + gap), kPads.y + (i % 2) * 24, w, kPads.height - 24};
        Button* pad = UiKit::BigButton(parent, "Pad " + std::to_string(i), "", r, kPadColors[i]);
        pad->transition = Selectable::Transition::None;
        Image* shine =
            UiKit::Panel(pad->node(), "Shine", {w * 0.18f, r.height * 0.58f, w * 0.34f, r.height * 0.2f},
                         Color(1, 1, 1, 0.5f), r.height * 0.1f);
        shine->raycastTarget = false;
        UiKit::Label(pad->node(), "Digit", std::to_string(i + 1), {0, 10, w, 80}, 52, Palette::White)
            ->raycastTarget = false;
        pads.emplace_back(pad);
    }
    return pads;
}

// A round face per character; a ring tagged "GameController" marks the one on stage.
std::vector<Handle<Button>> BuildSelectors(SceneNode* parent) {
    const auto& cast = MelodyCast::Members();
    std::vector<Handle<Button>> buttons;
    const float step = 180, left = kReferenceWidth / 2 - step * float(cast.size() - 1) / 2;
    for (size_t i = 0; i < cast.size(); ++i) {
        Button* b =
            UiKit::RoundButton(parent, cast[i].name + " Selector", "", {left + step * float(i), kSelectorY},
                               kSelectorSize, Palette::White);  // the face brings its own tile
        UiKit::SelectorHighlight(b, kSelectorSize, InstrumentArt::Ring(Palette::Sun));
        buttons.emplace_back(b);
    }
    return buttons;
}

// The songbird on its branch: a tap plays its song set with three notes a second apart.
void BuildSongbird(SceneNode* canvas) {
    UiKit::Panel(canvas, "Branch", {1560, 470, 360, 34}, Color::Hex(0x9b6a43), 17)->raycastTarget = false;
    Button* perch = UiKit::RoundButton(canvas, "Songbird", "", {1725, 615}, 230, Color::Clear(), 56, false);
    perch->transition = Selectable::Transition::None;
    SceneNode* bird = UiKit::FillNode(perch->node(), "Songbird Figure");
    auto* puppet = bird->AddComponent<Puppet>();
    puppet->SetSkeletonData(MelodyCast::Skeleton("Bird"));
    puppet->fitToRect = true;
    puppet->startingAnimation = "idle";
    auto* rig = perch->node()->AddComponent<RigTrackController>();
    rig->puppetConfigs = {{puppet, {"idle"}, {"celebration"}, MelodySounds::Chirps()}};
    perch->onClick.AddBinding<RigTrackController>(
        rig, std::function<void(RigTrackController*)>(
                 [](RigTrackController* r) { r->PlayPlayAnimationOnIndex(0); }));
}

void BuildMelody() {
    SceneNode* canvas = UiKit::MainCanvas();
    BuildScenery(canvas);

    auto* manager = SceneNode::Create("Melody Manager")->AddComponent<MelodyInstrumentManager>();
    SceneNode* stage = UiKit::Node(canvas, "Character Container", kStage);
    BuildSongbird(canvas);

    SceneNode* padsNode = UiKit::FillNode(canvas, "Pads");
    std::vector<Handle<Button>> pads = BuildPads(padsNode);
    std::vector<Handle<Button>> selectors = BuildSelectors(canvas);
    Button* home = UiKit::RoundButton(canvas, "Home Button", "", {110, kSelectorY}, 136, Palette::SkyDeep);
    home->GetComponent<Image>()->sprite = InstrumentArt::HomeIcon(Palette::SkyDeep);
    WaitingBird::Place(canvas, {90, 340, 260, 260},
                       &MelodySounds::Rendering);  // left of the stage, above the pads

    SceneNode* controllerNode = SceneNode::Create("Melody Player");
    auto* spawner = controllerNode->AddComponent<TemplateSpawner>();
    spawner->canvasTransform = canvas;
    spawner->spawnHeightOffset = 60;  // the burst springs from the pad, not far above it
    auto* controller = controllerNode->AddComponent<MelodyPlayerController>();
    controllerNode->AddComponent<SessionTracker>()->sectionName = MelodyPlayerController::SectionName;
    controller->melodyManager = manager;
    controller->templateSpawner = spawner;
    controller->starTemplates = StarBursts(spawner->templateDestroyTime);
    controller->keyboardButtons = pads;
    controller->characterButtons = selectors;
    controller->characterContainer = stage;
    const auto& cast = MelodyCast::Members();
    const MelodySounds::Clips melodies = MelodySounds::Melodies();
    for (size_t i = 0; i < cast.size(); ++i) {
        const Color tile = cast[i].tile;
        controller->charactersData.push_back(
            {cast[i].name, InstrumentArt::Face(tile, cast[i].fur, cast[i].cheeks, cast[i].pointyEars),
             MelodyCast::Template(int(i)), i < melodies.size() ? melodies[i] : nullptr, true});
    }
    home->onClick.AddBinding(controller, &MelodyPlayerController::GoBackHome);

    SceneNode* extras = SceneNode::Create("Random Music", controllerNode);
    auto* source = extras->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetVolume(0.5f);
    auto* random = extras->AddComponent<MelodyRandomMusicPlayer>();
    random->melodyPlayerController = controller;
    random->audioSource = source;
    random->audioClips = MelodySounds::Extras();
}

}  // namespace

void RegisterMelodyScene(Engine& engine) {
    engine.scenes().Register("Melody", BuildMelody);
}

// A small composer for the composer tests: three slots in a row, a master loop and a source per
// slot, one panel of four tiles in a vertical scroll list (tiles play 1 s tones "T<i> a" and
// "T<i> b" and dance the known skeleton), an equalizer, a recorder panel node, a strip of
// recorded sounds, a home button and the ad services. The settings store and the data folder are
// fresh for every test.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/ads/AdManager.h"
#include "app/ads/InterstitialAdManager.h"
#include "app/composer/ComposerInstrument.h"
#include "app/composer/ComposerManager.h"
#include "app/composer/InfiniteScrollSnapper.h"
#include "app/composer/RecordedAudioButton.h"
#include "app/content/UiKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/support/AppFixture.h"
#include "tests/support/SectionFixture.h"

namespace pb::test {

// Builds a small composer scene in code and gives tests helpers to drag tiles, read the slots and
// pass time. Build keeps the options, installs a settings store over a file in the data folder,
// then registers and loads a scene whose builder is BuildScene. BuildScene creates the canvas and
// the manager first, because BuildPanel and BuildStrip parent to the one and fill in the other.
// Layout constants serve both the building and the drag positions, so SlotCenter and TileCenter
// stay right when a size changes. Build has to run before the pointers or the slot helpers are
// used.
struct ComposerOptions {
    // Puts an InfiniteScrollSnapper on the panel; when false, the fixture's snapper pointer stays
    // null.
    bool snapper = false;
    // When false, neither ad component exists in the scene.
    bool ads = true;
    // Copied into the manager's field of the same name while the scene is built, before a frame
    // has run.
    float defaultComposerAdMins = 2;
};

class ComposerTest : public SectionTestOn<AppTest> {
  protected:
    static constexpr int kSlots = 3;
    // One tile and its gap take 170, so four of them (680) fit into the 700 high list without
    // scrolling.
    static constexpr float kTileW = 300, kTileH = 150, kTileGap = 20;
    static constexpr Rect kList{50, 100, 340, 700};  // the panel's viewport
    // Slots stand 40 apart, so their left edges are at x = 500, 900 and 1300.
    static constexpr float kSlotY = 700, kSlotW = 360, kSlotH = 260;

    // The centre of slot n (counted from 1) and of panel tile i as laid out at the start.
    static Vec2 SlotCenter(int n) {
        // Slot 1 gives {680, 830}, slot 2 {1080, 830}, slot 3 {1480, 830}.
        return {500 + (n - 1) * (kSlotW + 40) + kSlotW / 2, kSlotY + kSlotH / 2};
    }
    static Vec2 TileCenter(int i) {
        // y grows upwards, so tile 0 is counted down from the list's top edge at 800: 800 - 0.5 *
        // 170 = 715. This relies on the top padding of half a gap set in BuildPanel (10 + 75 = 85
        // below the top), and holds only until the list is scrolled.
        return {kList.x + kList.width / 2, kList.y + kList.height - (i + 0.5f) * (kTileH + kTileGap)};
    }

    void Build(ComposerOptions o = {}) {
        // Stored before the load, since BuildScene takes no arguments and reads the options from
        // the member.
        opts = o;
        // Installed before the scene loads, so components that read settings while the scene comes
        // up find this store.
        engine.SetSettings(std::make_unique<SettingsStore>((dataDir / "settings.json").string()));
        engine.scenes().Register("Band", [this] { BuildScene(); });
        engine.scenes().LoadSceneNow("Band");
        // Tiles are created at {0, 0} and get their places from the layout group, so a few frames
        // pass before a test presses on them.
        runner.Step(3);
    }

    void BuildScene() {
        if (opts.ads) {
            auto* services = SceneNode::Create("Services");
            services->AddComponent<AdManager>();
            services->AddComponent<InterstitialAdManager>();
        }
        SceneNode* canvas = UiKit::MainCanvas();
        manager = SceneNode::Create("Composer Manager")->AddComponent<ComposerManager>();
        manager->defaultComposerAdMins = opts.defaultComposerAdMins;
        master = SceneNode::Create("Master")->AddComponent<AudioSource>();
        master->SetLoop(true);
        master->SetClip(Tone("Master", 1));
        manager->masterSource = master;
        for (int n = 1; n <= kSlots; ++n) {
            // Panel takes a corner and a size, so half the size is taken off the centre below:
            // slot 1 becomes {500, 700, 360, 260}.
            Vec2 c = SlotCenter(n);
            Image* slot =
                UiKit::Panel(canvas, "Slot " + std::to_string(n),
                             {c.x - kSlotW / 2, c.y - kSlotH / 2, kSlotW, kSlotH}, Color::White(), 0);
            slot->node()->SetTag("Droppable");
            // Slot nodes and slot sources are added in the same pass, so index n - 1 means slot n
            // in both lists. Slot and SlotNode depend on that.
            manager->composerTiles.emplace_back(slot->node());
            auto* s = SceneNode::Create("Slot Source " + std::to_string(n))->AddComponent<AudioSource>();
            s->SetLoop(true);
            // A slot's source has no clip yet and must not start by itself, unlike the master,
            // which gets its clip here.
            s->SetPlayOnAwake(false);
            manager->slaveSources.emplace_back(s);
        }
        BuildPanel(canvas);
        manager->playingEqualizer = UiKit::Node(canvas, "Equalizer", {1500, 100, 100, 100});
        // An empty, hidden node is enough for tests that don't record; the Recorder fixture puts a
        // real panel in its place.
        manager->recordingModal = UiKit::Node(canvas, "Recorder", {0, 0, 100, 100});
        manager->recordingModal->SetActive(false);
        BuildStrip(canvas);
        home = UiKit::BigButton(canvas, "Home", "", {1700, 900, 150, 150}, Color::White());
        manager->homeButton = home;
    }

    void BuildPanel(SceneNode* canvas) {
        Image* frame = UiKit::Panel(canvas, "Panel", kList, Color::White(), 0);
        scroll = frame->node()->AddComponent<ScrollView>();
        scroll->horizontal = false;
        scroll->movementType = ScrollView::MovementType::Unrestricted;
        SceneNode* viewport = UiKit::FillNode(frame->node(), "Viewport");
        viewport->AddComponent<RectMask>();
        scroll->viewport = &viewport->UseTransform<RectTransform>();
        SceneNode* content = SceneNode::Create("Content", viewport);
        auto& rt = content->UseTransform<RectTransform>();
        // Anchored to the viewport's top edge over its full width. With the pivot at the top as
        // well, a change of height moves only the bottom edge and the first tile stays where
        // TileCenter expects it.
        rt.SetAnchors({0, 1}, {1, 1});
        rt.SetPivot({0.5f, 1});
        rt.SetSizeDelta({0, 700});
        scroll->content = &rt;
        auto* layout = content->AddComponent<VerticalLayoutGroup>();
        layout->spacing = kTileGap;
        layout->padding.top = int(kTileGap / 2);
        layout->childAlignment = TextAlign::UpperCenter;
        layout->childForceExpandHeight = false;
        // Takes over the height set above: top padding 10, four tiles of 150 and three gaps of 20
        // make 670.
        content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < 4; ++i) {
            Image* tile =
                UiKit::Panel(content, "Tile " + std::to_string(i), {0, 0, kTileW, kTileH}, Color::White(), 0);
            // The layout group reads the tile's wanted size from here; with forced expansion off,
            // the tile keeps its 150 height instead of sharing out spare room.
            auto* element = tile->node()->AddComponent<LayoutElement>();
            element->preferredWidth = kTileW;
            element->preferredHeight = kTileH;
            // The name comes from ComposerInstrument itself, so fixture and component can't drift
            // apart. The picture takes no raycasts, which leaves presses to the tile beneath it.
            UiKit::Panel(tile->node(), ComposerInstrument::BackgroundName, {10, 10, 130, 130}, Color::White(),
                         0)
                ->raycastTarget = false;
            SceneNode* body = UiKit::Node(tile->node(), "Character", {10, 10, 130, 130});
            Puppet* puppet = AddPuppet(body);
            puppet->fitToRect = true;
            puppet->startingAnimation = "idle";
            auto* instrument = tile->node()->AddComponent<ComposerInstrument>();
            instrument->puppet = puppet;
            const std::string name = "T" + std::to_string(i);
            // Clip names carry the tile number, so a test can tell from the sounding clip which
            // tile plays and which of its two loops.
            instrument->instrumentClips = {Tone(name + " a", 1), Tone(name + " b", 1)};
        }
        panel = frame->node();
        manager->instrumentPanels.emplace_back(panel);
        if (opts.snapper) snapper = panel->AddComponent<InfiniteScrollSnapper>();
    }

    void BuildStrip(SceneNode* canvas) {
        Image* frame = UiKit::Panel(canvas, "Strip", {500, 50, 600, 160}, Color::White(), 0);
        strip = frame->node()->AddComponent<ScrollView>();
        strip->vertical = false;
        strip->movementType = ScrollView::MovementType::Clamped;
        SceneNode* viewport = UiKit::FillNode(frame->node(), "Viewport");
        viewport->AddComponent<RectMask>();
        strip->viewport = &viewport->UseTransform<RectTransform>();
        SceneNode* wrapper = SceneNode::Create("Sounds", viewport);
        auto& rt = wrapper->UseTransform<RectTransform>();
        // Anchored to the left edge over the full height with zero width; the fitter widens it to
        // the right as sound buttons are added.
        rt.SetAnchors({0, 0}, {0, 1});
        rt.SetPivot({0, 0.5f});
        rt.SetSizeDelta({0, 0});
        strip->content = &rt;
        wrapper->AddComponent<HorizontalLayoutGroup>()->spacing = 10;
        wrapper->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
        manager->soundsWrapper = wrapper;
        // The builder captures nothing, so a template kept in the library under this name doesn't
        // depend on the fixture that first asked for it.
        manager->soundTemplate = TemplateLibrary::GetOrBuild("Test Sound Button", [] {
            auto root = SceneNode::CreateDetached("Sound");
            UiKit::Place(root.get(), {0, 0, 150, 150});
            root->AddComponent<Image>();
            auto* element = root->AddComponent<LayoutElement>();
            element->preferredWidth = element->preferredHeight = 150;
            root->AddComponent<Button>();
            root->AddComponent<RecordedAudioButton>();
            return root;
        });
    }

    // A finger drag in short steps, as a child moves a tile.
    void DragTile(Vec2 from, Vec2 to) {
        input.Press(from);
        input.Glide(from, to, 12);
        input.Release(to);
        // One more frame, so that the scene has had an update after the release before the test
        // looks at it.
        runner.Step();
    }
    // Slots count from 1. Slot 0 would wrap to a huge index, and at() throws instead of reading
    // outside the list.
    AudioSource* Slot(int n) const { return manager->slaveSources.at(size_t(n - 1)).Get(); }
    SceneNode* SlotNode(int n) const { return manager->composerTiles.at(size_t(n - 1)).Get(); }
    // The tile placed in slot n, or null.
    ComposerInstrument* Placed(int n) const {
        // Looks at direct children only and passes over inactive ones, so a tile that is switched
        // off doesn't count as placed.
        SceneNode* slot = SlotNode(n);
        for (SceneNode* c : slot->children())
            if (auto* t = c->GetComponent<ComposerInstrument>(); t && c->activeInHierarchy()) return t;
        return nullptr;
    }
    // Name of the animation on track 0. A null tile, a missing puppet or an empty track gives "",
    // so the result of Placed can be passed straight in.
    static std::string Playing(ComposerInstrument* t) {
        Puppet* p = t ? t->puppet.Get() : nullptr;
        auto entry = p && p->animationState() ? p->animationState()->GetCurrent(0) : nullptr;
        return entry ? entry->animation().name : "";
    }
    // Counts nodes by the "(Clone)" mark in their names, under all live roots, so a copy left
    // outside the slots is counted too.
    static int Copies() {
        int n = 0;
        for (SceneNode* r : SceneNode::LiveRoots())
            r->Walk([&](SceneNode* x) { n += x->name().find("(Clone)") != std::string::npos; });
        return n;
    }
    // Runs `seconds` in quarter-second frames but for the last second, which runs frame by frame.
    void FastForward(double seconds) {
        // For 10 seconds this gives 36 coarse frames (9 s) and leaves 1 s. The division rounds
        // down, so the fine part lasts from 1 to just under 1.25 s; times of a second or less have
        // no coarse part.
        const int coarse = seconds > 1 ? int((seconds - 1) / 0.25) : 0;
        runner.SetFrameTime(0.25);
        runner.Step(coarse);
        // Also puts back the normal frame time for the rest of the test.
        runner.SetFrameTime(1.0 / 60);
        runner.RunFor(seconds - coarse * 0.25);
    }
    // Counted through the log, with both flags in the text, so a request made with other flags is
    // not included.
    int AdRequests() const {
        return log.Count(
            "[InterstitialAdManager] ShowTemplateThenAd called. Force show ad: True, Show template: False");
    }

    ComposerOptions opts;
    // These pointers are set while the scene is built and don't own what they point to; they are
    // null before Build.
    ComposerManager* manager = nullptr;
    AudioSource* master = nullptr;
    ScrollView* scroll = nullptr;
    ScrollView* strip = nullptr;
    SceneNode* panel = nullptr;
    InfiniteScrollSnapper* snapper = nullptr;
    Button* home = nullptr;
};

}  // namespace pb::test

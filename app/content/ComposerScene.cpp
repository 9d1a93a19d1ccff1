// "Composer": the band stage with six slots in two rows, the soft master loop under them, the
// instrument sidebar on the left (four group buttons over an endless, snapping list of character
// tiles), the equalizer, the record button and the strip of recorded sounds along the bottom, a
// home button, and the voice recorder panel over it all. The top strip stays free for the banner.
#include <string>
#include <vector>

#include "app/composer/AudioRecorderUI.h"
#include "app/composer/ComposerInstrument.h"
#include "app/composer/ComposerManager.h"
#include "app/composer/EqualizerBar.h"
#include "app/composer/HoldableButton.h"
#include "app/composer/InfiniteScrollSnapper.h"
#include "app/composer/RecordedAudioButton.h"
#include "app/composer/SliderZOrder.h"
#include "app/content/ComposerCast.h"
#include "app/content/ComposerSounds.h"
#include "app/content/InstrumentArt.h"
#include "app/content/Palette.h"
#include "app/content/SceneBuilders.h"
#include "app/content/UiKit.h"
#include "app/content/WaitingBird.h"
#include "app/shell/SessionTracker.h"
#include "engine/anim/Puppet.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Catalog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Screen.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RoundedRectSprite.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace pb;

namespace {

// Layout, in reference units from the lower-left corner.
constexpr float kBannerStrip = 110;
// The sidebar's top edge works out at kReferenceHeight - 120, which leaves 10 units between it and
// the banner strip. kList sits inside it with 20 units free on the left and right (44 to 434
// within 24 to 454), so move the two together.
constexpr Rect kSidebar{24, 30, 430, kReferenceHeight - kBannerStrip - 40};
constexpr Rect kList{44, 50, 390, 720};
constexpr float kTileWidth = 350, kTileHeight = 170, kTileSpacing = 20;
// The stage ends at x = 500 + 1390 = 1890, and kStrip ends there too (870 + 1020). The equalizer
// and the record button are placed from kStrip.x, so shifting the strip moves them along.
constexpr Rect kStage{500, 250, 1390, 650};
constexpr int kSlots = 6;
constexpr Rect kStrip{870, 30, 1020, 190};
constexpr float kRecorderScale = 1.2f;  // the waveform picture, shown a little bigger

// Mixes a colour towards white: t = 0 leaves it as it is, t = 1 gives white, and alpha is kept. A
// channel of 0.2 with t = 0.55 becomes 0.2 + 0.8 * 0.55 = 0.64.
Color Lighter(Color c, float t) {
    return Color(c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a);
}

// A panel tile: a coloured card, the round backdrop of the character, the character, its name.
SceneNode* TileTemplate(const ComposerGroup& group, const ComposerPlayer& player) {
    // The template is stored under the player's name alone, while the card colour comes from the
    // group. Player names therefore have to differ across all groups, or two groups would share
    // one tile in one colour.
    return TemplateLibrary::GetOrBuild("Composer Tile " + player.name, [&] {
        auto root = SceneNode::CreateDetached(player.name);
        UiKit::Place(root.get(), {0, 0, kTileWidth, kTileHeight});
        Image* card = root->AddComponent<Image>();
        card->color = Lighter(group.color, 0.55f);
        // The sprite is 84 wide with corners of 40, so a middle of 4 units is left to stretch.
        // Sliced drawing keeps the corners round when the card grows to 350 by 170.
        card->sprite = RoundedRectSprite::Get(84, 84, 40);
        card->type = Image::Type::Sliced;
        // The tile states its own size here for the column's layout group and size fitter, which
        // work from preferred sizes.
        auto* element = root->AddComponent<LayoutElement>();
        element->preferredWidth = kTileWidth;
        element->preferredHeight = kTileHeight;

        Image* bg = UiKit::Panel(root.get(), ComposerInstrument::BackgroundName, {14, 10, 150, 150},
                                 Palette::White, 75);
        // Touches pass through the backdrop to the card on the root node, where the
        // ComposerInstrument sits.
        bg->raycastTarget = false;
        SceneNode* body = UiKit::Node(root.get(), "Character", {14, 8, 150, 156});
        Puppet* puppet = ComposerCast::AddPuppet(body, player.name);
        UiKit::Label(root.get(), "Name", player.name, {168, 0, kTileWidth - 176, kTileHeight}, 32,
                     Palette::Ink)
            ->wrap = false;

        auto* instrument = root->AddComponent<ComposerInstrument>();
        instrument->puppet = puppet;
        // Asking for the clips here is what queues them for rendering, so building the panels
        // requests the whole band: 4 groups * 4 players * 2 loops = 32 clips. An entry is null
        // when its file can't be loaded.
        instrument->instrumentClips = {ComposerSounds::Loop(player.loops[0]),
                                       ComposerSounds::Loop(player.loops[1])};
        instrument->scaleFactor = {1.15f, 1.15f, 1};
        // Records where the character rests inside the tile, so it has to come after the body has
        // been placed. A change to the body's rectangle carries over by itself.
        instrument->position = body->transform().localPosition();
        // Backdrop and character start on ComposerInstrument's resting orders, so a new tile
        // matches the state that class calls resting.
        ComposerInstrument::SetBackgroundOrder(bg->node(), ComposerInstrument::RestingBackgroundOrder);
        puppet->meshRenderer().sortingOrder = ComposerInstrument::RestingCharacterOrder;
        return root;
    });
}

// One group's endless list of tiles.
SceneNode* BuildPanel(SceneNode* parent, const ComposerGroup& group) {
    // Nested as frame, viewport, content: the frame scrolls, the viewport clips to a rectangle 10
    // units smaller on every side, and the content holds the tiles. The groups' panels all use
    // kList and so lie exactly on top of each other; the caller keeps one active.
    Image* frame = UiKit::Panel(parent, group.name + " Panel", kList, Color(1, 1, 1, 0.45f), 40);
    auto* scroll = frame->node()->AddComponent<ScrollView>();
    scroll->horizontal = false;
    // An endless list has no end to stop at, so the scroll view must not hold the content within
    // its bounds.
    scroll->movementType = ScrollView::MovementType::Unrestricted;
    SceneNode* viewport =
        UiKit::Node(frame->node(), "Viewport", {10, 10, kList.width - 20, kList.height - 20});
    viewport->AddComponent<RectMask>();
    scroll->viewport = &viewport->UseTransform<RectTransform>();

    SceneNode* content = SceneNode::Create("Content", viewport);
    auto& rt = content->UseTransform<RectTransform>();
    // Anchored along the viewport's top edge with the pivot at the top, the content takes the
    // viewport's width and grows downwards as its height changes.
    rt.SetAnchors({0, 1}, {1, 1});
    rt.SetPivot({0.5f, 1});
    // Starting height for four tiles: 4 * (170 + 20) = 760, more than the viewport's 700. The
    // fitter added below then sets the height from the tiles themselves.
    rt.SetSizeDelta({0, 4 * (kTileHeight + kTileSpacing)});
    rt.SetAnchoredPosition({0, 0});
    scroll->content = &rt;
    auto* layout = content->AddComponent<VerticalLayoutGroup>();
    layout->spacing = kTileSpacing;
    layout->padding.top = 10;
    layout->childAlignment = TextAlign::UpperCenter;
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (const ComposerPlayer& player : group.players)
        Instantiate(*TileTemplate(group, player), content)->SetName(player.name);
    // One band of copies on each side covers this viewport: it shows less than one cycle of tiles.
    frame->node()->AddComponent<InfiniteScrollSnapper>()->cloneBandsPerSide = 1;
    return frame->node();
}

// Returns the slots in reading order, top row first. The caller makes kSlots audio sources in the
// same order, so slot i and source i share an index.
std::vector<Handle<SceneNode>> BuildSlots(SceneNode* canvas) {
    std::vector<Handle<SceneNode>> slots;
    // Three columns and two rows with a gap of 30 between them: w = (1390 - 60) / 3, about 443,
    // and h = (650 - 30) / 2 = 310.
    const float gap = 30, w = (kStage.width - 2 * gap) / 3, h = (kStage.height - gap) / 2;
    for (int i = 0; i < kSlots; ++i) {
        const int row = i / 3, col = i % 3;
        // y grows upwards, so the row is flipped to put row 0 on top. Slot 0 lands at y = 250 +
        // 340 = 590, and slot 4 (row 1, column 1) at x of about 973, y = 250.
        Rect r{kStage.x + col * (w + gap), kStage.y + (1 - row) * (h + gap), w, h};
        // The pad is a sibling behind the slot: a slot's only child is the tile placed in it.
        UiKit::Panel(canvas, "Slot Pad " + std::to_string(i + 1), r, Color(1, 1, 1, 0.35f), 48)
            ->raycastTarget = false;
        UiKit::Label(canvas, "Slot Number " + std::to_string(i + 1), std::to_string(i + 1),
                     {r.x + 18, r.y + r.height - 70, 60, 60}, 44, Color(1, 1, 1, 0.9f));
        Image* slot =
            UiKit::Panel(canvas, "Slot " + std::to_string(i + 1),
                         {r.x + 10, r.y + 10, r.width - 20, r.height - 20}, Color(1, 1, 1, 0.25f), 40);
        // The slot image stays a raycast target, unlike its pad, and carries the tag that
        // ComposerInstrument defines for slots. An untagged slot would look the same but could not
        // be recognised by that tag.
        slot->node()->SetTag(ComposerInstrument::SlotTag);
        slots.emplace_back(slot->node());
    }
    return slots;
}

SceneNode* BuildEqualizer(SceneNode* canvas) {
    // The node spans x = 680 to 840, which leaves 30 units before the strip. Five bars at a pitch
    // of 32 and a width of 24 end at 152, within its 160.
    SceneNode* eq = UiKit::Node(canvas, "Equalizer", {kStrip.x - 190, 55, 160, 130});
    const Color bars[] = {Palette::Berry, Palette::Orange, Palette::Sun, Palette::Mint, Palette::Ocean};
    for (int i = 0; i < 5; ++i) {
        Image* bar = UiKit::Panel(eq, "Bar " + std::to_string(i), {float(i) * 32, 0, 24, 20}, bars[i], 12);
        bar->raycastTarget = false;
        auto& rt = bar->node()->UseTransform<RectTransform>();
        rt.SetPivot({0.5f, 0});  // grows upwards from the floor
        // With the pivot now at the bottom centre, x has to name the bar's middle, hence the extra
        // 12, half of its width. Bar 2 is centred at 64 + 12 = 76.
        rt.SetAnchoredPosition({float(i) * 32 + 12, 0});
        bar->node()->AddComponent<EqualizerBar>()->maxHeight = 120;
    }
    // Hidden at the start; the manager receives it as playingEqualizer.
    eq->SetActive(false);
    return eq;
}

// The strip of recorded sounds, and the template of one sound button.
SceneNode* BuildStrip(SceneNode* canvas, Handle<SceneNode>& soundTemplate) {
    // Returns the inner wrapper rather than the frame, because the wrapper is the parent for sound
    // buttons. The button template goes back through soundTemplate.
    Image* frame = UiKit::Panel(canvas, "Recorded Sounds", kStrip, Color(1, 1, 1, 0.45f), 40);
    auto* scroll = frame->node()->AddComponent<ScrollView>();
    scroll->vertical = false;
    scroll->movementType = ScrollView::MovementType::Clamped;
    SceneNode* viewport =
        UiKit::Node(frame->node(), "Viewport", {16, 16, kStrip.width - 32, kStrip.height - 32});
    viewport->AddComponent<RectMask>();
    scroll->viewport = &viewport->UseTransform<RectTransform>();
    SceneNode* wrapper = SceneNode::Create("Sounds Wrapper", viewport);
    auto& rt = wrapper->UseTransform<RectTransform>();
    // The wrapper hangs on the viewport's left edge at full height and starts with no width. The
    // pivot at x = 0 makes it grow to the right as the fitter widens it for more buttons.
    rt.SetAnchors({0, 0}, {0, 1});
    rt.SetPivot({0, 0.5f});
    rt.SetSizeDelta({0, 0});
    scroll->content = &rt;
    auto* layout = wrapper->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 18;
    layout->childAlignment = TextAlign::MiddleLeft;
    wrapper->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;

    soundTemplate = TemplateLibrary::GetOrBuild("Recorded Sound Button", [] {
        auto root = SceneNode::CreateDetached("Recorded Sound");
        UiKit::Place(root.get(), {0, 0, 150, 150});
        Image* face = UiKit::Panel(root.get(), "Face", {0, 0, 150, 150}, Palette::Grape, 75);
        // This clear image on the root takes the touch for the whole 150 by 150 square. The face
        // and the note above it are not raycast targets, so they don't get in the way of the
        // Button on the root.
        root->AddComponent<Image>()->color = Color::Clear();
        face->raycastTarget = false;
        Image* note = UiKit::Panel(root.get(), "Note", {25, 25, 100, 100}, Palette::White, 0);
        note->sprite = InstrumentArt::PopUp("note", Palette::White);
        note->raycastTarget = false;
        auto* element = root->AddComponent<LayoutElement>();
        // The buttons' 150 fits the viewport height of 190 - 32 = 158.
        element->preferredWidth = element->preferredHeight = 150;
        root->AddComponent<Button>();
        root->AddComponent<RecordedAudioButton>();
        return root;
    });
    return wrapper;
}

// A slider along `r`: a track, a fill and a round handle.
Slider* MakeSlider(SceneNode* parent, const std::string& name, Rect r, Color fillColor, Color handleColor,
                   bool fill) {
    // With fill set, the track is visible and takes touches itself. Without it the track is clear,
    // no fill is made and fillColor goes unused.
    Image* track = UiKit::Panel(parent, name, r, fill ? Color(1, 1, 1, 0.7f) : Color::Clear(), r.height / 2);
    // The crop handles share one track: only a handle takes the finger, so each moves its own.
    track->raycastTarget = fill;
    auto* slider = track->node()->AddComponent<Slider>();
    if (fill) {
        SceneNode* area = UiKit::FillNode(track->node(), "Fill Area");
        Image* f = UiKit::Panel(area, "Fill", {0, 0, 10, r.height}, fillColor, r.height / 2);
        // The 10-unit width given above is a placeholder: the fill is stretched over its area, and
        // the slider gets its rect to drive.
        UiKit::Stretch(f->node());
        f->raycastTarget = false;
        slider->fillRect = &f->node()->UseTransform<RectTransform>();
    }
    SceneNode* handleArea = UiKit::FillNode(track->node(), "Handle Area");
    // The handle stands out 26 units beyond the track but is at least 64 wide for small fingers: a
    // track of 40 gives 66, a track of 30 gives 64 rather than 56.
    const float d = std::max(r.height + 26, 64.0f);
    Image* handle = UiKit::Panel(handleArea, "Handle", {0, 0, d, d}, handleColor, d / 2);
    auto& hr = handle->node()->UseTransform<RectTransform>();
    hr.SetAnchors({0, 0}, {0, 1});
    // The anchors stretch the handle over the track's height, so the second value is what gets
    // added to that height. For a track of 40 it is 66 - 40 = 26, and 40 + 26 = 66 keeps the
    // handle round.
    hr.SetSizeDelta({d, d - r.height});
    hr.SetAnchoredPosition({0, 0});
    slider->handleRect = &hr;
    return slider;
}

Button* RecorderButton(SceneNode* parent, const std::string& name, const std::string& label, Vec2 c,
                       Color color, float fontSize = 34) {
    return UiKit::RoundButton(parent, name, label, c, 128, color, fontSize, false);
}

// The recorder panel over a shade; hidden until the record button opens it.
SceneNode* BuildRecorder(SceneNode* canvas) {
    // Builds the modal and wires its controls into one AudioRecorderUI on the card. The returned
    // node is the full-canvas shade, so switching it shows or hides shade and card together.
    SceneNode* modal = UiKit::FillNode(canvas, "Recorder Panel");
    modal->AddComponent<Image>()->color = Palette::Shade;  // also keeps taps off the stage
    const Rect card{310, 90, 1300, 860};
    Image* panel = UiKit::Panel(modal, "Recorder Card", card, Palette::Cream, 56);
    SceneNode* p = panel->node();
    auto* recorder = p->AddComponent<AudioRecorderUI>();
    UiKit::Label(p, "Title", "Sing a song!", {0, card.height - 120, card.width, 90}, 64, Palette::Grape);

    const float ww = AudioRecorderUI::WaveformWidth * kRecorderScale,
                wh = AudioRecorderUI::WaveformHeight * kRecorderScale;
    // Centred on the card and sized from AudioRecorderUI's own waveform size, so the picture keeps
    // its proportions whatever kRecorderScale is. The crop sliders reuse this x and width to line
    // up with it.
    const Rect wave{(card.width - ww) / 2, 430, ww, wh};
    Image* frame =
        UiKit::Panel(p, "Waveform Frame", {wave.x - 14, wave.y - 14, ww + 28, wh + 28}, Palette::White, 30);
    frame->raycastTarget = false;
    Image* display = UiKit::Panel(p, "Waveform", wave, Palette::White, 0);
    display->raycastTarget = false;
    recorder->waveformDisplay = display;
    Image* startShade = UiKit::Panel(p, "Start Crop Shade", wave, Color(0.2f, 0.15f, 0.35f, 0.45f), 0);
    Image* endShade = UiKit::Panel(p, "End Crop Shade", wave, Color(0.2f, 0.15f, 0.35f, 0.45f), 0);
    // Both shades cover the whole waveform and are revealed by fillAmount, so 0 means nothing is
    // cropped at that end.
    for (Image* shade : {startShade, endShade}) {
        shade->type = Image::Type::Filled;
        shade->fillMethod = Image::FillMethod::Horizontal;
        shade->fillAmount = 0;
        shade->raycastTarget = false;
    }
    // The end shade fills from the opposite side to the start shade, so the two close in on the
    // kept part from both ends.
    endShade->fillOrigin = 1;
    recorder->startCropOverlayImage = startShade;
    recorder->endCropOverlayImage = endShade;

    // The container starts 60 units below the waveform, which puts the crop tracks at y = 370 to
    // 410. Their handles of 66 reach from 357 to 423, clear of the playback handle below, which
    // ends at 347.
    SceneNode* crop = UiKit::Node(p, "Crop Controls", {wave.x, wave.y - 60, ww, wh + 120});
    recorder->cropControlsContainer = crop;
    Slider* start = MakeSlider(crop, "Start Crop", {0, 0, ww, 40}, Palette::Orange, Palette::Orange, false);
    Slider* end = MakeSlider(crop, "End Crop", {0, 0, ww, 40}, Palette::Berry, Palette::Berry, false);
    // The end handle begins at the right, so the whole recording is kept at first. Setting it
    // without notifying means no change handler runs while the panel is still being put together.
    end->SetValueWithoutNotify(1);
    // The two crop sliders have the same rectangle, so their handles can meet and cover each
    // other; both get the component that deals with their order.
    start->node()->AddComponent<SliderZOrder>();
    end->node()->AddComponent<SliderZOrder>();
    recorder->startCropSlider = start;
    recorder->endCropSlider = end;
    recorder->playbackSlider =
        MakeSlider(p, "Playback", {wave.x, 300, ww, 30}, Palette::Grape, Palette::Grape, true);

    // Six places 178 apart, centred on the card: the first is at 650 - 445 = 205 and the last at
    // 1095, again 205 from the edge. Buttons of 128 leave gaps of 50.
    const float y = 170, step = 178, left = card.width / 2 - step * 2.5f;
    // Record and Stop take the same first place, so each has a wrapper that the recorder can show
    // or hide. The wrappers are as large as the card, which lets both buttons use the card's
    // coordinates.
    SceneNode* recordWrap = UiKit::Node(p, "Record Wrapper", {0, 0, card.width, card.height});
    SceneNode* stopWrap = UiKit::Node(p, "Stop Wrapper", {0, 0, card.width, card.height});
    recorder->recordBtnWrapper = recordWrap;
    recorder->stopBtnWrapper = stopWrap;
    recorder->recordBtn = RecorderButton(recordWrap, "Rec Button", N_("Rec"), {left, y}, Palette::Berry);
    recorder->stopBtn = RecorderButton(stopWrap, "Stop Button", N_("Stop"), {left, y}, Palette::Ink);
    // Its label names what a tap does now ("Pause Rec", "Resume Rec"), so it is two short lines.
    recorder->pauseBtn =
        RecorderButton(p, "Pause Button", N_("Pause Play"), {left + step, y}, Palette::Orange, 28);
    recorder->playBtn = RecorderButton(p, "Play Button", N_("Play"), {left + 2 * step, y}, Palette::Mint);
    Button* rewind = RecorderButton(p, "Rewind Button", "<<", {left + 3 * step, y}, Palette::Ocean);
    // Rewind is handed over as a HoldableButton on the same node as the Button, and no click is
    // bound to it here.
    recorder->rewindBtnComponent = rewind->node()->AddComponent<HoldableButton>();
    recorder->saveBtn = RecorderButton(p, "Save Button", N_("Save"), {left + 4 * step, y}, Palette::Grass);
    Button* close = RecorderButton(p, "Close Button", "\xC3\x97", {left + 5 * step, y}, Palette::SkyDeep, 84);
    // Close is bound here directly, while the other buttons are passed to the recorder as fields.
    close->onClick.AddBinding(recorder, &AudioRecorderUI::OnCloseModal);

    Text* message = UiKit::Label(p, "Microphone Message", AudioRecorderUI::NoMicrophoneText,
                                 {60, 620, card.width - 120, 70}, 36, Palette::Berry);
    message->node()->SetActive(false);
    recorder->microphoneMessage = message;
    // Hidden last, once every field of the recorder has been set.
    modal->SetActive(false);
    return modal;
}

// Siblings added later are drawn over earlier ones, so the order of the calls is the stacking
// order: sky and floor first, the recorder last so that it covers everything on the canvas.
void BuildComposer() {
    SceneNode* canvas = UiKit::MainCanvas();
    UiKit::Backdrop(canvas, "Sky", Palette::Sky)->raycastTarget = false;
    UiKit::Panel(canvas, "Floor", {-200, -300, 2320, 560}, Palette::Grass, 280)->raycastTarget = false;

    const auto& groups = ComposerSounds::Groups();
    auto* manager = SceneNode::Create("Composer Manager")->AddComponent<ComposerManager>();
    manager->node()->AddComponent<SessionTracker>()->sectionName = ComposerManager::SectionName;

    // The master loop keeps time for the whole visit; each slot plays through a source of its own.
    auto* master = SceneNode::Create("Master Loop")->AddComponent<AudioSource>();
    master->SetLoop(true);
    master->SetVolume(0.5f);
    // This is the first loop requested in the scene, ahead of the tiles' loops, so on a first
    // visit the worker renders the pad before any instrument.
    master->SetClip(ComposerSounds::Master());
    manager->masterSource = master;
    for (int i = 0; i < kSlots; ++i) {
        auto* s = SceneNode::Create("Slot Source " + std::to_string(i + 1))->AddComponent<AudioSource>();
        s->SetLoop(true);
        // A slot source has no clip yet, so it must not start by itself.
        s->SetPlayOnAwake(false);
        manager->slaveSources.emplace_back(s);
    }
    manager->composerTiles = BuildSlots(canvas);

    Image* sidebar = UiKit::Panel(canvas, "Sidebar", kSidebar, groups[0].color, 56);
    manager->sidebar = sidebar;
    // Matched to the groups by index: Bass gets the guitar, Chords the piano, Melody the trumpet.
    // A fifth group would read past the end, so extend this list together with
    // ComposerSounds::Groups().
    const char* icons[] = {"Drums", "Guitar", "Piano", "Trumpet"};
    for (size_t g = 0; g < groups.size(); ++g) {
        // Centres at x = 86, 188, 290 and 392. With a width of 96 the row runs from 38 to 440, 14
        // units in from both sides of the sidebar.
        Vec2 c{kSidebar.x + 62 + 102 * float(g), kSidebar.y + kSidebar.height - 80};
        Button* b =
            UiKit::RoundButton(canvas, groups[g].name + " Group", "", c, 96, groups[g].color, 30, false);
        b->GetComponent<Image>()->sprite = InstrumentArt::Icon(icons[g], groups[g].color);
        manager->instrumentButtons.emplace_back(b);
        SceneNode* panel = BuildPanel(canvas, groups[g]);
        // Buttons and panels are appended in the same pass, so a group has one index in both
        // lists. The first group starts open.
        panel->SetActive(g == 0);
        manager->instrumentPanels.emplace_back(panel);
    }
    // The colours of the four groups, for the sidebar tint.
    for (size_t g = 0; g < groups.size() && g < manager->colors.size(); ++g)
        manager->colors[g] = Lighter(groups[g].color, 0.3f);
    // Replaces the full colour given at creation with the first group's lighter tint, to match the
    // panel that starts open.
    sidebar->color = manager->colors[0];

    manager->playingEqualizer = BuildEqualizer(canvas);
    manager->soundsWrapper = BuildStrip(canvas, manager->soundTemplate);
    Button* record =
        UiKit::RoundButton(canvas, "Record Button", "", {kStrip.x - 300, 120}, 170, Palette::Berry);
    // The microphone is drawn from three shapes in the button's own 170-unit square, each centred
    // on x = 85. None is a raycast target, so a tap on the picture reaches the button.
    UiKit::Panel(record->node(), "Mic Head", {60, 70, 50, 74}, Palette::White, 25)->raycastTarget = false;
    UiKit::Panel(record->node(), "Mic Stand", {80, 34, 10, 40}, Palette::White, 5)->raycastTarget = false;
    UiKit::Panel(record->node(), "Mic Foot", {58, 28, 54, 12}, Palette::White, 6)->raycastTarget = false;
    record->onClick.AddBinding(manager, &ComposerManager::ShowRecordingModal);

    Button* home =
        UiKit::RoundButton(canvas, "Home Button", "", {1830, kReferenceHeight - 72}, 120, Palette::SkyDeep);
    home->GetComponent<Image>()->sprite = InstrumentArt::HomeIcon(Palette::SkyDeep);
    manager->homeButton = home;
    // By now the master pad and the tiles' loops have been requested, so on a first visit Ready()
    // stays false until the worker has gone through them.
    WaitingBird::Place(canvas, {1590, 906, 170, 170}, [] {
        return !ComposerSounds::Ready();
    });  // top right, beside the banner and the home button

    manager->recordingModal = BuildRecorder(canvas);
}

}  // namespace

// Registers the builder under the scene's name without calling it, so no node or sound request is
// made here.
void RegisterComposerScene(Engine& engine) {
    engine.scenes().Register("Composer", BuildComposer);
}

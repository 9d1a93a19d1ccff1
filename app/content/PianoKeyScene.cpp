// "PianoKey": the piano-key game. A selection screen of eight songs; each song object carries
// its player (the melody alone), the 1-, 3- and 7-key pianos with their lanes, the spawn points
// above the lanes, the stop zone just above the keys, the falling keys' layer and the mode
// selectors. Over it all: the how-to card and the celebrations. The top strip stays free for
// the banner.
#include <memory>
#include <string>
#include <vector>

#include "app/content/AssetPaths.h"
#include "app/content/InstrumentArt.h"
#include "app/content/Palette.h"
#include "app/content/SceneBuilders.h"
#include "app/content/UiKit.h"
#include "app/content/WaitingBird.h"
#include "app/pianokey/MidiKeySpawn.h"
#include "app/pianokey/MidiSceneManager.h"
#include "app/pianokey/MidiStopper.h"
#include "app/pianokey/MoveDownwards.h"
#include "app/shell/SessionTracker.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Catalog.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Screen.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/midi/SongDeck.h"
#include "engine/midi/StreamSynth.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RoundedRectSprite.h"
#include "engine/ui/Text.h"

using namespace pb;

namespace {

struct Song {
    const char* title;
    const char* file;  // under assets/midi/melody/
};

// Short, well-known tunes first: the rounds go on from a song to the next one.
const Song kSongs[] = {
    {N_("Twinkle Twinkle"), "twinkle_twinkle.mid"}, {N_("Mary's Lamb"), "mary_had_a_little_lamb.mid"},
    {N_("Hot Cross Buns"), "hot_cross_buns.mid"},   {N_("Row Your Boat"), "row_row_row_your_boat.mid"},
    {N_("Frère Jacques"), "frere_jacques.mid"},     {N_("London Bridge"), "london_bridge.mid"},
    {N_("This Old Man"), "this_old_man.mid"},       {N_("Ode to Joy"), "ode_to_joy.mid"},
};

// Layout, in reference units from the lower-left corner.
constexpr float kBannerStrip = 110;
constexpr float kPianoLeft = 260, kPianoWidth = 1400, kKeyY = 30, kKeyHeight = 250;
constexpr float kStopY = kKeyY + kKeyHeight + 14, kStopHeight = 36;
constexpr float kSpawnY = 780;  // below the top row of buttons and the title
constexpr float kFallingWidth = 150, kFallingHeight = 70;
constexpr float kFallSpeed =
    300.0f / 108;  // world units a second (300 reference units): 1.4 s to the stop zone
constexpr float kTopRowY = kReferenceHeight - kBannerStrip - 75;

// The colours of the keys, C to B on the 7-key piano; the smaller pianos take every other one.
const Color kKeyColors[] = {Palette::Berry, Palette::Orange, Palette::Sun,    Palette::Mint,
                            Palette::Ocean, Palette::Grape,  Palette::SkyDeep};
const Color kThreeColors[] = {Palette::Berry, Palette::Mint, Palette::Grape};

// A node placed by its lower-left corner (pivot 0, 0) and stretched over its parent: created at
// the world origin under the canvas, it lands exactly over the screen.
std::unique_ptr<SceneNode> ScreenRoot(const std::string& name) {
    auto root = SceneNode::CreateDetached(name);
    auto& rt = root->UseTransform<RectTransform>();
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetPivot({0, 0});
    rt.SetOffsetMin({0, 0});
    rt.SetOffsetMax({0, 0});
    return root;
}

float LaneCenter(int lane, int lanes) {
    return kPianoLeft + kPianoWidth * (lane + 0.5f) / lanes;
}

Color LaneColor(int lane, int lanes) {
    if (lanes == 1) return Palette::Berry;
    return lanes == 3 ? kThreeColors[lane] : kKeyColors[lane];
}

std::shared_ptr<const AnimatorController> Pulse(const char* name, float period, float grow) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = period;
    clip->loop = true;
    AnimationCurve scale({{0, 1}, {period / 2, grow}, {period, 1}});
    clip->Add("", ClipProperty::ScaleX, scale).Add("", ClipProperty::ScaleY, scale);
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Base Layer");
    c->AddState(0, name, clip);
    return c;
}

// The falling key: a rounded cap with a note on it, moved down by MoveDownwards, with a trigger
// collider tagged "midikey" that the stop zone feels.
SceneNode* FallingKeyTemplate() {
    return TemplateLibrary::GetOrBuild("Falling Key", [] {
        auto root = SceneNode::CreateDetached("Falling Key");
        root->SetTag(MidiStopper::KeyTag);
        UiKit::Place(root.get(), {-kFallingWidth / 2, -kFallingHeight / 2, kFallingWidth, kFallingHeight});
        Image* cap = UiKit::Panel(root.get(), "Shine", {10, kFallingHeight - 26, kFallingWidth - 20, 16},
                                  Color(1, 1, 1, 0.55f), 8);
        cap->raycastTarget = false;
        auto* face = root->AddComponent<Image>();
        face->sprite = RoundedRectSprite::Get(64, 64, 30);
        face->type = Image::Type::Sliced;
        face->raycastTarget = false;
        Image* note =
            UiKit::Panel(root.get(), "Note", {kFallingWidth / 2 - 24, 8, 48, 48}, Palette::White, 0);
        note->sprite = InstrumentArt::PopUp("note", Palette::White);
        note->raycastTarget = false;
        root->AddComponent<MoveDownwards>()->speed = kFallSpeed;
        auto* body = root->AddComponent<Rigidbody2D>();
        body->SetBodyType(RigidbodyType2D::Kinematic);
        root->AddComponent<BoxCollider2D>()->SetTrigger(true);  // fits the key's rectangle
        return root;
    });
}

// A piano of `lanes` keys tagged "PianoKey<lanes>_<n>", with a lane stripe above each key.
void BuildPiano(SceneNode* song, int lanes, const char* tag) {
    SceneNode* piano = UiKit::FillNode(song, Format("Piano {0}", lanes));
    piano->SetTag(tag);
    const float gap = lanes == 1 ? 0 : 14;
    const float width = lanes == 1 ? 480 : kPianoWidth / lanes - gap;
    for (int lane = 0; lane < lanes; ++lane) {
        const float x = LaneCenter(lane, lanes) - width / 2;
        Image* stripe =
            UiKit::Panel(piano, Format("Lane {0}", lane + 1), {x + 20, kStopY, width - 40, kSpawnY - kStopY},
                         Color(1, 1, 1, 0.28f), 40);
        stripe->raycastTarget = false;
        Button* key = UiKit::BigButton(piano, Format("PianoKey{0}_{1}", lanes, lane + 1), "",
                                       {x, kKeyY, width, kKeyHeight}, LaneColor(lane, lanes));
        key->node()->SetTag(Format("PianoKey{0}_{1}", lanes, lane + 1));
        Image* shine = UiKit::Panel(key->node(), "Shine", {18, kKeyHeight - 46, width - 36, 24},
                                    Color(1, 1, 1, 0.45f), 12);
        shine->raycastTarget = false;
    }
}

void BuildSpawnPoints(SceneNode* song) {
    SceneNode* points = UiKit::FillNode(song, "Spawn Points");
    for (int lanes : {1, 3, 7}) {
        for (int lane = 0; lane < lanes; ++lane) {
            const std::string tag = Format("Spawn{0}_{1}", lanes, lane + 1);
            SceneNode* p = UiKit::Node(points, tag, {LaneCenter(lane, lanes) - 1, kSpawnY - 1, 2, 2});
            p->SetTag(tag);
        }
    }
}

void BuildModeSelectors(SceneNode* song) {
    const int modes[] = {1, 3, 7};
    for (int i = 0; i < 3; ++i) {
        Button* b = UiKit::RoundButton(song, Format("Mode {0}", modes[i]), std::to_string(modes[i]),
                                       {1560 + i * 125.0f, kTopRowY}, 104, Palette::Tiles[(i + 4) % 8], 60);
        b->node()->SetTag(Format("Selector_{0}", modes[i]));
    }
}

SceneNode* SongTemplate(int index) {
    const Song& song = kSongs[index];
    return TemplateLibrary::GetOrBuild(Format("Piano Song {0}", index), [&song] {
        auto root = ScreenRoot(song.title);
        // The game lives in the camera's world: keys fall and land the same at any window size.
        root->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::CameraSpace;
        auto* deck = root->AddComponent<SongDeck>();
        const std::string path = AssetPaths::Find(std::string("midi/melody/") + song.file);
        if (path.empty() || !deck->Load(path))
            Log::Error(std::string("Piano-key song not found: midi/melody/") + song.file);
        deck->playOnStart = true;
        auto* synth = root->AddComponent<StreamSynth>();
        synth->program = 0;  // the taps sound a piano, the song its own instrument
        auto* spawner = root->AddComponent<MidiKeySpawn>();
        spawner->templateToSpawn = FallingKeyTemplate();
        spawner->noteSynth = synth;

        BuildPiano(root.get(), 1, "Piano1");
        BuildPiano(root.get(), 3, "Piano2");
        BuildPiano(root.get(), 7, "Piano3");
        BuildSpawnPoints(root.get());

        Image* zone =
            UiKit::Panel(root.get(), "Stop Zone", {kPianoLeft - 20, kStopY, kPianoWidth + 40, kStopHeight},
                         Palette::Sun, kStopHeight / 2);
        zone->raycastTarget = false;
        zone->node()->SetTag("Stopper");
        zone->node()->AddComponent<MidiStopper>();
        zone->node()->AddComponent<BoxCollider2D>()->SetTrigger(true);  // fits the zone's rectangle

        UiKit::FillNode(root.get(), "Key Canvas")->SetTag("KeyCanvas");
        BuildModeSelectors(root.get());
        UiKit::Label(root.get(), "Song Title", song.title, {460, kTopRowY - 50, 1000, 100}, 64, Palette::Ink);
        return root;
    });
}

void BuildSelection(SceneNode* canvas, MidiSceneManager* manager) {
    SceneNode* selection = UiKit::FillNode(canvas, "Song Selection");
    UiKit::Label(selection, "Title", "Pick a song!", {460, 760, 1000, 140}, 110, Palette::White);
    const float w = 400, h = 220, gap = 40, left = (kReferenceWidth - 4 * w - 3 * gap) / 2;
    for (int i = 0; i < int(std::size(kSongs)); ++i) {
        const int row = i / 4, col = i % 4;
        Rect r{left + col * (w + gap), 440 - row * (h + gap), w, h};
        Button* b = UiKit::BigButton(selection, Format("Song {0}", i), kSongs[i].title, r,
                                     Palette::Tiles[i % std::size(Palette::Tiles)], 48);
        b->onClick.AddBinding<MidiSceneManager>(
            manager,
            std::function<void(MidiSceneManager*)>([i](MidiSceneManager* m) { m->SpawnTemplateByIndex(i); }));
    }
    manager->selectionCanvas = selection;
}

// The how-to card, over the game: the keys fall, tap the piano when one lands.
SceneNode* BuildHowTo(SceneNode* overlay) {
    Image* card = UiKit::Panel(overlay, "How To", {510, 440, 900, 280}, Palette::Cream, 60);
    card->raycastTarget = false;
    UiKit::Label(card->node(), "Text", "Tap the key when it lands!", {30, 130, 840, 120}, 58, Palette::Ink)
        ->raycastTarget = false;
    Image* arrow = UiKit::Panel(card->node(), "Note", {400, 20, 100, 100}, Palette::White, 0);
    arrow->sprite = InstrumentArt::PopUp("note", Palette::Berry);
    arrow->raycastTarget = false;
    arrow->node()->AddComponent<Animator>()->controller = Pulse("bounce", 0.8f, 1.2f);
    card->node()->SetActive(false);
    return card->node();
}

// Celebrations: a "Hooray!" card of the scene, and a shower of stars made from a template.
std::vector<Handle<SceneNode>> BuildCelebrations(SceneNode* overlay) {
    Image* hooray = UiKit::Panel(overlay, "Hooray", {510, 330, 900, 420}, Palette::Sun, 80);
    hooray->raycastTarget = false;
    hooray->node()->AddComponent<Animator>()->controller = Pulse("cheer", 0.6f, 1.08f);
    UiKit::Label(hooray->node(), "Text", "Hooray!", {0, 120, 900, 220}, 150, Palette::White)->raycastTarget =
        false;
    for (int i = 0; i < 5; ++i) {
        Image* star = UiKit::Panel(hooray->node(), Format("Star {0}", i), {90 + i * 150.0f, 30, 120, 120},
                                   Palette::White, 0);
        star->sprite = InstrumentArt::PopUp("star", Palette::Tiles[i % 8]);
        star->raycastTarget = false;
    }
    hooray->node()->SetActive(false);

    SceneNode* shower = TemplateLibrary::GetOrBuild("Star Shower", [] {
        auto root = ScreenRoot("Star Shower");
        const char* shapes[] = {"star", "heart", "note"};
        for (int i = 0; i < 14; ++i) {
            const float x = 120 + (i * 577) % 1680, y = 160 + (i * 331) % 700, d = 90 + (i % 4) * 30;
            Image* s = UiKit::Panel(root.get(), Format("Star {0}", i), {x, y, d, d}, Palette::White, 0);
            s->sprite = InstrumentArt::PopUp(shapes[i % 3], Palette::Tiles[i % 8]);
            s->raycastTarget = false;
            s->node()->AddComponent<Animator>()->controller = Pulse("twinkle", 0.5f + 0.1f * (i % 3), 1.25f);
        }
        UiKit::Label(root.get(), "Text", "Well done!", {460, 420, 1000, 220}, 140, Palette::Berry)
            ->raycastTarget = false;
        return root;
    });
    return {hooray->node(), shower};
}

void BuildPianoKey() {
    SceneNode* canvas = UiKit::MainCanvas();
    UiKit::Backdrop(canvas, "Sky", Palette::Sky)->raycastTarget = false;
    const std::pair<Rect, Color> shapes[] = {
        {{-200, -520, 1100, 800}, Palette::Grass},
        {{900, -560, 1300, 820}, Palette::Mint},
        {{40, 560, 150, 64}, Palette::White},
        {{1740, 480, 150, 64}, Palette::White},
    };
    int n = 0;
    for (auto& [rect, color] : shapes)
        UiKit::Panel(canvas, Format("Scenery {0}", n++), rect, color, std::min(rect.width, rect.height) / 2)
            ->raycastTarget = false;

    SceneNode* controller = SceneNode::Create("Midi Scene Manager");
    auto* manager = controller->AddComponent<MidiSceneManager>();
    controller->AddComponent<SessionTracker>()->sectionName = MidiSceneManager::SectionName;
    manager->canvasTransform = canvas;
    for (int i = 0; i < int(std::size(kSongs)); ++i) manager->templatesToSpawn.emplace_back(SongTemplate(i));

    BuildSelection(canvas, manager);
    Button* home = UiKit::RoundButton(canvas, "Home Button", "", {110, kTopRowY}, 120, Palette::SkyDeep);
    home->GetComponent<Image>()->sprite = InstrumentArt::HomeIcon(Palette::SkyDeep);
    WaitingBird::Place(canvas, {24, 12, 160, 156});  // bottom left, beside the piano and under the songs
    home->onClick.AddBinding(manager, &MidiSceneManager::GoBackHome);

    SceneNode* overlay = UiKit::MainCanvas("Overlay Canvas", 5);
    overlay->SetTag("Untagged");
    manager->howTo = BuildHowTo(overlay);
    manager->celebrationAnimations = BuildCelebrations(overlay);
}

}  // namespace

void RegisterPianoKeyScene(Engine& engine) {
    engine.scenes().Register("PianoKey", BuildPianoKey);
}

// "Lullaby": a night sky with one lullaby at a time, each a template of two calm characters on
// a hill and a soft public-domain tune looping; three moon buttons along the bottom choose the
// lullaby, the home button leaves. Touching anywhere makes the characters react softly.
#include <iterator>
#include <string>

#include "app/content/AmbientProps.h"
#include "app/content/InstrumentArt.h"
#include "app/content/InstrumentSounds.h"
#include "app/content/Palette.h"
#include "app/content/SceneBuilders.h"
#include "app/content/UiKit.h"
#include "app/content/WaitingBird.h"
#include "app/lullaby/LullabyAnimationController.h"
#include "app/lullaby/LullabyManager.h"
#include "engine/anim/CharacterKit.h"
#include "engine/anim/Puppet.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Catalog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Screen.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace pb;

namespace {

// One character of a lullaby. body is the shape and body_ the body's colour; the table below fills
// the fields by position, so their order matters.
struct Sleeper {
    const char* name;
    BodyShape body;
    Color body_, belly, accent;
    EarStyle ears;
    TailStyle tail;
};

// One lullaby of the table. title names the root node, the label and the template; tune.title is
// not read on the way to the clip, as InstrumentSounds::Tune goes by the file alone.
struct Lullaby {
    const char* title;
    MusicItemTune tune;
    Color sky, hill;
    Sleeper left, right;
};

// Row order is button order and also the index given to SpawnTemplateByIndex. Titles have to
// differ, since each goes into its template's library key.
const Lullaby kLullabies[] = {
    {N_("Brahms' Lullaby"),
     {"Brahms' Lullaby", "brahms_lullaby.mid"},
     Color::Hex(0x3B2F6B),
     Color::Hex(0x5C4D9A),
     {"Bunny", BodyShape::Round, Color::Hex(0xd9c8ff), Color::Hex(0xf6f0ff), Color::Hex(0xff9ccf),
      EarStyle::Long, TailStyle::Puff},
     {"Lamb", BodyShape::Pear, Color::Hex(0xFFF4E6), Color::Hex(0xFFFFFF), Color::Hex(0xF7A8B8),
      EarStyle::Round, TailStyle::Puff}},
    {N_("Twinkle, Little Star"),
     {"Twinkle Twinkle", "twinkle_twinkle.mid"},
     Color::Hex(0x1E3A6E),
     Color::Hex(0x2F5D8C),
     {"Bear", BodyShape::Round, Color::Hex(0xC99A6E), Color::Hex(0xF3DEC3), Color::Hex(0xFFB4A2),
      EarStyle::Round, TailStyle::None},
     {"Owl", BodyShape::Boxy, Color::Hex(0x9C89B8), Color::Hex(0xEFE3FF), Color::Hex(0xFFD166),
      EarStyle::Pointy, TailStyle::None}},
    {N_("Au Clair de la Lune"),
     {"Au Clair de la Lune", "au_clair_de_la_lune.mid"},
     Color::Hex(0x164E63),
     Color::Hex(0x2A7F8F),
     {"Kitten", BodyShape::Tall, Color::Hex(0xFFC38A), Color::Hex(0xFFF0DC), Color::Hex(0xFF8FAB),
      EarStyle::Pointy, TailStyle::Long},
     {"Mouse", BodyShape::Pear, Color::Hex(0xBFC6D6), Color::Hex(0xF2F4FA), Color::Hex(0xFF9EB5),
      EarStyle::Round, TailStyle::Long}},
};

// These names, and the touch names below, have to be among the animations made in Design; nothing
// here checks that they match.
const char* const kIdles[] = {"idle", "resting", "sway"};
const char* const kTouches[] = {"touch", "wave"};

// Slow, small movements: a sleepy breath, a rest with closed eyes, a gentle sway; a soft nod or
// wave when touched.
CharacterDesign Design(const Sleeper& s) {
    CharacterDesign d;
    // The prefix tells this cast from MelodyCast's, which has its own Bunny, Bear and Mouse under
    // "melody_".
    d.name = std::string("lullaby_") + s.name;
    d.body = s.body;
    d.bodyColor = s.body_;
    d.bellyColor = s.belly;
    d.accentColor = s.accent;
    d.ears = s.ears;
    d.tail = s.tail;
    // Calm motions: the kit's motions at lower intensity.
    auto calm = [](const char* name, Motion motion, float seconds, float intensity) {
        AnimationDesign a = CharacterKit::Design(name, motion, seconds);
        a.intensity = intensity;
        return a;
    };
    d.animations = {calm("idle", Motion::Idle, 3.0f, 0.5f), calm("resting", Motion::Rest, 3.5f, 0.6f),
                    calm("sway", Motion::Sway, 4.0f, 0.35f), calm("touch", Motion::Nod, 1.6f, 0.6f),
                    calm("wave", Motion::Wave, 1.8f, 0.6f)};
    return d;
}

// Two nodes per character: the outer one has the place and the LullabyAnimationController, and the
// Rig child that fills it has the puppet.
void Character(SceneNode* parent, const Sleeper& s, Rect rect) {
    SceneNode* c = UiKit::Node(parent, s.name, rect);
    SceneNode* rig = UiKit::FillNode(c, "Rig");
    auto* puppet = rig->AddComponent<Puppet>();
    puppet->SetSkeletonData(CharacterKit::Build(Design(s)));
    puppet->fitToRect = true;
    puppet->rectUnitHeight = 4.0f;
    auto* calm = c->AddComponent<LullabyAnimationController>();
    calm->idleAnimationNames.assign(std::begin(kIdles), std::end(kIdles));
    calm->touchAnimationNames.assign(std::begin(kTouches), std::end(kTouches));
}

// The root is detached and owned by the returned pointer, so building a template puts nothing on
// the stage.
std::unique_ptr<SceneNode> BuildLullaby(const Lullaby& l) {
    auto root = SceneNode::CreateDetached(l.title);
    UiKit::Stretch(root.get());
    SceneNode* scene = root.get();
    UiKit::Backdrop(scene, "Night", l.sky)->raycastTarget = false;
    UiKit::Panel(scene, "Moon", {1450, 700, 220, 220}, Color::Hex(0xFFF3B0), 110)->raycastTarget = false;
    // A disc in the sky's own colour over the moon leaves a crescent. Its centre (1615, 835) is 55
    // right of and 25 above the moon's (1560, 810). It has to come after the moon and keep the
    // backdrop's colour.
    UiKit::Panel(scene, "Moon Shadow", {1520, 740, 190, 190}, l.sky, 95)->raycastTarget = false;
    const Rect stars[] = {{220, 860, 26, 26}, {520, 760, 18, 18},  {360, 960, 22, 22}, {1130, 800, 16, 16},
                          {380, 640, 14, 14}, {1750, 560, 20, 20}, {980, 660, 12, 12}, {140, 520, 16, 16}};
    int n = 0;
    for (Rect r : stars)
        UiKit::Panel(scene, "Star " + std::to_string(n++), r, Color::Hex(0xFFF8D6, 0.9f), r.width / 2)
            ->raycastTarget = false;
    // With a radius of 450, half the height, the hill has round ends and is flat on top at y 380
    // from x 210 to 1710. The characters' rects start at y 250, 130 units below that crest, so
    // they stand on the hill and not behind it.
    UiKit::Panel(scene, "Hill", {-240, -520, 2400, 900}, l.hill, 450)->raycastTarget = false;
    UiKit::Label(scene, "Title", l.title, {460, 860, 1000, 100}, 64, Color::Hex(0xFFF3B0));

    Character(scene, l.left, {520, 250, 420, 460});
    Character(scene, l.right, {1000, 250, 380, 420});

    auto* music = scene->AddComponent<AudioSource>();
    music->SetLoop(true);
    music->SetVolume(1.0f);  // the tunes are soft already
    // Tune returns at once, perhaps with a clip still pending, and gives null when the midi file
    // is missing.
    music->SetClip(InstrumentSounds::Tune(l.tune));
    return root;
}

void BuildScene() {
    SceneNode* canvas = UiKit::MainCanvas();
    UiKit::Backdrop(canvas, "Sky", Color::Hex(0x2A2350))->raycastTarget = false;
    // The stage is made before the controls, so a lullaby with its full-screen backdrop, though
    // spawned later, stays behind the buttons.
    SceneNode* stage = UiKit::FillNode(canvas, "Lullaby Stage");
    SceneNode* controls = UiKit::FillNode(canvas, "Controls");

    auto* manager = SceneNode::Create("Lullaby Manager")->AddComponent<LullabyManager>();
    manager->canvasTransform = stage;
    // One colour per row of kLullabies: a fourth lullaby needs a fourth colour here, as the loop
    // indexes without a check.
    const Color buttons[] = {Palette::Grape, Palette::SkyDeep, Palette::Mint};
    for (int i = 0; i < int(std::size(kLullabies)); ++i) {
        // l refers to a table that lasts as long as the program, so the build callback can hold it
        // by reference; i is a loop variable and goes into the click binding by value.
        const Lullaby& l = kLullabies[i];
        manager->templatesToSpawn.emplace_back(
            TemplateLibrary::GetOrBuild(std::string("Lullaby ") + l.title, [&l] { return BuildLullaby(l); }));
        // The buttons are centred at x 760, 960 and 1160, which leaves 50 units between neighbours
        // of size 150.
        Button* b = UiKit::RoundButton(controls, "Lullaby " + std::to_string(i + 1), std::to_string(i + 1),
                                       {760 + 200.0f * i, 110}, 150, buttons[i], 72);
        b->onClick.AddBinding<LullabyManager>(
            manager,
            std::function<void(LullabyManager*)>([i](LullabyManager* m) { m->SpawnTemplateByIndex(i); }));
    }
    Button* home =
        UiKit::RoundButton(controls, "Home Button", "", {100, kReferenceHeight - 175}, 130, Palette::SkyDeep);
    home->GetComponent<Image>()->sprite = InstrumentArt::HomeIcon(Palette::SkyDeep);
    home->onClick.AddBinding(manager, &LullabyManager::GoBackHome);
    WaitingBird::Place(controls, {90, 60, 240, 240});  // bottom left, on the hill

    // Fireflies and a moth over the lullaby, among its UI.
    SceneNode* night = AmbientProps::Layer("Night Props", 1);
    // These points lie on both sides of zero, so they are not counted from the lower-left corner
    // as the panels are. The loop below takes exactly these four.
    const Vec2 fireflies[] = {{-700, 120}, {-380, 300}, {620, 80}, {300, 380}};
    for (int i = 0; i < 4; ++i)
        AmbientProps::Bubble(night, "Firefly " + std::to_string(i + 1), fireflies[i], 26,
                             Color::Hex(0xFFF3B0, 0.85f), 1);
    AmbientProps::Butterfly(night, "Moth", {-600, 250}, {700, 300}, Color::Hex(0xD9C8FF), 1);
}

}  // namespace

void RegisterLullabyScene(Engine& engine) {
    engine.scenes().Register("Lullaby", BuildScene);
}

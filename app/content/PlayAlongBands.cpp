/*
 * Turns one table of bands into the play-along themes and their stage templates. Themes() copies
 * the looks out of the table, while Templates() has the TemplateLibrary build a detached stage for
 * each row on first use. Build() lays the common backdrop, then picks by Kind the function that
 * adds the matching manager and fills in its figures, buttons and sounds. Figures go through
 * Skeleton(), a cache shared by all bands and keyed by the design's name alone, so names decide
 * what is shared.
 */
#include "app/content/PlayAlongBands.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "app/content/InstrumentArt.h"
#include "app/content/Palette.h"
#include "app/content/PlayAlongSounds.h"
#include "app/content/PopUps.h"
#include "app/content/UiKit.h"
#include "app/playalong/PlayAlongEightManager.h"
#include "app/playalong/PlayAlongFiveManager.h"
#include "app/playalong/PlayAlongInstrumentManager.h"
#include "app/playalong/PlayAlongNineManater.h"
#include "app/playalong/PlayAlongOneManager.h"
#include "app/playalong/PlayAlongSixManager.h"
#include "engine/anim/CharacterKit.h"
#include "engine/anim/Puppet.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace pb;

namespace {

// How a band is played. Each kind needs its entry in the map in Build(), which pairs it with a
// builder and so with a manager.
enum class Kind { Xylophone, Duo, PerButton, Surprise, Layers };

// One row of the table: what the theme shows, which builder sets the stage, and how the lead
// figure looks.
struct Band {
    PlayAlongTheme look;
    Kind kind;
    // Looked up through PlayAlongSounds::Voice() for the button sounds. It is independent of the
    // look: Garden's look says Guitar, yet its buttons play the Harp voice.
    const char* voice;
    // The lead figure.
    BodyShape body;
    uint32_t coat;
    EarStyle ears;
};

// The order counts, because Themes() and Templates() both walk this table and entry i of one
// belongs to entry i of the other. Names must be unique: they form the template's key and the
// lead's skeleton key, so a second band of the same name would get the first one's stage.
const Band kBands[] = {
    {{"Garden", "Guitar", Palette::Grass},
     Kind::PerButton,
     "Harp",
     BodyShape::Round,
     0xf4ecff,
     EarStyle::Long},
    {{"Drum Duo", "Drums", Palette::Orange},
     Kind::Duo,
     "Bongos",
     BodyShape::Round,
     0xffb347,
     EarStyle::Pointy},
    {{"Dance", "Trumpet", Palette::Grape},
     Kind::Layers,
     "Flute",
     BodyShape::Tall,
     0xb9b4d6,
     EarStyle::Pointy},
    {{"Beach", "Xylophone", Palette::Ocean},
     Kind::Xylophone,
     "Marimba",
     BodyShape::Pear,
     0xf7f1ff,
     EarStyle::Long},
    {{"Surprise", "Drums", Palette::Berry},
     Kind::Surprise,
     "Percussion",
     BodyShape::Round,
     0xff8a3d,
     EarStyle::Pointy},
    {{"Steel Band", "Drums", Palette::Mint},
     Kind::Duo,
     "Steel Drums",
     BodyShape::Boxy,
     0x5fd068,
     EarStyle::None},
    {{"Banjo Farm", "Guitar", Palette::Sun},
     Kind::PerButton,
     "Banjo",
     BodyShape::Boxy,
     0xffd23f,
     EarStyle::Pointy},
    {{"Stars", "Xylophone", Palette::SkyDeep},
     Kind::Xylophone,
     "Glockenspiel",
     BodyShape::Round,
     0x4fb3f6,
     EarStyle::Round},
    {{"Disco", "Piano", Palette::Berry},
     Kind::Layers,
     "Steel Drums",
     BodyShape::Pear,
     0xff7eb6,
     EarStyle::Long},
};

const Color kRainbow[] = {Palette::Berry, Palette::Orange, Palette::Sun,   Palette::Grass,
                          Palette::Mint,  Palette::Ocean,  Palette::Grape, Palette::SkyDeep};

// The stage, in canvas units.
constexpr float kStageLeft = 60, kStageRight = 1500, kFloor = 60;

// The name doubles as the key in Skeleton(), so two designs that differ in any way need different
// names.
CharacterDesign Figure(const std::string& name, BodyShape body, Color color, EarStyle ears,
                       Instrument instrument) {
    CharacterDesign d;
    d.name = "band_" + name;
    d.body = body;
    d.bodyColor = color;
    d.bellyColor = Palette::Cream;
    d.ears = ears;
    d.instrument = instrument;
    d.animations = CharacterKit::StandardAnimations();
    return d;
}

// Builds a design once and returns the same skeleton for that name from then on, without comparing
// the other fields. The lock covers the build too, so two threads asking for one name cannot both
// build it. Entries are never dropped.
std::shared_ptr<const SkeletonData> Skeleton(const CharacterDesign& d) {
    static std::mutex m;
    static std::map<std::string, std::shared_ptr<const SkeletonData>> built;
    std::lock_guard lock(m);
    auto& slot = built[d.name];
    if (!slot) slot = CharacterKit::Build(d);
    return slot;
}

// The instrument is not part of the name, so a band must ask for its lead with one instrument
// only; a second one would return the skeleton cached with the first.
CharacterDesign Lead(const Band& band, Instrument instrument) {
    return Figure("lead_" + band.look.name, band.body, Color::Hex(band.coat), band.ears, instrument);
}

Puppet* AddFigure(SceneNode* parent, const std::string& name, Rect where, const CharacterDesign& design) {
    auto* puppet = UiKit::Node(parent, name, where)->AddComponent<Puppet>();
    puppet->SetSkeletonData(Skeleton(design));
    puppet->fitToRect = true;
    puppet->rectUnitHeight = 3.6f;
    puppet->startingAnimation = "idle";
    return puppet;
}

// Three soft rings of water behind the xylophone player; the band only scales them.
std::shared_ptr<const SkeletonData> Waves() {
    static std::shared_ptr<const SkeletonData> data = [] {
        auto d = std::make_shared<SkeletonData>();
        d->name = "waves";
        d->bones.push_back({"root"});
        // The rings grow and fade outwards: from 2.2 by 1.0 at 0.8 opacity to 4.8 by 2.2 at 0.4.
        // Each has a slot of its own, whose attachment index 0 is the ring pushed just after.
        for (int i = 0; i < 3; ++i) {
            ShapeAttachment ring;
            ring.name = "ring";
            ring.kind = ShapeKind::Ellipse;
            ring.offset = {0, 1.2f};
            ring.size = {2.2f + 1.3f * i, 1.0f + 0.6f * i};
            ring.fill = Color::Clear();
            ring.outline = Color(Palette::Ocean.r, Palette::Ocean.g, Palette::Ocean.b, 0.8f - 0.2f * i);
            ring.outlineWidth = 0.14f;
            SlotData slot;
            slot.name = "ring" + std::to_string(i);
            slot.attachment = 0;
            slot.attachments.push_back(ring);
            d->slots.push_back(slot);
        }
        // The animation has no keys, as nothing moves by itself; it gives the puppet's starting
        // animation "idle" a name to find.
        Animation idle;
        idle.name = "idle";
        idle.duration = 1;
        d->animations.push_back(idle);
        // Finish() comes after all bones, slots and animations are in, and from here on the data
        // is shared as const.
        d->Finish();
        return std::shared_ptr<const SkeletonData>(d);
    }();
    return data;
}

// A row of `n` buttons along the floor; heights fall from `tallest` to `shortest`.
std::vector<Handle<Button>> Row(SceneNode* root, int n, float left, float right, float tallest,
                                float shortest) {
    std::vector<Handle<Button>> buttons;
    // Only the gaps between buttons count, so the outer edges meet left and right exactly. Eight
    // bars from 560 to 1500 are (940 - 7 * 18) / 8 = 101.75 wide.
    const float gap = 18, w = (right - left - gap * (n - 1)) / n;
    for (int i = 0; i < n; ++i) {
        // The last button gets exactly `shortest`: from 430 to 250 over eight bars, each is about
        // 25.7 lower than the one before. A single button keeps `tallest`, which avoids dividing
        // by zero.
        float h = n > 1 ? tallest + (shortest - tallest) * i / (n - 1) : tallest;
        Button* b = UiKit::BigButton(root, "Bar " + std::to_string(i), "",
                                     {left + i * (w + gap), kFloor, w, h}, kRainbow[i % std::size(kRainbow)]);
        UiKit::Panel(b->node(), "Shine", {w * 0.2f, h - 50, w * 0.6f, 22}, Color(1, 1, 1, 0.55f), 11)
            ->raycastTarget = false;
        buttons.emplace_back(b);
    }
    return buttons;
}

std::vector<std::shared_ptr<AudioClip>> Notes(const char* voice, int n) {
    auto notes = InstrumentSounds::KeyNotes(PlayAlongSounds::Voice(voice));
    // Cuts the list to n notes but never lengthens it, since growing it would add null clips at
    // the end.
    notes.resize(std::min<size_t>(notes.size(), n));
    return notes;
}

void BuildXylophone(SceneNode* root, const Band& band) {
    auto* eight = root->AddComponent<PlayAlongEightManager>();
    // The waves are created before the player and the bars, so both are drawn over them where they
    // overlap.
    auto* waves = UiKit::Node(root, "Waves", {kStageLeft, kFloor + 220, 560, 260})->AddComponent<Puppet>();
    waves->SetSkeletonData(Waves());
    waves->fitToRect = true;
    waves->rectUnitHeight = 3;
    waves->startingAnimation = "idle";
    eight->puppet = AddFigure(root, "Player", {kStageLeft + 60, kFloor + 240, 420, 460},
                              Lead(band, Instrument::Xylophone));
    eight->wavesAnimation = waves;
    eight->wavesScaleWhenPlaying = {1, 1, 1};  // the rings are drawn at their full size
    eight->xyloButtons = Row(root, 8, 560, kStageRight, 430, 250);
    eight->buttonSounds = Notes(band.voice, 8);
    eight->templatesToSpawn = PopUps::Templates();
}

void BuildDuo(SceneNode* root, const Band& band) {
    auto* five = root->AddComponent<PlayAlongFiveManager>();
    five->primaryPuppet = AddFigure(root, "Left Player", {kStageLeft + 40, kFloor + 250, 400, 460},
                                    Lead(band, Instrument::Drum));
    // "duo_b" carries no band name because this partner is identical in every duo, so they all
    // share one skeleton.
    five->secondaryPuppet = AddFigure(
        root, "Right Player", {kStageRight - 440, kFloor + 250, 400, 460},
        Figure("duo_b", BodyShape::Tall, Color::Hex(0xb9b4d6), EarStyle::Round, Instrument::Tambourine));
    // Equal heights make a flat row. Its top is at 60 + 220 = 280, just under the players, who
    // start at 310.
    five->buttons = Row(root, 6, 300, kStageRight - 300, 220, 220);
    five->buttonSounds = Notes(band.voice, 6);
    five->templatesToSpawn = PopUps::Templates();
}

void BuildPerButton(SceneNode* root, const Band& band) {
    auto* one = root->AddComponent<PlayAlongOneManager>();
    const Color coats[] = {Color::Hex(0xff8a3d), Color::Hex(0x5fd068), Color::Hex(0x4fb3f6),
                           Color::Hex(0xff7eb6), Color::Hex(0xffd23f)};
    const BodyShape shapes[] = {BodyShape::Round, BodyShape::Boxy, BodyShape::Pear, BodyShape::Tall,
                                BodyShape::Round};
    one->universalPuppet =
        AddFigure(root, "Lead Singer", {600, kFloor + 380, 360, 380}, Lead(band, Instrument::Microphone));
    std::vector<Handle<Button>> buttons = Row(root, 5, 120, kStageRight - 40, 160, 160);
    auto notes = Notes(band.voice, 5);
    // Button, sound and friend share the index i. Friends step by 272 and buttons by 253.6 + 18 =
    // 271.6, so each friend stands over its own button, 10 units above its top.
    for (int i = 0; i < 5; ++i) {
        auto& d = one->buttonDataArray[i];
        d.button = buttons[i];
        d.sound = notes[i];
        d.buttonPuppet =
            AddFigure(root, "Friend " + std::to_string(i), {120 + i * 272.0f, kFloor + 170, 250, 230},
                      Figure(band.look.name + "_friend" + std::to_string(i), shapes[i], coats[i],
                             i % 2 ? band.ears : EarStyle::Round, Instrument::None));
    }
}

void BuildSurprise(SceneNode* root, const Band& band) {
    auto* six = root->AddComponent<PlayAlongSixManager>();
    six->puppet =
        AddFigure(root, "Player", {kStageLeft + 80, kFloor + 140, 440, 520}, Lead(band, Instrument::Drum));
    Button* big =
        UiKit::RoundButton(root, "Surprise Button", "", {1000, 380}, 340, band.look.color, 56, false);
    UiKit::Panel(big->node(), "Shine", {70, 220, 200, 60}, Color(1, 1, 1, 0.45f), 30)->raycastTarget = false;
    // Centred on the button: (340 - 200) / 2 = 70 from its lower-left corner.
    Image* star = UiKit::Panel(big->node(), "Star", {70, 70, 200, 200}, Palette::White, 0);
    star->sprite = InstrumentArt::PopUp("star", Palette::Sun);
    star->raycastTarget = false;
    six->mainButton = big;
    six->audioClips = Notes(band.voice, 10);
}

void BuildLayers(SceneNode* root, const Band& band) {
    auto* nine = root->AddComponent<PlayAlongNineManater>();
    nine->puppet = AddFigure(root, "Dancer", {560, kFloor + 220, 460, 520}, Lead(band, Instrument::None));
    nine->buttons = Row(root, 4, 200, kStageRight - 200, 180, 180);
    // Entry i goes with button i, so keep as many names here as there are buttons in the row.
    nine->buttonAnimationNames = {"dance", "happy", "celebration", "playing1"};
    nine->buttonSounds = Notes(band.voice, 4);
    // Takes a copy of the names, so it must come after they are set above.
    root->AddComponent<PlayAlongInstrumentManager>()->instrumentAnimations = nine->buttonAnimationNames;
}

std::unique_ptr<SceneNode> Build(const Band& band) {
    auto root = SceneNode::CreateDetached(band.look.name + " Band");
    UiKit::Stretch(root.get());
    // The theme's own light on the stage, behind the band.
    const Color c = band.look.color;
    // Added first so that the band is drawn over it. The radius of 280 is half the height, which
    // rounds the ends into half circles.
    UiKit::Panel(root.get(), "Stage Light",
                 {kStageLeft + 40, kFloor - 10, kStageRight - kStageLeft - 80, 560},
                 Color(c.r, c.g, c.b, 0.22f), 280)
        ->raycastTarget = false;
    using Builder = void (*)(SceneNode*, const Band&);
    const std::map<Kind, Builder> builders = {{Kind::Xylophone, BuildXylophone},
                                              {Kind::Duo, BuildDuo},
                                              {Kind::PerButton, BuildPerButton},
                                              {Kind::Surprise, BuildSurprise},
                                              {Kind::Layers, BuildLayers}};
    // at() throws for a kind that has no builder, so a forgotten entry shows at once instead of
    // giving an empty stage.
    builders.at(band.kind)(root.get(), band);
    return root;
}

}  // namespace

// The list is made on the first call and lives as long as the program, so callers may keep the
// reference.
const std::vector<PlayAlongTheme>& PlayAlongBands::Themes() {
    static const std::vector<PlayAlongTheme> themes = [] {
        std::vector<PlayAlongTheme> out;
        for (const Band& b : kBands) out.push_back(b.look);
        return out;
    }();
    return themes;
}

std::vector<Handle<SceneNode>> PlayAlongBands::Templates() {
    std::vector<Handle<SceneNode>> out;
    // The key is the same text as the root's name in Build(). Later calls find the stages already
    // built and just gather new handles to them.
    for (const Band& band : kBands)
        out.emplace_back(TemplateLibrary::GetOrBuild(band.look.name + " Band", [&] { return Build(band); }));
    return out;
}

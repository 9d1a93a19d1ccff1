/*
 * Builds the figures of the melody stage. Template checks the index and asks the TemplateLibrary
 * for the figure; Build then chooses either one puppet with a simple controller or a band of two
 * puppets and an animated picture. Every puppet takes its skeleton from Skeleton, which has it
 * designed by name once and keeps it in a map guarded by a mutex. The order of Members has to
 * match the cases in Build, and its names those tested in DesignOf.
 */
#include "app/content/MelodyCast.h"

#include <map>
#include <memory>
#include <mutex>

#include "app/content/InstrumentArt.h"
#include "app/content/Palette.h"
#include "app/content/UiKit.h"
#include "app/melody/MelodyAdvancedCharacterController.h"
#include "app/melody/MelodyCharacterController.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/CharacterKit.h"
#include "engine/anim/Puppet.h"
#include "engine/core/SceneNode.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/Image.h"

using namespace pb;
using Advanced = MelodyAdvancedCharacterController;
using Stop = Advanced::StopBehavior;

namespace {

constexpr float kStageWidth = 800, kStageHeight = 520;  // the container the scene gives

// Settings common to the cast; DesignOf changes snout, headwear, tail and the like on the returned
// value. The animations are the kit's standard set, so the names Build passes on ("playing",
// "playing1", "dance") have to be in it.
CharacterDesign Design(const std::string& name, BodyShape body, uint32_t fur, uint32_t belly, uint32_t accent,
                       EarStyle ears, Instrument instrument) {
    CharacterDesign d;
    d.name = "melody_" + name;
    d.body = body;
    d.bodyColor = Color::Hex(fur);
    d.bellyColor = Color::Hex(belly);
    d.accentColor = Color::Hex(accent);
    d.ears = ears;
    d.instrument = instrument;
    d.animations = CharacterKit::StandardAnimations();
    return d;
}

// A name that matches none of the tests gets the frog's design, so a misspelt name shows up as a
// frog and not as an error.
CharacterDesign DesignOf(const std::string& who) {
    if (who == "Cow") {
        CharacterDesign d =
            Design(who, BodyShape::Round, 0xfdfbf7, 0xffd6e4, 0xff8fb1, EarStyle::Round, Instrument::Guitar);
        d.snout = Snout::Muzzle;
        d.headwear = Headwear::Horn;
        d.eyePatchColor = Color::Hex(0x5b4a42);
        return d;
    }
    if (who == "Penguin") {
        CharacterDesign d = Design(who, BodyShape::Pear, 0x334a7d, 0xfdfdff, 0xffb400, EarStyle::None,
                                   Instrument::Tambourine);
        d.snout = Snout::Beak;
        d.headwear = Headwear::Hat;
        return d;
    }
    if (who == "Bear")
        return Design(who, BodyShape::Round, 0xb8794a, 0xf7dcc0, 0xff8a5c, EarStyle::Round,
                      Instrument::Piano);
    if (who == "Bunny") {
        CharacterDesign d =
            Design(who, BodyShape::Pear, 0xf6f0ff, 0xffe1ee, 0xff7eb6, EarStyle::Long, Instrument::Xylophone);
        d.tail = TailStyle::Puff;
        return d;
    }
    if (who == "Mouse") {
        CharacterDesign d =
            Design(who, BodyShape::Tall, 0xb9b4d6, 0xf4ecff, 0xff6f91, EarStyle::Round, Instrument::Violin);
        d.headwear = Headwear::Bow;
        d.snout = Snout::Muzzle;
        return d;
    }
    if (who == "Bird") {
        CharacterDesign d =
            Design(who, BodyShape::Round, 0x4fb3f6, 0xe8f6ff, 0xffb400, EarStyle::None, Instrument::None);
        d.snout = Snout::Beak;
        d.headSize = 1.2f;
        return d;
    }
    // The frog.
    CharacterDesign d =
        Design(who, BodyShape::Boxy, 0x5fd068, 0xd8f7c8, 0xffd23f, EarStyle::None, Instrument::None);
    d.headwear = Headwear::Crown;
    return d;
}

Puppet* AddPuppet(SceneNode* n, const std::string& who, float unitHeight = 3.6f) {
    auto* puppet = n->AddComponent<Puppet>();
    puppet->SetSkeletonData(MelodyCast::Skeleton(who));
    puppet->fitToRect = true;
    puppet->rectUnitHeight = unitHeight;
    return puppet;
}

// The animator part: a picture that bobs gently at rest and bounces and turns with the melody.
std::shared_ptr<const AnimatorController> PropMotion() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto idle = std::make_shared<AnimationClip>();
        idle->name = "idle";
        idle->length = 2;
        // The curve ends at the -4 it began with, so a repeat of the clip has no jump; the playing
        // curves below close in the same way (scale from 1 to 1, rotation from -14 to -14).
        idle->Add("", ClipProperty::Rotation, AnimationCurve({{0, -4}, {1, 4}, {2, -4}}));
        auto playing = std::make_shared<AnimationClip>();
        playing->name = "playing";
        playing->length = 0.8f;
        // One curve drives both axes, so the picture keeps its proportions while it grows to 1.18
        // at 0.2 seconds, dips to 0.96 at 0.4 and is back at 1 at 0.8.
        AnimationCurve pulse({{0, 1}, {0.2f, 1.18f}, {0.4f, 0.96f}, {0.8f, 1}});
        playing->Add("", ClipProperty::ScaleX, pulse).Add("", ClipProperty::ScaleY, pulse);
        playing->Add("", ClipProperty::Rotation, AnimationCurve({{0, -14}, {0.4f, 14}, {0.8f, -14}}));
        auto c = std::make_shared<AnimatorController>();
        // The layer comes first, since both states are added to layer 0.
        c->AddLayer("Base Layer");
        c->AddState(0, "idle", idle);
        c->AddState(0, "playing", playing);
        return c;
    }();
    return controller;
}

Animator* AddProp(SceneNode* root, const std::string& name, Rect rect, std::shared_ptr<const Sprite> sprite) {
    Image* image = UiKit::Panel(root, name, rect, Palette::White, 0);
    image->sprite = std::move(sprite);
    image->raycastTarget = false;
    auto* animator = image->node()->AddComponent<Animator>();
    animator->controller = PropMotion();
    return animator;
}

// melody and loops run in parallel: the flag at a position belongs to the animation name at the
// same position, so both need the same length.
std::unique_ptr<SceneNode> Simple(const std::string& who, std::vector<std::string> melody,
                                  std::vector<bool> loops) {
    auto root = SceneNode::CreateDetached(who + " Figure");
    UiKit::Stretch(root.get());
    AddPuppet(UiKit::FillNode(root.get(), "Body"), who);
    auto* c = root->AddComponent<MelodyCharacterController>();
    c->melodyAnimationNames = std::move(melody);
    c->loopMelodyAnimations = std::move(loops);
    return root;
}

// A band: the lead on the left, the buddy on the right and the animated prop above them.
std::unique_ptr<SceneNode> Band(const std::string& lead, const std::string& buddy,
                                Advanced::RigTrackConfig leadTrack, Advanced::RigTrackConfig buddyTrack,
                                std::shared_ptr<const Sprite> prop, Stop propStop) {
    auto root = SceneNode::CreateDetached(lead + " Figure");
    UiKit::Stretch(root.get());
    // On the 800 by 520 stage the lead takes x 0 to 560 and the buddy x 496 to 800, up to 260
    // high, so their rects overlap by 64 units. The prop, from y 312 to 482, clears the buddy's
    // rect by 52.
    SceneNode* leadNode = UiKit::Node(root.get(), lead, {0, 0, kStageWidth * 0.7f, kStageHeight});
    AddPuppet(leadNode, lead);
    SceneNode* buddyNode =
        UiKit::Node(root.get(), buddy, {kStageWidth * 0.62f, 0, kStageWidth * 0.38f, kStageHeight * 0.5f});
    AddPuppet(buddyNode, buddy);
    Animator* animator =
        AddProp(root.get(), "Prop", {kStageWidth * 0.66f, kStageHeight * 0.6f, 170, 170}, std::move(prop));

    auto* c = root->AddComponent<Advanced>();
    // Lead, buddy and prop are separate sources, each with its own stop behaviour, so one part can
    // freeze while another goes back to idle.
    c->rigSources = {{lead, leadNode, {leadTrack}}, {buddy, buddyNode, {buddyTrack}}};
    Advanced::AnimatorSourceConfig part;
    part.sourceName = "Prop";
    part.animator = animator;
    part.stopBehavior = propStop;
    c->animatorSources = {part};
    return root;
}

Advanced::RigTrackConfig Track(const char* melody, bool loop, Stop stop) {
    Advanced::RigTrackConfig t;
    t.melodyAnimationName = melody;
    t.loopMelodyAnimation = loop;
    t.stopBehavior = stop;
    return t;
}

// Relies on Template for the range check: the default case is meant for index 4, the mouse, but
// would take any other value too.
std::unique_ptr<SceneNode> Build(int index) {
    switch (index) {
        case 0:
            return Simple("Cow", {"playing"}, {true});
        case 1:
            return Band("Penguin", "Bird", Track("dance", true, Stop::ReturnToIdle),
                        Track("dance", true, Stop::PauseMelody), InstrumentArt::PopUp("note", Palette::Berry),
                        Stop::PauseMelody);
        case 2:
            return Simple("Bear", {"playing"}, {true});
        case 3:
            return Simple("Bunny", {"playing1"}, {false});  // a one-shot that starts again at its end
        default:
            // The mouse's bowing is a one-shot frozen at a pause; the frog returns to idle.
            return Band("Mouse", "Frog", Track("playing", false, Stop::PauseMelody),
                        Track("dance", true, Stop::ReturnToIdle), InstrumentArt::PopUp("star", Palette::Sun),
                        Stop::ReturnToIdle);
    }
}

}  // namespace

const std::vector<MelodyCast::Member>& MelodyCast::Members() {
    // fur and cheeks repeat the fur and accent colours in DesignOf, save for the penguin, whose
    // cheeks are 0xff8fa3 where its accent is 0xffb400; a new fur colour has to go in both places.
    static const std::vector<Member> members = {
        {"Cow", Palette::Grass, Color::Hex(0xfdfbf7), Color::Hex(0xff8fb1), false},
        {"Penguin", Palette::Sun, Color::Hex(0x334a7d), Color::Hex(0xff8fa3), false},
        {"Bear", Palette::SkyDeep, Color::Hex(0xb8794a), Color::Hex(0xff8a5c), false},
        {"Bunny", Palette::Berry, Color::Hex(0xf6f0ff), Color::Hex(0xff7eb6), true},
        {"Mouse", Palette::Mint, Color::Hex(0xb9b4d6), Color::Hex(0xff6f91), false},
    };
    return members;
}

std::shared_ptr<const SkeletonData> MelodyCast::Skeleton(const std::string& who) {
    static std::mutex m;
    static std::map<std::string, std::shared_ptr<const SkeletonData>> built;
    // Held while the kit builds, too, so two threads asking for one name don't build it twice. The
    // mutex is not recursive: nothing called by DesignOf or CharacterKit::Build may come back
    // here.
    std::lock_guard lock(m);
    auto& slot = built[who];
    if (!slot) slot = CharacterKit::Build(DesignOf(who));
    return slot;
}

SceneNode* MelodyCast::Template(int index) {
    if (index < 0 || index >= static_cast<int>(Members().size())) return nullptr;
    // The key equals the root's name in Simple and Band, "Cow Figure" for index 0. The lambda
    // refers to this call's own index, so it must not be kept and run after the call returns.
    return TemplateLibrary::GetOrBuild(Members()[index].name + " Figure", [&] { return Build(index); });
}

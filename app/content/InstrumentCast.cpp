/*
 * Builds the player character for each instrument: a root node with a puppet body and a
 * CharacterController that holds its idle, happy and very happy animation sets. Template checks
 * that the instrument has a design, then hands Build to the template library. Build gets the look
 * from DesignFor and the skeleton from a process-wide store keyed by design name, then adjusts the
 * sets for instruments that need layered tracks or a companion.
 */
#include "app/content/InstrumentCast.h"

#include <map>
#include <memory>
#include <mutex>

#include "app/content/SampleCast.h"
#include "app/content/UiKit.h"
#include "app/instruments/CharacterController.h"
#include "engine/anim/CharacterKit.h"
#include "engine/anim/Puppet.h"
#include "engine/core/SceneNode.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/RectTransform.h"

using namespace pb;
using Tracks = CharacterController::SkeletonTracks;
using Track = CharacterController::TrackAnimation;

namespace {

// The design's name doubles as the key of the skeleton store, so it must be unique: two designs
// with one name would share whichever skeleton was built first.
CharacterDesign DesignFor(const std::string& instrument) {
    if (instrument == "Piano") return SampleCast::BearPianist();
    if (instrument == "Drums") return SampleCast::CatDrummer();
    if (instrument == "Xylophone") {
        CharacterDesign s =
            SampleCast::Member("bunny_xylophone", BodyShape::Pear, Color::Hex(0xf7f1ff), Color::Hex(0xffe1ee),
                               Color::Hex(0xff7eb6), EarStyle::Long, Instrument::Xylophone);
        s.tail = TailStyle::Puff;
        return s;
    }
    if (instrument == "Guitar") {
        CharacterDesign s =
            SampleCast::Member("fox_guitar", BodyShape::Round, Color::Hex(0xff8a3d), Color::Hex(0xfff1e0),
                               Color::Hex(0x3dc1ff), EarStyle::Pointy, Instrument::Guitar);
        s.tail = TailStyle::Long;
        s.snout = Snout::Muzzle;
        return s;
    }
    if (instrument == "Trumpet") {
        CharacterDesign s =
            SampleCast::Member("frog_trumpet", BodyShape::Boxy, Color::Hex(0x5fd068), Color::Hex(0xd8f7c8),
                               Color::Hex(0xffd23f), EarStyle::None, Instrument::Trumpet);
        s.headwear = Headwear::Hat;
        return s;
    }
    if (instrument == "Violin") {
        CharacterDesign s =
            SampleCast::Member("mouse_violin", BodyShape::Tall, Color::Hex(0xb9b4d6), Color::Hex(0xf4ecff),
                               Color::Hex(0xff6f91), EarStyle::Round, Instrument::Violin);
        s.headwear = Headwear::Bow;
        s.snout = Snout::Muzzle;
        return s;
    }
    // An unknown instrument gets a default design, whose empty name Template takes to mean there
    // is no character.
    return {};
}

// The guitar player's companion. It holds no instrument, and its name must differ from the
// players' names for the same skeleton store.
CharacterDesign Bird() {
    CharacterDesign s =
        SampleCast::Member("bird_buddy", BodyShape::Round, Color::Hex(0x4fb3f6), Color::Hex(0xe8f6ff),
                           Color::Hex(0xffb400), EarStyle::None, Instrument::None);
    s.snout = Snout::Beak;
    s.headSize = 1.2f;
    return s;
}

// Skeletons are shared by every copy of a character in the process.
std::shared_ptr<const SkeletonData> Skeleton(const CharacterDesign& design) {
    static std::mutex m;
    static std::map<std::string, std::shared_ptr<const SkeletonData>> built;
    std::lock_guard lock(m);
    // The slot is filled under the lock, so two threads asking for one design build it once and
    // the second waits.
    auto& slot = built[design.name];
    if (!slot) slot = CharacterKit::Build(design);
    return slot;
}

Puppet* AddPuppet(SceneNode* n, const CharacterDesign& design) {
    auto* puppet = n->AddComponent<Puppet>();
    puppet->SetSkeletonData(Skeleton(design));
    puppet->fitToRect = true;
    puppet->rectUnitHeight = 3.6f;  // a little bigger than the kit's default: the player is the star
    puppet->startingAnimation = "idle";
    return puppet;
}

// Loop and Once differ in the repeat flag and the default mix: 0.2 for loops, 0.1 for one-shot
// reactions.
Track Loop(std::vector<std::string> names, float mix = 0.2f) {
    return {std::move(names), true, mix};
}
Track Once(std::vector<std::string> names, float mix = 0.1f) {
    return {std::move(names), false, mix};
}

std::unique_ptr<SceneNode> Build(const std::string& instrument) {
    auto root = SceneNode::CreateDetached(instrument + " Player");
    UiKit::Stretch(root.get());
    // Used only to place the bird: its rectangle comes out at x 444, y 9.4, 180 wide and 197.4
    // high, reaching 24 past the right edge of the stage.
    const float w = 600, h = 470;  // the stage area the container gives
    Puppet* body = AddPuppet(UiKit::FillNode(root.get(), "Body"), DesignFor(instrument));
    auto* c = root->AddComponent<CharacterController>();

    // Starting point for each instrument: one track per set. The blocks below change these local
    // sets before they are copied into the controller.
    Tracks idle{body, {Loop({"idle"})}};
    Tracks happy{body, {Once({"happy", "playing"})}};
    Tracks veryHappy{body, {Once({"very happy", "celebration"})}};

    if (instrument == "Xylophone" || instrument == "Drums") {
        // The reaction on track 0, the instrument's playing layered on track 1.
        happy.tracks = {Once({"happy"}), Once({"playing", "playing1"})};
        // The happy set ends with the playing on track 1, not with the reaction on track 0. The
        // very happy set keeps the default index.
        happy.completionTrackIndex = 1;
        veryHappy.tracks = {Once({"very happy"}), Once({"playing2"})};
    }
    // Must follow the block above, which sets the happy index to 1 for drums too. Both sets fill
    // only tracks 0 and 1, so index 5 matches neither.
    if (instrument == "Drums") {
        // No track there: the reactions end when the set's time is up.
        happy.completionTrackIndex = 5;
        veryHappy.completionTrackIndex = 5;
    }
    // These are copies: later changes to idle, happy or veryHappy would not reach the controller,
    // so the bird's sets are inserted into its lists directly.
    c->idleSkeletonTracks = {idle};
    c->happySkeletonTracks = {happy};
    c->veryHappySkeletonTracks = {veryHappy};

    if (instrument == "Guitar") {
        Puppet* bird =
            AddPuppet(UiKit::Node(root.get(), "Bird", {w * 0.74f, h * 0.02f, w * 0.3f, h * 0.42f}), Bird());
        Tracks birdIdle{bird, {Loop({"idle"})}, 0, false};
        Tracks birdHappy{bird, {Once({"dance", "happy"})}, 0, false};
        Tracks birdVeryHappy{bird, {Once({"celebration", "very happy"})}, 0, false};
        // The bird comes first in each set but never supplies the completion.
        c->idleSkeletonTracks.insert(c->idleSkeletonTracks.begin(), birdIdle);
        c->happySkeletonTracks.insert(c->happySkeletonTracks.begin(), birdHappy);
        c->veryHappySkeletonTracks.insert(c->veryHappySkeletonTracks.begin(), birdVeryHappy);
    }
    return root;
}

}  // namespace

// Returns null for an instrument without a design, before the library is asked, so no template is
// made under an unknown name. The library key is the same text Build gives the root node, such as
// "Piano Player".
SceneNode* InstrumentCast::Template(const std::string& instrument) {
    if (DesignFor(instrument).name.empty()) return nullptr;
    return TemplateLibrary::GetOrBuild(instrument + " Player", [&] { return Build(instrument); });
}

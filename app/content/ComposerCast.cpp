/*
 * Turns a player's name into a puppet on a given node. The name picks a row from a fixed table of
 * looks, the row is copied into a character design, and the character kit builds a skeleton from
 * that design. Skeletons are kept by player name for the rest of the program, so puppets of the
 * same player share one read-only skeleton while each has a component of its own.
 */
#include "app/content/ComposerCast.h"

#include <map>
#include <memory>
#include <mutex>

#include "engine/anim/CharacterKit.h"
#include "engine/anim/Puppet.h"
#include "engine/core/SceneNode.h"

using namespace pb;

namespace {

// The last three members have defaults, so a row may stop early: "Synth Bass" gives six values and
// has no tail, snout or hat. Rows are filled by position, so "Tuba" must write None for tail and
// snout to reach its hat. A new member belongs at the end, with a default.
struct Look {
    BodyShape body;
    uint32_t bodyColor, bellyColor, accent;
    EarStyle ears;
    Instrument instrument;
    TailStyle tail = TailStyle::None;
    Snout snout = Snout::None;
    Headwear hat = Headwear::None;
};

// Sixteen animals, so every tile of the band looks like someone of its own.
const std::map<std::string, Look>& Looks() {
    // Built on the first call and never changed after that. The keys must match the players' names
    // letter for letter, or the player gets the fallback look.
    static const std::map<std::string, Look> looks = {
        {"Drummer",
         {BodyShape::Round, 0xff9f6e, 0xffe6d5, 0xff5d8f, EarStyle::Pointy, Instrument::Drum,
          TailStyle::Long}},
        {"Tambourine",
         {BodyShape::Pear, 0xf7f1ff, 0xffe1ee, 0xff7eb6, EarStyle::Long, Instrument::Tambourine,
          TailStyle::Puff}},
        {"Bongos",
         {BodyShape::Boxy, 0x8d6e63, 0xd7ccc8, 0xffb400, EarStyle::Round, Instrument::Drum, TailStyle::None,
          Snout::Muzzle}},
        {"Shaker",
         {BodyShape::Round, 0xffd23f, 0xfff4c2, 0xff9f1c, EarStyle::None, Instrument::Tambourine,
          TailStyle::None, Snout::Beak}},
        {"Double Bass",
         {BodyShape::Tall, 0x9e9e9e, 0xeeeeee, 0x4fb3f6, EarStyle::Round, Instrument::Violin,
          TailStyle::Long}},
        {"Tuba",
         {BodyShape::Boxy, 0x5fd068, 0xd8f7c8, 0xffd23f, EarStyle::None, Instrument::Trumpet, TailStyle::None,
          Snout::None, Headwear::Hat}},
        {"Synth Bass", {BodyShape::Round, 0x9b5de5, 0xe9dcff, 0x3ddc97, EarStyle::Pointy, Instrument::Piano}},
        {"Pizzicato",
         {BodyShape::Tall, 0xb9b4d6, 0xf4ecff, 0xff6f91, EarStyle::Round, Instrument::Violin, TailStyle::Long,
          Snout::Muzzle, Headwear::Bow}},
        {"Piano",
         {BodyShape::Round, 0xa1887f, 0xefebe9, 0xff8a65, EarStyle::Round, Instrument::Piano, TailStyle::None,
          Snout::Muzzle}},
        {"Guitar",
         {BodyShape::Round, 0xff8a3d, 0xfff1e0, 0x3dc1ff, EarStyle::Pointy, Instrument::Guitar,
          TailStyle::Long, Snout::Muzzle}},
        {"Marimba",
         {BodyShape::Pear, 0x4dd0e1, 0xe0f7fa, 0xff5d8f, EarStyle::None, Instrument::Xylophone,
          TailStyle::None, Snout::Beak}},
        {"Strings",
         {BodyShape::Tall, 0xffffff, 0xf3e5f5, 0xba68c8, EarStyle::Long, Instrument::Violin, TailStyle::Puff,
          Snout::None, Headwear::Crown}},
        {"Xylophone",
         {BodyShape::Pear, 0xffb3c7, 0xffe4ec, 0x00bbf9, EarStyle::Long, Instrument::Xylophone,
          TailStyle::Puff}},
        {"Flute",
         {BodyShape::Round, 0x4fb3f6, 0xe8f6ff, 0xffb400, EarStyle::None, Instrument::Trumpet,
          TailStyle::None, Snout::Beak}},
        {"Trumpet",
         {BodyShape::Boxy, 0xffb347, 0xffe4b5, 0xff6fa8, EarStyle::Round, Instrument::Trumpet,
          TailStyle::None, Snout::Muzzle}},
        {"Bells",
         {BodyShape::Round, 0xf48fb1, 0xfce4ec, 0xffd23f, EarStyle::Round, Instrument::Xylophone,
          TailStyle::None, Snout::None, Headwear::Horn}},
    };
    return looks;
}

std::shared_ptr<const SkeletonData> SkeletonFor(const std::string& player) {
    static std::mutex m;
    static std::map<std::string, std::shared_ptr<const SkeletonData>> built;
    // Held during the build as well, so two threads asking for the same new player can't build it
    // twice. The price is that a request for another player waits too.
    std::lock_guard lock(m);
    // This adds an empty slot for a new name. If the build throws, the slot stays empty and the
    // next call tries again.
    auto& slot = built[player];
    if (slot) return slot;
    CharacterDesign d;
    d.name = "composer_" + player;
    auto it = Looks().find(player);
    // An unknown player gets the first row in key order, "Bells", rather than an error. The result
    // is still kept under the name that was asked for.
    const Look look = it != Looks().end() ? it->second : Looks().begin()->second;
    d.body = look.body;
    d.bodyColor = Color::Hex(look.bodyColor);
    d.bellyColor = Color::Hex(look.bellyColor);
    d.accentColor = Color::Hex(look.accent);
    d.ears = look.ears;
    d.instrument = look.instrument;
    d.tail = look.tail;
    d.snout = look.snout;
    d.headwear = look.hat;
    // "idle" must stay in this list, because AddPuppet starts every puppet with it.
    d.animations = CharacterKit::Named({"idle", "playing1", "playing2"});
    slot = CharacterKit::Build(d);
    return slot;
}

}  // namespace

// Each call adds another Puppet component, so call it once per node.
Puppet* ComposerCast::AddPuppet(SceneNode* node, const std::string& player) {
    auto* puppet = node->AddComponent<Puppet>();
    puppet->SetSkeletonData(SkeletonFor(player));
    puppet->fitToRect = true;
    puppet->rectUnitHeight = 4.2f;
    puppet->startingAnimation = "idle";
    return puppet;
}

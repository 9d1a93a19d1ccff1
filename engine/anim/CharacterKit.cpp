// The kit's one entry point: a figure (kit/Figure.h), an animation per design made from its
// motion template (kit/Motions.h), an animation per wardrobe item (kit/Wardrobe.h).
#include "engine/anim/CharacterKit.h"

#include <algorithm>

#include "engine/anim/kit/Clip.h"
#include "engine/anim/kit/Figure.h"
#include "engine/anim/kit/Motions.h"
#include "engine/anim/kit/Wardrobe.h"

namespace pb {
namespace {

// The names the app uses and the motion template, length and take each stands for.
struct NamedMotion {
    const char* name;
    Motion motion;
    float duration;
    int variant;
    Instrument instrument;
};

// Named takes the first exact match, so letter case counts and a repeated name would never be
// reached. Names may share a template and differ in length or variant: the four moving_ entries
// are one walk with variants 1 to 4.
const NamedMotion kNamed[] = {
    {"idle", Motion::Idle, 2.0f, 0, Instrument::None},
    {"happy", Motion::Bounce, 1.0f, 0, Instrument::None},
    {"very happy", Motion::Cheer, 1.6f, 0, Instrument::None},
    {"not happy", Motion::Sad, 1.4f, 0, Instrument::None},
    {"talk", Motion::Talk, 2.4f, 0, Instrument::None},
    {"dance", Motion::Sway, 2.0f, 0, Instrument::None},
    {"touch", Motion::Wave, 1.2f, 0, Instrument::None},
    {"walk", Motion::Walk, 0.8f, 0, Instrument::None},
    {"resting", Motion::Rest, 3.0f, 0, Instrument::None},
    {"celebration", Motion::Cheer, 1.6f, 0, Instrument::None},
    {"playing", Motion::PlayInstrument, 1.0f, 0, Instrument::None},
    {"playing1", Motion::PlayInstrument, 1.0f, 1, Instrument::None},
    {"playing2", Motion::PlayInstrument, 2.0f, 2, Instrument::None},
    {"jump", Motion::Jump, 1.0f, 0, Instrument::None},
    {"spin", Motion::Spin, 1.2f, 0, Instrument::None},
    {"nod", Motion::Nod, 1.0f, 0, Instrument::None},
    {"clap", Motion::Clap, 1.0f, 0, Instrument::None},
    {"wave", Motion::Wave, 1.2f, 0, Instrument::None},
    {"angry", Motion::Angry, 1.2f, 0, Instrument::None},
    {"Try_again", Motion::Sad, 1.6f, 1, Instrument::None},
    {"eating", Motion::Eat, 1.2f, 0, Instrument::None},
    {"moving_up", Motion::Walk, 0.6f, 3, Instrument::None},
    {"moving_down", Motion::Walk, 0.6f, 4, Instrument::None},
    {"moving_left", Motion::Walk, 0.6f, 1, Instrument::None},
    {"moving_right", Motion::Walk, 0.6f, 2, Instrument::None},
    {"look_board_at_feet", Motion::Look, 1.6f, 0, Instrument::None},
    {"pointing", Motion::Point, 1.4f, 0, Instrument::None},
    {"playing_guitar", Motion::PlayInstrument, 2.0f, 0, Instrument::Guitar},
    {"playing_tambourine", Motion::PlayInstrument, 2.0f, 0, Instrument::Tambourine},
    {"playing_violin", Motion::PlayInstrument, 2.0f, 0, Instrument::Violin},
    {"sleep", Motion::Rest, 3.0f, 0, Instrument::None},
    {"happy1", Motion::Bounce, 1.0f, 0, Instrument::None},
    {"happy2", Motion::Clap, 1.0f, 0, Instrument::None},
    {"wrong1", Motion::Sad, 1.2f, 0, Instrument::None},
    {"wrong2", Motion::Sad, 1.4f, 1, Instrument::None},
};

}  // namespace

// Each of these names has an entry in kNamed, so none falls back to the default bounce.
std::vector<AnimationDesign> CharacterKit::StandardAnimations() {
    return Named({"idle", "happy", "very happy", "not happy", "talk", "dance", "touch", "walk", "resting",
                  "celebration", "playing", "playing1", "playing2"});
}

// Only the part after the last slash is looked up, while the design keeps the full name:
// "track_1/wave" becomes a 1.2 second Wave still called "track_1/wave". A name without an entry
// gets a one second Bounce instead of failing.
AnimationDesign CharacterKit::Named(const std::string& name) {
    std::string last = name.substr(name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1);
    AnimationDesign a;
    a.name = name;
    a.motion = Motion::Bounce;
    a.duration = 1;
    for (const NamedMotion& m : kNamed) {
        if (last == m.name) {
            a.motion = m.motion;
            a.duration = m.duration;
            a.variant = m.variant;
            a.instrument = m.instrument;
            break;
        }
    }
    return a;
}

// Keeps order and repeats; Build is where repeated names are dropped.
std::vector<AnimationDesign> CharacterKit::Named(const std::vector<std::string>& names) {
    std::vector<AnimationDesign> out;
    for (const std::string& n : names) out.push_back(Named(n));
    return out;
}

// Bypasses the name table, so any name can go with any motion. Intensity, variant and instrument
// keep their defaults.
AnimationDesign CharacterKit::Design(const std::string& name, Motion motion, float seconds) {
    AnimationDesign a;
    a.name = name;
    a.motion = motion;
    a.duration = seconds;
    return a;
}

// The figure is built first because the clips are made over its skeleton data. Finish comes last,
// once all motions and wardrobe animations have been written.
std::shared_ptr<SkeletonData> CharacterKit::Build(const CharacterDesign& character) {
    auto d = std::make_shared<SkeletonData>();
    d->name = character.name;
    kit::BuildFigure(*d, character);
    for (const AnimationDesign& a : character.animations) {
        // Designs without a name, or with one FindAnimation already knows, are skipped, so the
        // earlier design wins.
        if (a.name.empty() || d->FindAnimation(a.name)) continue;
        Animation anim;
        anim.name = a.name;
        // Zero, negative and NaN lengths all become 0.1 seconds. The clip below is given this
        // raised length rather than the design's own, so both agree.
        anim.duration = std::max(0.1f, a.duration);
        kit::Clip clip(*d, anim, anim.duration, a.intensity);
        // The character's own instrument is passed beside the design, whose instrument may be None
        // to keep the one held.
        kit::WriteMotion(clip, a, character.instrument);
        // Moved only after the motion is written, since the clip was set up on `anim`; it must not
        // be used past this point.
        d->animations.push_back(std::move(anim));
    }
    kit::WriteWardrobe(*d, character);
    d->Finish();
    return d;
}

}  // namespace pb

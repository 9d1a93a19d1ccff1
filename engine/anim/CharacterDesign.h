// The parameters the character kit builds a cast member from: body, head, face, colours, what
// it holds, and which animations to make from which motion templates.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace pb {

enum class BodyShape { Round, Tall, Pear, Boxy };
enum class EarStyle { None, Round, Pointy, Long };
enum class TailStyle { None, Puff, Long };
enum class Headwear { None, Horn, Bow, Hat, Crown };
enum class Snout { None, Muzzle, Beak };
enum class Instrument { None, Guitar, Drum, Piano, Xylophone, Trumpet, Tambourine, Microphone, Violin };

// The motion templates; each is a looping, readable movement of the whole figure.
enum class Motion {
    Idle,    // breathing, a glance and a blink
    Bounce,  // two happy hops
    Cheer,   // a big jump with arms up and a turn
    Jump,
    Spin,  // a full turn with a hop
    Sway,  // dance from side to side
    Wave,
    Nod,
    Clap,
    PlayInstrument,  // the instrument's own playing movement
    Talk,
    Walk,
    Rest,  // eyes closed, slow breathing
    Sad,
    Angry,
    Eat,
    Look,  // looks down at its feet
    Point,
};

struct AnimationDesign {
    std::string name;
    Motion motion = Motion::Idle;
    float duration = 1;   // seconds
    float intensity = 1;  // scales the movement
    int variant = 0;      // an alternative take of the same motion (tempo, direction, arm)
    // The instrument shown while it plays; None keeps the one held (if any).
    Instrument instrument = Instrument::None;
};

// Something to wear, shown by its own animation (play it on a track above the emotions, as the
// dress-up game does): the animation keys the item's slot on and nothing else.
enum class WearPlace { Hat, Glasses, Scarf, Shirt, Shoes };

struct WardrobeItem {
    std::string animation;  // e.g. "track_1/hat/red"
    WearPlace place = WearPlace::Hat;
    Color color = Color::Hex(0xff5a5f);
};

struct CharacterDesign {
    std::string name;
    BodyShape body = BodyShape::Round;
    float bodyWidth = 1.2f, bodyHeight = 1.1f;  // world units
    float headSize = 1.3f;                      // head width; heads are big on purpose

    Color bodyColor = Color::Hex(0xffb347);
    Color bellyColor = Color::Hex(0xffe4b5);
    Color headColor = Color::Clear();          // clear = the body colour
    Color limbColor = Color::Clear();          // arms and legs; clear = the body colour
    Color earColor = Color::Clear();           // clear = the head colour
    Color accentColor = Color::Hex(0xff6fa8);  // inner ears, headwear, snout details
    Color eyeColor = Color::Hex(0x2b2233);
    Color cheekColor = Color::Hex(0xff8fa3, 0.7f);
    Color eyePatchColor = Color::Clear();  // panda patches; clear = none
    std::vector<Color> maneColors;         // a mane of these colours on the head; empty = none

    EarStyle ears = EarStyle::Round;
    TailStyle tail = TailStyle::None;
    Headwear headwear = Headwear::None;
    Snout snout = Snout::None;
    Instrument instrument = Instrument::None;
    bool belly = true;
    bool cheeks = true;

    std::vector<AnimationDesign> animations;
    std::vector<WardrobeItem> wardrobe;
};

}  // namespace pb

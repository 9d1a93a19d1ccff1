// The small movements the motions are made of: a face, breathing, hops, swings of one bone,
// the tail and ears following along, an instrument brought out.
#pragma once

#include "engine/anim/CharacterDesign.h"
#include "engine/anim/kit/Clip.h"

namespace pb::kit {

enum class Eyes { Open, Happy, Closed };
enum class Mouth { Smile, Open, Frown, O, Chomp };
enum class Brows { None, Sad, Angry };

// Sets the face for the whole clip. Open eyes blink once at `blinkAt` (a fraction; <0 = never).
void Face(Clip& c, Eyes eyes, Mouth mouth, Brows brows = Brows::None, float blinkAt = -1);
// The body swells and narrows, `cycles` times over the clip.
void Breathe(Clip& c, float amount = 0.03f, int cycles = 1);
// `hops` hops of `height`, each a squat, a rise with the arms up `armLift` degrees, a landing.
void Hops(Clip& c, int hops, float height, float armLift);
// A bone rocks `amplitude` degrees either side of `centre`, `cycles` times over the clip.
void Swing(Clip& c, const char* bone, float amplitude, float cycles, float phase = 0, float centre = 0);
void TailAndEars(Clip& c, float amount, float cycles);
// Shows an instrument other than the one held, for the whole clip.
void ShowInstrument(Clip& c, Instrument shown);

}  // namespace pb::kit

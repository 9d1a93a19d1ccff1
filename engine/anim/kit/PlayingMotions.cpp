// Playing an instrument: the whole figure bobs to the beat, the arms play the instrument's way.
#include <cmath>

#include "engine/anim/kit/Gestures.h"
#include "engine/anim/kit/Motions.h"

namespace pb::kit {

// Writes the movement shared by the instruments first, then the arms and extras of the one played.
// The strength comes from the clip, since no design is passed in.
void PlayInstrument(Clip& c, Instrument inst, int variant) {
    float k = c.k();
    // Beats are counted per clip, not per second: 4 normally, 6 for variant 1 and 3 for variant 2.
    // A longer clip therefore plays more slowly.
    float beats = 4 * (variant == 1 ? 1.5f : variant == 2 ? 0.75f : 1.0f);
    Face(c, variant == 2 ? Eyes::Happy : Eyes::Open, variant == 1 ? Mouth::Open : Mouth::Smile, Brows::None,
         0.55f);
    Swing(c, "head", 5 * k, beats / 2);
    // Half as many waves as beats, because the fabs makes a bob out of each half wave: 4 beats
    // take 2 waves. Four samples per beat follow the curve.
    c.MoveWave("hips", int(beats * 4), [=](float f) {
        return Vec2{0, 0.04f * k * std::fabs(Sin(f, beats / 2))};
    });
    TailAndEars(c, k, beats / 2);
    Swing(c, "footL", 10, beats / 2, 0, 0);
    switch (inst) {
        case Instrument::Guitar:
            Swing(c, "armR", 22 * k, beats, 0, 5);  // strumming
            Swing(c, "handR", 15 * k, beats, 0.2f);
            c.Rot("armL", {{0, -75}, {0.5f, -82}, {1, -75}});  // on the neck
            Swing(c, "instrument", 4 * k, beats / 2);
            break;
        case Instrument::Drum:
            // The arms are half a wave apart, so the sticks fall in turn. Each hand is shifted by
            // a further 0.1 from its own arm, which gives the wrists some play.
            Swing(c, "armL", 35 * k, beats / 2, 0, -25);
            Swing(c, "armR", 35 * k, beats / 2, 0.5f, 25);
            Swing(c, "handL", 20 * k, beats / 2, 0.1f);
            Swing(c, "handR", 20 * k, beats / 2, 0.6f);
            c.ScaleWave("instrument", int(beats * 4), [=](float f) {
                // Runs from 0 to 1, so at full strength the drum is 3 percent wider and 4 percent
                // flatter.
                float hit = std::fabs(Sin(f, beats / 2));
                return Vec2{1 + 0.03f * hit, 1 - 0.04f * hit};
            });
            break;
        case Instrument::Piano:
        case Instrument::Xylophone:
            Swing(c, "armL", 12 * k, beats, 0, 35);
            Swing(c, "armR", 12 * k, beats, 0.5f, -35);
            Swing(c, "handL", 15 * k, beats, 0.1f);
            Swing(c, "handR", 15 * k, beats, 0.6f);
            Swing(c, "hips", 4 * k, 1);
            break;
        case Instrument::Trumpet:
            c.Rot("armL", {{0, 70}, {1, 70}});
            c.Rot("armR", {{0, -60}, {1, -60}});
            Swing(c, "hips", 6 * k, beats / 4);
            Swing(c, "instrument", 6 * k, beats / 2);
            // A single key at 0 keeps the lips rounded throughout. It comes after Face, which has
            // already been given a mouth for the variant.
            c.Attach("mouth", {{0, "o"}});
            break;
        case Instrument::Tambourine:
            Swing(c, "armR", 15 * k, beats, 0, 120);
            Swing(c, "handR", 28 * k, beats * 2);
            Swing(c, "armL", 10 * k, beats / 2, 0, -20);
            break;
        case Instrument::Violin:
            c.Rot("armL", {{0, -95}, {0.5f, -100}, {1, -95}});  // fingers on the neck
            Swing(c, "armR", 20 * k, beats / 2, 0, -38);        // the bow, back and forth
            Swing(c, "handR", 10 * k, beats / 2, 0.5f);         // keeps the bow level on the strings
            Swing(c, "head", 4 * k, beats / 4, 0, 10);          // cheek down on the chin rest
            Swing(c, "instrument", 3 * k, beats / 2, 0.25f);
            break;
        case Instrument::Microphone:
            // Negative for the right arm, so it folds inwards across the body instead of being
            // raised to the side.
            c.Rot("armR", {{0, -150}, {1, -150}});
            Swing(c, "armL", 30 * k, beats / 4, 0, -60);
            c.Attach("mouth", {{0, "open"}, {0.25f, "smile"}, {0.5f, "open"}, {0.75f, "o"}});
            break;
        case Instrument::None: {
            // No instrument: clap along.
            Clip::Keys l{{0, 0}}, r{{0, 0}};
            int claps = int(beats);
            for (int i = 0; i < claps; ++i) {
                float b = float(i) / claps, w = 1.0f / claps;
                // Each clap takes an equal share of the clip: the hands meet halfway through it
                // and are apart again at nine tenths. With 4 claps the second meets at 0.375 and
                // opens by 0.475. The last opens at 0.975, so the closing key at 1 still comes in
                // time order.
                l.insert(l.end(), {{b + w * 0.5f, 50 * k}, {b + w * 0.9f, -10}});
                r.insert(r.end(), {{b + w * 0.5f, -50 * k}, {b + w * 0.9f, 10}});
            }
            l.push_back({1, 0});
            r.push_back({1, 0});
            c.Rot("armL", l);
            c.Rot("armR", r);
            break;
        }
    }
}

}  // namespace pb::kit

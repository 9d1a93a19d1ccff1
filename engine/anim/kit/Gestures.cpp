#include "engine/anim/kit/Gestures.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/kit/InstrumentParts.h"
#include "engine/core/Mathf.h"

namespace pb::kit {
namespace {

const char* MouthName(Mouth m) {
    switch (m) {
        case Mouth::Smile:
            return "smile";
        case Mouth::Open:
            return "open";
        case Mouth::Frown:
            return "frown";
        case Mouth::O:
            return "o";
        case Mouth::Chomp:
            return "chomp";
    }
    return "smile";
}

}  // namespace

void Face(Clip& c, Eyes eyes, Mouth mouth, Brows brows, float blinkAt) {
    for (const char* side : {"L", "R"}) {
        std::string eye = std::string("eye") + side, pupil = std::string("pupil") + side,
                    shine = std::string("shine") + side;
        if (eyes == Eyes::Open) {
            std::vector<std::pair<float, std::string>> e{{0, "open"}}, p{{0, "pupil"}}, s{{0, "shine"}};
            if (blinkAt >= 0) {
                float close = blinkAt, open = std::min(1.0f, blinkAt + 0.12f / std::max(c.dur(), 0.12f));
                e.insert(e.end(), {{close, "closed"}, {open, "open"}});
                p.insert(p.end(), {{close, ""}, {open, "pupil"}});
                s.insert(s.end(), {{close, ""}, {open, "shine"}});
            }
            c.Attach(eye, e);
            c.Attach(pupil, p);
            c.Attach(shine, s);
        } else {
            c.Attach(eye, {{0, eyes == Eyes::Happy ? "happy" : "closed"}});
            c.Attach(pupil, {{0, ""}});
            c.Attach(shine, {{0, ""}});
        }
        std::string brow = std::string("brow") + side;
        c.Attach(brow, {{0, brows == Brows::None ? "" : "brow"}});
        if (brows != Brows::None) {
            float tilt = (brows == Brows::Sad ? 16.0f : -18.0f) * (side[0] == 'L' ? 1 : -1);
            c.Rot(brow.c_str(), {{0, tilt}, {1, tilt}});
        }
    }
    c.Attach("mouth", {{0, MouthName(mouth)}});
}

void Breathe(Clip& c, float amount, int cycles) {
    c.ScaleWave("body", 8 * cycles, [=](float f) {
        float s = 0.5f - 0.5f * std::cos(2 * Mathf::Pi * f * cycles);
        return Vec2{1 + amount * s, 1 - amount * s};
    });
}

void Hops(Clip& c, int hops, float height, float armLift) {
    // Per hop: squat, up, land.
    Clip::Keys2 hips{{0, 0, 0}}, squash{{0, 1, 1}}, shadow{{0, 1, 1}};
    Clip::Keys armL{{0, 0}}, armR{{0, 0}};
    for (int h = 0; h < hops; ++h) {
        float b = float(h) / hops, w = 1.0f / hops;
        hips.insert(hips.end(),
                    {{b + w * 0.2f, 0, -0.05f}, {b + w * 0.5f, 0, height}, {b + w * 0.85f, 0, 0}});
        squash.insert(
            squash.end(),
            {{b + w * 0.2f, 1.08f, 0.9f}, {b + w * 0.5f, 0.95f, 1.06f}, {b + w * 0.85f, 1.06f, 0.93f}});
        shadow.insert(shadow.end(),
                      {{b + w * 0.2f, 1.05f, 1}, {b + w * 0.5f, 0.7f, 0.7f}, {b + w * 0.85f, 1, 1}});
        armL.insert(armL.end(), {{b + w * 0.2f, -20}, {b + w * 0.5f, -armLift}, {b + w * 0.85f, -30}});
        armR.insert(armR.end(), {{b + w * 0.2f, 20}, {b + w * 0.5f, armLift}, {b + w * 0.85f, 30}});
    }
    hips.push_back({1, 0, 0});
    squash.push_back({1, 1, 1});
    shadow.push_back({1, 1, 1});
    armL.push_back({1, 0});
    armR.push_back({1, 0});
    c.Move("hips", hips);
    c.Scale("body", squash);
    c.Scale("shadow", shadow);
    c.Rot("armL", armL);
    c.Rot("armR", armR);
}

void Swing(Clip& c, const char* bone, float amplitude, float cycles, float phase, float centre) {
    int n = std::max(8, int(cycles * 8));
    c.RotWave(bone, n, [=](float f) { return centre + amplitude * Sin(f, cycles, phase); });
}

void TailAndEars(Clip& c, float amount, float cycles) {
    Swing(c, "tail1", 12 * amount, cycles);
    Swing(c, "tail2", 14 * amount, cycles, 0.15f);
    Swing(c, "tail3", 16 * amount, cycles, 0.3f);
    Swing(c, "earL", 5 * amount, cycles, 0.25f);
    Swing(c, "earR", -5 * amount, cycles, 0.25f);
    Swing(c, "mane", 4 * amount, cycles, 0.1f);
}

void ShowInstrument(Clip& c, Instrument shown) {
    std::string name = InstrumentName(shown);
    for (int i = 0; i < kInstrumentSlots; ++i) c.Attach("instrument" + std::to_string(i), {{0, name}});
    c.Attach("propL", {{0, name}});
    c.Attach("propR", {{0, name}});
}

}  // namespace pb::kit

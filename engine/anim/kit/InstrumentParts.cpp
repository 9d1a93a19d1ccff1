#include "engine/anim/kit/InstrumentParts.h"

#include <string>

#include "engine/anim/kit/Figure.h"
#include "engine/anim/kit/Rig.h"
#include "engine/anim/kit/Shapes.h"
#include "engine/core/Transform.h"

namespace pb::kit {

const char* InstrumentName(Instrument i) {
    switch (i) {
        case Instrument::None:
            return "";
        case Instrument::Guitar:
            return "guitar";
        case Instrument::Drum:
            return "drum";
        case Instrument::Piano:
            return "piano";
        case Instrument::Xylophone:
            return "xylophone";
        case Instrument::Trumpet:
            return "trumpet";
        case Instrument::Tambourine:
            return "tambourine";
        case Instrument::Microphone:
            return "microphone";
        case Instrument::Violin:
            return "violin";
    }
    return "";
}

InstrumentParts MakeInstrument(Instrument which, float bw, float bh) {
    InstrumentParts art;
    std::string n = InstrumentName(which);
    float s = bw / 1.2f;
    auto stick = [&](Color c) {
        return Rig::Box(n, {0, -0.2f * s}, 0.07f * s, 0.5f * s, 0.035f * s, c, true, 0);
    };
    switch (which) {
        case Instrument::None:
            break;
        case Instrument::Guitar: {
            art.at = {0.05f * bw, -0.08f * bh};
            art.rotation = 50;
            Color wood = Color::Hex(0xf28c28), dark = Color::Hex(0x8a4b16);
            art.parts = {Rig::Ellipse(n, {0, -0.05f * s}, 0.62f * s, 0.56f * s, wood),
                         Rig::Ellipse(n, {0, 0.3f * s}, 0.46f * s, 0.42f * s, wood),
                         Rig::Ellipse(n, {0, 0.12f * s}, 0.16f * s, 0.16f * s, Color::Hex(0x3b2412), false),
                         Rig::Box(n, {0, 0.78f * s}, 0.11f * s, 0.78f * s, 0.04f * s, dark),
                         Rig::Box(n, {0, 1.2f * s}, 0.18f * s, 0.2f * s, 0.05f * s, Color::Hex(0x5c3310))};
            break;
        }
        case Instrument::Drum: {
            art.at = {0, -0.46f * bh};
            art.parts = {Rig::Box(n, {0, 0}, 0.95f * bw, 0.5f * bh, 0.08f * s, Color::Hex(0xe8413c)),
                         Rig::Box(n, {0, 0}, 0.95f * bw, 0.09f * bh, 0.03f * s, Color::Hex(0xffd23f), false),
                         Rig::Ellipse(n, {0, 0.25f * bh}, 0.95f * bw, 0.2f * bh, Color::Hex(0xfff4dc))};
            art.leftProp = {stick(Color::Hex(0xd9a066))};
            art.rightProp = {stick(Color::Hex(0xd9a066))};
            break;
        }
        case Instrument::Piano:
        case Instrument::Xylophone: {
            art.at = {0, -0.34f * bh};
            float w = 1.5f * bw;
            if (which == Instrument::Piano) {
                art.parts = {Rig::Box(n, {0, -0.05f * s}, w, 0.42f * s, 0.08f * s, Color::Hex(0x6a4cff)),
                             Rig::Box(n, {0, 0.02f * s}, w * 0.88f, 0.2f * s, 0.03f * s, Color::White())};
                for (int k = 0; k < 4; ++k)
                    art.parts.push_back(Rig::Box(n, {w * 0.88f * (-0.3f + 0.2f * k), 0.07f * s}, 0.07f * s,
                                                 0.11f * s, 0.015f * s, Color::Hex(0x222222), false));
            } else {
                art.parts = {Rig::Box(n, {0, -0.08f * s}, w, 0.12f * s, 0.05f * s, Color::Hex(0x8a5a2b))};
                const uint32_t bars[5] = {0xff5a5f, 0xffb400, 0x5ad45a, 0x3fa7ff, 0xb45cff};
                for (int k = 0; k < 5; ++k)
                    art.parts.push_back(Rig::Box(n, {w * (-0.36f + 0.18f * k), 0.04f * s}, 0.15f * s,
                                                 (0.34f - 0.04f * k) * s, 0.04f * s, Color::Hex(bars[k])));
                art.leftProp = {stick(Color::Hex(0xff7ab6))};
                art.rightProp = {stick(Color::Hex(0xff7ab6))};
            }
            break;
        }
        case Instrument::Trumpet: {
            art.at = {0.12f * bw, 0.4f * bh};
            Color brass = Color::Hex(0xffc83d);
            art.parts = {
                Rig::Box(n, {0.25f * s, 0}, 0.6f * s, 0.09f * s, 0.04f * s, brass),
                Rig::Poly(n, {0.55f * s, 0},
                          {{0, -0.05f * s}, {0.2f * s, -0.17f * s}, {0.2f * s, 0.17f * s}, {0, 0.05f * s}},
                          brass),
                Rig::Box(n, {0.15f * s, 0.08f * s}, 0.05f * s, 0.12f * s, 0.02f * s, Darker(brass, 0.8f)),
                Rig::Box(n, {0.27f * s, 0.08f * s}, 0.05f * s, 0.12f * s, 0.02f * s, Darker(brass, 0.8f))};
            break;
        }
        case Instrument::Tambourine: {
            ShapeAttachment t = Rig::Ellipse(n, {0, -0.12f * s}, 0.42f * s, 0.42f * s, Color::Hex(0xfff1c9));
            t.outline = Color::Hex(0xffb000);
            t.outlineWidth = 0.07f * s;
            art.rightProp = {t};
            break;
        }
        case Instrument::Microphone: {
            art.rightProp = {Rig::Ellipse(n, {0, -0.1f * s}, 0.2f * s, 0.24f * s, Color::Hex(0x9aa4b5))};
            break;
        }
        case Instrument::Violin: {
            // Under the chin, its neck reaching out past the left shoulder.
            art.at = {-0.2f * bw, 0.1f * bh};
            art.rotation = 68;
            const float v = 1.35f * s;
            Color wood = Color::Hex(0xe0782a), dark = Color::Hex(0x3b2412);
            art.parts = {
                Rig::Ellipse(n, {0, -0.1f * v}, 0.38f * v, 0.3f * v, wood),
                Rig::Ellipse(n, {0, 0.11f * v}, 0.3f * v, 0.24f * v, wood),
                Rig::Box(n, {0, -0.2f * v}, 0.09f * v, 0.08f * v, 0.03f * v, dark, false),
                Rig::Box(n, {0, 0.26f * v}, 0.07f * v, 0.46f * v, 0.03f * v, dark),
                Rig::Ellipse(n, {0, 0.52f * v}, 0.11f * v, 0.13f * v, Color::Hex(0x8a4b16)),
                Rig::Box(n, {0, -0.06f * v}, 0.15f * v, 0.035f * v, 0.015f * v, Color::Hex(0xffe0a3), false)};
            // The bow: a long thin stick from the right hand, across the strings while playing.
            ShapeAttachment bow = Rig::Box(n, {-0.47f * s, 0.17f * s}, 0.045f * s, 1.1f * s, 0.022f * s,
                                           Color::Hex(0x8a4b16), true, 70);
            bow.outline = Color::Hex(0xfff4dc);
            art.rightProp = {bow};
            break;
        }
    }
    return art;
}

// Every instrument the character shows gets its attachments here, the held one shown at setup.
void AddInstrumentSlots(Rig& rig, const Figure& f) {
    const CharacterDesign& s = f.design;
    const InstrumentParts& held = f.held;
    const std::vector<Instrument>& shown = f.shown;
    const std::vector<InstrumentParts>& arts = f.arts;
    for (int p = 0; p < kInstrumentSlots; ++p) {
        SlotData& slot = rig.Slot("instrument" + std::to_string(p), "instrument");
        for (size_t i = 0; i < arts.size(); ++i) {
            if (size_t(p) >= arts[i].parts.size()) continue;
            ShapeAttachment part = arts[i].parts[p];
            if (shown[i] != s.instrument) {
                // Shown only while its animation plays: placed as the held one would be.
                Affine2D to = Affine2D::TRS(held.at, held.rotation, {1, 1}).Inverse() *
                              Affine2D::TRS(arts[i].at, arts[i].rotation, {1, 1});
                Vec2 o = to.Apply(part.offset);
                part.rotation += arts[i].rotation - held.rotation;
                part.offset = o;
            }
            Rig::Add(slot, std::move(part), shown[i] != s.instrument);
        }
    }
}

// What the hands hold: sticks, a bow, a microphone.
void AddProps(Rig& rig, const Figure& f) {
    const CharacterDesign& s = f.design;
    const std::vector<Instrument>& shown = f.shown;
    const std::vector<InstrumentParts>& arts = f.arts;
    for (const char* side : {"L", "R"}) {
        std::string hand = std::string("hand") + side;
        SlotData& prop = rig.Slot(std::string("prop") + side, hand.c_str());
        for (size_t i = 0; i < arts.size(); ++i) {
            const auto& props = side[0] == 'L' ? arts[i].leftProp : arts[i].rightProp;
            if (!props.empty()) Rig::Add(prop, props.front(), shown[i] != s.instrument);
        }
    }
}

}  // namespace pb::kit

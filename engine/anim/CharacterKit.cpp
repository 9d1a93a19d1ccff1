#include "engine/anim/CharacterKit.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"

namespace pb {
namespace {

// ---- palette and shapes ----

constexpr float kOutline = 0.035f;  // soft dark rim around every shape
constexpr KeyCurve kEase{CurveType::Bezier, 0.4f, 0, 0.6f, 1};

Color Or(Color c, Color fallback) { return c.a > 0 ? c : fallback; }
Color Darker(Color c, float f = 0.6f) { return {c.r * f, c.g * f, c.b * f, 1}; }
Color Lighter(Color c, float f = 0.45f) { return Color::Lerp(c, Color::White().WithAlpha(c.a), f); }

std::vector<Vec2> HalfEllipse(float w, float h, bool lower, int n = 14) {
    std::vector<Vec2> p;
    for (int i = 0; i <= n; ++i) {
        float t = Mathf::Pi * i / n;
        p.push_back({std::cos(t) * w / 2, (lower ? -1 : 1) * std::sin(t) * h});
    }
    return p;
}

// An egg: wider at the bottom, for pear-shaped bodies.
std::vector<Vec2> Egg(float w, float h, int n = 36) {
    std::vector<Vec2> p;
    for (int i = 0; i < n; ++i) {
        float t = 2 * Mathf::Pi * i / n;
        float s = std::sin(t);
        p.push_back({std::cos(t) * w / 2 * (1 - 0.14f * s), s * h / 2});
    }
    return p;
}

std::vector<Vec2> Triangle(float w, float h) { return {{-w / 2, 0}, {w / 2, 0}, {0, h}}; }

// ---- the rig ----

class Rig {
public:
    explicit Rig(SkeletonData& d) : d_(d) {}

    int Bone(const char* name, const char* parent, float x, float y, float rotation = 0, float length = 0) {
        BoneData b;
        b.name = name;
        b.parent = parent ? d_.FindBone(parent) : -1;
        b.x = x;
        b.y = y;
        b.rotation = rotation;
        b.length = length;
        d_.bones.push_back(b);
        return int(d_.bones.size()) - 1;
    }

    SlotData& Slot(const std::string& name, const char* bone) {
        SlotData s;
        s.name = name;
        s.bone = d_.FindBone(bone);
        d_.slots.push_back(std::move(s));
        return d_.slots.back();
    }

    // Adds a shape to the slot; the first one added is shown in the setup pose unless `hidden`.
    static ShapeAttachment& Add(SlotData& slot, ShapeAttachment a, bool hidden = false) {
        slot.attachments.push_back(std::move(a));
        if (!hidden && slot.attachment < 0) slot.attachment = int(slot.attachments.size()) - 1;
        return slot.attachments.back();
    }

    static ShapeAttachment Ellipse(std::string name, Vec2 at, float w, float h, Color fill, bool outlined = true,
                                   float rotation = 0) {
        ShapeAttachment a;
        a.name = std::move(name);
        a.kind = ShapeKind::Ellipse;
        a.offset = at;
        a.size = {w, h};
        a.rotation = rotation;
        a.fill = fill;
        if (outlined) a.outline = Darker(fill), a.outlineWidth = kOutline;
        return a;
    }
    static ShapeAttachment Box(std::string name, Vec2 at, float w, float h, float radius, Color fill,
                               bool outlined = true, float rotation = 0) {
        ShapeAttachment a = Ellipse(std::move(name), at, w, h, fill, outlined, rotation);
        a.kind = ShapeKind::RoundedRect;
        a.cornerRadius = radius;
        return a;
    }
    static ShapeAttachment Poly(std::string name, Vec2 at, std::vector<Vec2> points, Color fill, bool outlined = true,
                                float rotation = 0) {
        ShapeAttachment a = Ellipse(std::move(name), at, 1, 1, fill, outlined, rotation);
        a.kind = ShapeKind::Polygon;
        a.points = std::move(points);
        return a;
    }

private:
    SkeletonData& d_;
};

const char* InstrumentName(Instrument i) {
    switch (i) {
        case Instrument::None: return "";
        case Instrument::Guitar: return "guitar";
        case Instrument::Drum: return "drum";
        case Instrument::Piano: return "piano";
        case Instrument::Xylophone: return "xylophone";
        case Instrument::Trumpet: return "trumpet";
        case Instrument::Tambourine: return "tambourine";
        case Instrument::Microphone: return "microphone";
        case Instrument::Violin: return "violin";
    }
    return "";
}

constexpr int kInstrumentSlots = 6;

// The parts of an instrument, in the instrument bone's space (which sits in front of the body),
// and what each hand holds while playing it.
struct InstrumentArt {
    Vec2 at;          // instrument bone, relative to the body
    float rotation = 0;
    std::vector<ShapeAttachment> parts;
    std::vector<ShapeAttachment> leftProp, rightProp;  // zero or one shape each
};

InstrumentArt MakeInstrument(Instrument which, float bw, float bh) {
    InstrumentArt art;
    std::string n = InstrumentName(which);
    float s = bw / 1.2f;
    auto stick = [&](Color c) { return Rig::Box(n, {0, -0.2f * s}, 0.07f * s, 0.5f * s, 0.035f * s, c, true, 0); };
    switch (which) {
        case Instrument::None: break;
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
                    art.parts.push_back(Rig::Box(n, {w * 0.88f * (-0.3f + 0.2f * k), 0.07f * s}, 0.07f * s, 0.11f * s,
                                                 0.015f * s, Color::Hex(0x222222), false));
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
            art.parts = {Rig::Box(n, {0.25f * s, 0}, 0.6f * s, 0.09f * s, 0.04f * s, brass),
                         Rig::Poly(n, {0.55f * s, 0}, {{0, -0.05f * s}, {0.2f * s, -0.17f * s}, {0.2f * s, 0.17f * s}, {0, 0.05f * s}},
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
            art.parts = {Rig::Ellipse(n, {0, -0.1f * v}, 0.38f * v, 0.3f * v, wood),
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

// ---- animation writing ----

class Clip {
public:
    Clip(SkeletonData& d, Animation& a, float duration, float intensity)
        : d_(d), a_(a), dur_(duration), k_(intensity) {}

    float k() const { return k_; }
    float dur() const { return dur_; }

    using Keys = std::vector<std::pair<float, float>>;            // (fraction of the duration, value)
    using Keys2 = std::vector<std::tuple<float, float, float>>;  // (fraction, x, y)

    void Rot(const char* bone, const Keys& keys) {
        BoneTimeline& tl = Timeline(bone, BoneProperty::Rotate);
        if (tl.bone < 0) return;
        for (auto& [f, v] : keys) tl.keys.push_back({f * dur_, v, 0, kEase});
    }
    void Move(const char* bone, const Keys2& keys) { Put(bone, BoneProperty::Translate, keys); }
    void Scale(const char* bone, const Keys2& keys) { Put(bone, BoneProperty::Scale, keys); }

    // Samples fn(fraction) at `n` even steps over the whole clip (first and last equal for loops).
    void RotWave(const char* bone, int n, const std::function<float(float)>& fn) {
        Keys k;
        for (int i = 0; i <= n; ++i) k.push_back({float(i) / n, fn(float(i) / n)});
        Rot(bone, k);
        Linear(bone, BoneProperty::Rotate);
    }
    void MoveWave(const char* bone, int n, const std::function<Vec2(float)>& fn) {
        Keys2 k;
        for (int i = 0; i <= n; ++i) {
            Vec2 v = fn(float(i) / n);
            k.push_back({float(i) / n, v.x, v.y});
        }
        Move(bone, k);
        Linear(bone, BoneProperty::Translate);
    }
    void ScaleWave(const char* bone, int n, const std::function<Vec2(float)>& fn) {
        Keys2 k;
        for (int i = 0; i <= n; ++i) {
            Vec2 v = fn(float(i) / n);
            k.push_back({float(i) / n, v.x, v.y});
        }
        Scale(bone, k);
        Linear(bone, BoneProperty::Scale);
    }

    // Attachment keys; an empty name hides the slot. Slots the character lacks are skipped.
    void Attach(const std::string& slot, const std::vector<std::pair<float, std::string>>& keys) {
        int s = d_.FindSlot(slot);
        if (s < 0) return;
        AttachmentTimeline tl{s, {}};
        for (auto& [f, name] : keys) {
            int att = name.empty() ? -1 : d_.slots[s].FindAttachment(name);
            if (!name.empty() && att < 0) continue;
            tl.keys.push_back({f * dur_, att});
        }
        if (tl.keys.empty()) return;
        Replace(a_.attachments, tl);
    }
    void Tint(const std::string& slot, const std::vector<std::pair<float, Color>>& keys) {
        int s = d_.FindSlot(slot);
        if (s < 0) return;
        SlotColorTimeline tl{s, {}};
        for (auto& [f, c] : keys) tl.keys.push_back({f * dur_, c, kEase});
        Replace(a_.colors, tl);
    }

private:
    template <class T>
    static void Replace(std::vector<T>& list, T& tl) {
        for (T& t : list)
            if (t.slot == tl.slot) {
                t = std::move(tl);
                return;
            }
        list.push_back(std::move(tl));
    }

    BoneTimeline& Timeline(const char* bone, BoneProperty p) {
        static BoneTimeline none{-1, BoneProperty::Rotate, {}};
        int b = d_.FindBone(bone);
        if (b < 0) return none = {-1, p, {}};
        for (BoneTimeline& tl : a_.bones)
            if (tl.bone == b && tl.property == p) {
                tl.keys.clear();  // a later template step replaces an earlier one
                return tl;
            }
        a_.bones.push_back({b, p, {}});
        return a_.bones.back();
    }
    void Put(const char* bone, BoneProperty p, const Keys2& keys) {
        BoneTimeline& tl = Timeline(bone, p);
        if (tl.bone < 0) return;
        for (auto& [f, x, y] : keys) tl.keys.push_back({f * dur_, x, y, kEase});
    }
    void Linear(const char* bone, BoneProperty p) {
        int b = d_.FindBone(bone);
        for (BoneTimeline& tl : a_.bones)
            if (tl.bone == b && tl.property == p)
                for (BoneKey& k : tl.keys) k.curve = {};
    }

    SkeletonData& d_;
    Animation& a_;
    float dur_, k_;
};

float Sin(float f, float cycles = 1, float phase = 0) { return std::sin(2 * Mathf::Pi * (f * cycles + phase)); }

enum class Eyes { Open, Happy, Closed };
enum class Mouth { Smile, Open, Frown, O, Chomp };
enum class Brows { None, Sad, Angry };

const char* MouthName(Mouth m) {
    switch (m) {
        case Mouth::Smile: return "smile";
        case Mouth::Open: return "open";
        case Mouth::Frown: return "frown";
        case Mouth::O: return "o";
        case Mouth::Chomp: return "chomp";
    }
    return "smile";
}

// Sets the face for the whole clip. Open eyes blink once at `blinkAt` (a fraction; <0 = never).
void Face(Clip& c, Eyes eyes, Mouth mouth, Brows brows = Brows::None, float blinkAt = -1) {
    for (const char* side : {"L", "R"}) {
        std::string eye = std::string("eye") + side, pupil = std::string("pupil") + side, shine = std::string("shine") + side;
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

void Breathe(Clip& c, float amount = 0.03f, int cycles = 1) {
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
        hips.insert(hips.end(), {{b + w * 0.2f, 0, -0.05f}, {b + w * 0.5f, 0, height}, {b + w * 0.85f, 0, 0}});
        squash.insert(squash.end(), {{b + w * 0.2f, 1.08f, 0.9f}, {b + w * 0.5f, 0.95f, 1.06f}, {b + w * 0.85f, 1.06f, 0.93f}});
        shadow.insert(shadow.end(), {{b + w * 0.2f, 1.05f, 1}, {b + w * 0.5f, 0.7f, 0.7f}, {b + w * 0.85f, 1, 1}});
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

void Swing(Clip& c, const char* bone, float amplitude, float cycles, float phase = 0, float centre = 0) {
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

void PlayInstrument(Clip& c, Instrument inst, int variant) {
    float k = c.k();
    float beats = 4 * (variant == 1 ? 1.5f : variant == 2 ? 0.75f : 1.0f);
    Face(c, variant == 2 ? Eyes::Happy : Eyes::Open, variant == 1 ? Mouth::Open : Mouth::Smile, Brows::None, 0.55f);
    Swing(c, "head", 5 * k, beats / 2);
    c.MoveWave("hips", int(beats * 4), [=](float f) { return Vec2{0, 0.04f * k * std::fabs(Sin(f, beats / 2))}; });
    TailAndEars(c, k, beats / 2);
    Swing(c, "footL", 10, beats / 2, 0, 0);
    switch (inst) {
        case Instrument::Guitar:
            Swing(c, "armR", 22 * k, beats, 0, 5);   // strumming
            Swing(c, "handR", 15 * k, beats, 0.2f);
            c.Rot("armL", {{0, -75}, {0.5f, -82}, {1, -75}});  // on the neck
            Swing(c, "instrument", 4 * k, beats / 2);
            break;
        case Instrument::Drum:
            Swing(c, "armL", 35 * k, beats / 2, 0, -25);
            Swing(c, "armR", 35 * k, beats / 2, 0.5f, 25);
            Swing(c, "handL", 20 * k, beats / 2, 0.1f);
            Swing(c, "handR", 20 * k, beats / 2, 0.6f);
            c.ScaleWave("instrument", int(beats * 4), [=](float f) {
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
            c.Attach("mouth", {{0, "o"}});
            break;
        case Instrument::Tambourine:
            Swing(c, "armR", 15 * k, beats, 0, 120);
            Swing(c, "handR", 28 * k, beats * 2);
            Swing(c, "armL", 10 * k, beats / 2, 0, -20);
            break;
        case Instrument::Violin:
            c.Rot("armL", {{0, -95}, {0.5f, -100}, {1, -95}});  // fingers on the neck
            Swing(c, "armR", 20 * k, beats / 2, 0, -38);       // the bow, back and forth
            Swing(c, "handR", 10 * k, beats / 2, 0.5f);        // keeps the bow level on the strings
            Swing(c, "head", 4 * k, beats / 4, 0, 10);         // cheek down on the chin rest
            Swing(c, "instrument", 3 * k, beats / 2, 0.25f);
            break;
        case Instrument::Microphone:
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

void WriteMotion(Clip& c, const AnimationDesign& a, Instrument held) {
    float k = a.intensity;
    Instrument inst = a.instrument != Instrument::None ? a.instrument : held;
    if (a.instrument != Instrument::None && a.instrument != held) ShowInstrument(c, a.instrument);
    switch (a.motion) {
        case Motion::Idle:
            Face(c, Eyes::Open, Mouth::Smile, Brows::None, 0.7f);
            Breathe(c, 0.03f * k);
            Swing(c, "head", 3 * k, 1);
            Swing(c, "armL", 5 * k, 1, 0.25f);
            Swing(c, "armR", -5 * k, 1, 0.25f);
            c.Move("pupilL", {{0, 0, 0}, {0.3f, 0.025f, 0.01f}, {0.55f, 0.025f, 0.01f}, {0.7f, 0, 0}, {1, 0, 0}});
            c.Move("pupilR", {{0, 0, 0}, {0.3f, 0.025f, 0.01f}, {0.55f, 0.025f, 0.01f}, {0.7f, 0, 0}, {1, 0, 0}});
            TailAndEars(c, 0.7f * k, 1);
            break;
        case Motion::Bounce:
            Face(c, Eyes::Happy, Mouth::Open);
            Hops(c, 2, 0.3f * k, 100 * k);
            Swing(c, "head", 6 * k, 1);
            TailAndEars(c, 1.5f * k, 2);
            break;
        case Motion::Cheer:
        case Motion::Jump: {
            bool cheer = a.motion == Motion::Cheer;
            Face(c, Eyes::Happy, Mouth::Open);
            float h = (cheer ? 0.75f : 0.6f) * k;
            c.Move("hips", {{0, 0, 0}, {0.18f, 0, -0.1f}, {0.45f, 0, h}, {0.75f, 0, 0}, {0.85f, 0, -0.05f}, {1, 0, 0}});
            c.Scale("body", {{0, 1, 1}, {0.18f, 1.12f, 0.86f}, {0.35f, 0.92f, 1.1f}, {0.75f, 1, 1}, {0.85f, 1.08f, 0.92f}, {1, 1, 1}});
            c.Scale("shadow", {{0, 1, 1}, {0.18f, 1.08f, 1}, {0.45f, 0.55f, 0.55f}, {0.75f, 1, 1}, {1, 1, 1}});
            c.Rot("armL", {{0, 0}, {0.18f, 20}, {0.4f, -150 * k}, {0.55f, -130 * k}, {0.75f, -150 * k}, {0.9f, -30}, {1, 0}});
            c.Rot("armR", {{0, 0}, {0.18f, -20}, {0.4f, 150 * k}, {0.55f, 130 * k}, {0.75f, 150 * k}, {0.9f, 30}, {1, 0}});
            c.Rot("legL", {{0, 0}, {0.45f, -15}, {0.75f, 0}, {1, 0}});
            c.Rot("legR", {{0, 0}, {0.45f, 15}, {0.75f, 0}, {1, 0}});
            if (cheer) c.Scale("hips", {{0, 1, 1}, {0.32f, 1, 1}, {0.45f, -1, 1}, {0.58f, 1, 1}, {1, 1, 1}});
            TailAndEars(c, 1.5f * k, 2);
            break;
        }
        case Motion::Spin:
            Face(c, Eyes::Happy, Mouth::Open);
            c.Rot("hips", {{0, 0}, {0.15f, -10}, {0.8f, 360}, {1, 360}});
            c.Move("hips", {{0, 0, 0}, {0.15f, 0, -0.05f}, {0.5f, 0, 0.35f * k}, {0.85f, 0, 0}, {1, 0, 0}});
            c.Rot("armL", {{0, 0}, {0.2f, -70}, {0.8f, -70}, {1, 0}});
            c.Rot("armR", {{0, 0}, {0.2f, 70}, {0.8f, 70}, {1, 0}});
            TailAndEars(c, 2 * k, 2);
            break;
        case Motion::Sway: {
            Face(c, Eyes::Happy, Mouth::Smile);
            int n = 32;
            c.MoveWave("hips", n, [=](float f) { return Vec2{0.12f * k * Sin(f), 0.07f * k * std::fabs(Sin(f, 2))}; });
            c.RotWave("hips", n, [=](float f) { return 8 * k * Sin(f); });
            c.RotWave("head", n, [=](float f) { return -7 * k * Sin(f); });
            c.RotWave("armL", n, [=](float f) { return -70 - 40 * k * Sin(f, 2); });
            c.RotWave("armR", n, [=](float f) { return 70 - 40 * k * Sin(f, 2, 0.5f); });
            c.RotWave("legL", n, [=](float f) { return 10 * k * Sin(f); });
            c.RotWave("legR", n, [=](float f) { return 10 * k * Sin(f); });
            TailAndEars(c, 1.5f * k, 2);
            break;
        }
        case Motion::Wave: {
            Face(c, Eyes::Open, Mouth::Open, Brows::None, 0.8f);
            const char* arm = a.variant == 1 ? "armL" : "armR";
            const char* hand = a.variant == 1 ? "handL" : "handR";
            float s = a.variant == 1 ? -1.0f : 1.0f;
            c.Rot(arm, {{0, 0}, {0.15f, 140 * s}, {0.3f, 115 * s}, {0.45f, 150 * s}, {0.6f, 115 * s}, {0.75f, 150 * s}, {0.9f, 60 * s}, {1, 0}});
            Swing(c, hand, 20 * k, 3);
            c.Rot("head", {{0, 0}, {0.2f, -8 * s}, {0.8f, -8 * s}, {1, 0}});
            c.Move("hips", {{0, 0, 0}, {0.1f, 0, 0.08f * k}, {0.2f, 0, 0}, {1, 0, 0}});
            TailAndEars(c, k, 2);
            break;
        }
        case Motion::Nod:
            Face(c, Eyes::Open, Mouth::Smile, Brows::None, 0.9f);
            c.Move("head", {{0, 0, 0}, {0.2f, 0, -0.06f * k}, {0.4f, 0, 0}, {0.6f, 0, -0.06f * k}, {0.8f, 0, 0}, {1, 0, 0}});
            c.Rot("head", {{0, 0}, {0.2f, -4}, {0.4f, 0}, {0.6f, -4}, {0.8f, 0}, {1, 0}});
            Breathe(c, 0.02f);
            break;
        case Motion::Clap:
            PlayInstrument(c, Instrument::None, a.variant);
            Face(c, Eyes::Happy, Mouth::Open);
            break;
        case Motion::PlayInstrument: PlayInstrument(c, inst, a.variant); break;
        case Motion::Talk: {
            static const char* const kSyllables[] = {"open", "smile", "o", "open", "chomp", "open", "smile", "o", "chomp", "open"};
            Face(c, Eyes::Open, Mouth::Smile, Brows::None, 0.45f);
            std::vector<std::pair<float, std::string>> mouth;
            int n = std::max(2, int(c.dur() / 0.15f));
            for (int i = 0; i < n; ++i) mouth.push_back({float(i) / n, kSyllables[(i + a.variant) % 10]});
            mouth.push_back({1, "smile"});
            c.Attach("mouth", mouth);
            Swing(c, "head", 4 * k, std::max(1.0f, c.dur() / 0.8f));
            c.MoveWave("head", 16, [=](float f) { return Vec2{0, 0.02f * k * std::fabs(Sin(f, 3))}; });
            const char* arm = a.variant % 2 ? "armL" : "armR";
            float s = a.variant % 2 ? -1.0f : 1.0f;
            c.Rot(arm, {{0, 0}, {0.2f, 60 * s * k}, {0.5f, 40 * s * k}, {0.7f, 65 * s * k}, {1, 0}});
            Breathe(c, 0.02f, 2);
            TailAndEars(c, 0.6f, 2);
            break;
        }
        case Motion::Walk: {
            Face(c, Eyes::Open, Mouth::Smile, Brows::None, 0.6f);
            int n = 16;
            c.RotWave("legL", n, [=](float f) { return 25 * k * Sin(f); });
            c.RotWave("legR", n, [=](float f) { return -25 * k * Sin(f); });
            c.RotWave("armL", n, [=](float f) { return -22 * k * Sin(f); });
            c.RotWave("armR", n, [=](float f) { return -22 * k * Sin(f); });
            float lean = a.variant == 1 ? 6.0f : a.variant == 2 ? -6.0f : 0.0f;  // 1 left, 2 right
            c.RotWave("hips", n, [=](float f) { return lean + 3 * Sin(f); });
            c.MoveWave("hips", n, [=](float f) { return Vec2{0, 0.05f * k * std::fabs(Sin(f))}; });
            if (a.variant == 3) c.Move("head", {{0, 0, 0.03f}, {1, 0, 0.03f}});    // up: chin up
            if (a.variant == 4) c.Move("head", {{0, 0, -0.03f}, {1, 0, -0.03f}});  // down
            float look = a.variant == 1 ? -0.03f : a.variant == 2 ? 0.03f : 0;
            float lookY = a.variant == 3 ? 0.03f : a.variant == 4 ? -0.03f : 0;
            c.Move("pupilL", {{0, look, lookY}, {1, look, lookY}});
            c.Move("pupilR", {{0, look, lookY}, {1, look, lookY}});
            TailAndEars(c, k, 2);
            break;
        }
        case Motion::Rest:
            Face(c, Eyes::Closed, Mouth::O);
            Breathe(c, 0.05f * k);
            c.Rot("head", {{0, 8}, {0.5f, 11}, {1, 8}});
            c.Move("head", {{0, 0, -0.02f}, {0.5f, 0, -0.04f}, {1, 0, -0.02f}});
            c.Rot("armL", {{0, 12}, {1, 12}});
            c.Rot("armR", {{0, -12}, {1, -12}});
            c.Rot("earL", {{0, 12}, {1, 12}});
            c.Rot("earR", {{0, -12}, {1, -12}});
            break;
        case Motion::Sad: {
            Face(c, Eyes::Open, Mouth::Frown, Brows::Sad);
            c.Move("pupilL", {{0, 0, -0.03f}, {1, 0, -0.03f}});
            c.Move("pupilR", {{0, 0, -0.03f}, {1, 0, -0.03f}});
            c.Move("head", {{0, 0, 0}, {0.2f, 0, -0.05f}, {0.8f, 0, -0.05f}, {1, 0, 0}});
            c.RotWave("head", 16, [=](float f) { return 8 * std::sin(Mathf::Pi * f) + 6 * k * Sin(f, 2); });
            c.Scale("body", {{0, 1, 1}, {0.25f, 1.03f, 0.95f}, {0.75f, 1.03f, 0.95f}, {1, 1, 1}});
            if (a.variant == 1) {  // a shrug: "try again"
                c.Rot("armL", {{0, 0}, {0.35f, -60 * k}, {0.65f, -60 * k}, {1, 0}});
                c.Rot("armR", {{0, 0}, {0.35f, 60 * k}, {0.65f, 60 * k}, {1, 0}});
            } else {
                c.Rot("armL", {{0, 0}, {0.25f, 14}, {0.75f, 14}, {1, 0}});
                c.Rot("armR", {{0, 0}, {0.25f, -14}, {0.75f, -14}, {1, 0}});
            }
            c.Rot("earL", {{0, 0}, {0.25f, 22}, {0.75f, 22}, {1, 0}});
            c.Rot("earR", {{0, 0}, {0.25f, -22}, {0.75f, -22}, {1, 0}});
            c.Rot("tail1", {{0, 0}, {0.25f, -25}, {0.75f, -25}, {1, 0}});
            break;
        }
        case Motion::Angry: {
            Face(c, Eyes::Open, Mouth::Frown, Brows::Angry);
            c.MoveWave("body", 24, [=](float f) { return Vec2{0.03f * k * Sin(f, 6), 0}; });
            c.Rot("armL", {{0, -35}, {1, -35}});
            c.Rot("armR", {{0, 35}, {1, 35}});
            c.Rot("footL", {{0, 0}, {0.25f, 20}, {0.35f, 0}, {0.6f, 20}, {0.7f, 0}, {1, 0}});
            Color red = Color::Hex(0xff3b30);
            c.Tint("cheekL", {{0, Color::White()}, {0.3f, red}, {0.7f, red}, {1, Color::White()}});
            c.Tint("cheekR", {{0, Color::White()}, {0.3f, red}, {0.7f, red}, {1, Color::White()}});
            break;
        }
        case Motion::Eat: {
            Face(c, Eyes::Happy, Mouth::Chomp);
            std::vector<std::pair<float, std::string>> mouth;
            for (int i = 0; i < 8; ++i) mouth.push_back({i / 8.0f, i % 2 ? "chomp" : "open"});
            c.Attach("mouth", mouth);
            c.RotWave("head", 16, [=](float f) { return 4 * k * Sin(f, 4); });
            c.MoveWave("head", 16, [=](float f) { return Vec2{0, -0.03f * k * std::fabs(Sin(f, 4))}; });
            c.Rot("armL", {{0, 0}, {0.15f, 60}, {0.85f, 60}, {1, 0}});
            c.Rot("armR", {{0, 0}, {0.15f, -60}, {0.85f, -60}, {1, 0}});
            c.ScaleWave("snout", 16, [=](float f) { return Vec2{1 + 0.05f * std::fabs(Sin(f, 4)), 1 - 0.05f * std::fabs(Sin(f, 4))}; });
            break;
        }
        case Motion::Look:
            Face(c, Eyes::Open, Mouth::O, Brows::None, 0.9f);
            c.Rot("head", {{0, 0}, {0.25f, -6}, {0.75f, -6}, {1, 0}});
            c.Move("head", {{0, 0, 0}, {0.25f, 0, -0.05f}, {0.75f, 0, -0.05f}, {1, 0, 0}});
            c.Move("pupilL", {{0, 0, 0}, {0.25f, 0, -0.04f}, {0.75f, 0, -0.04f}, {1, 0, 0}});
            c.Move("pupilR", {{0, 0, 0}, {0.25f, 0, -0.04f}, {0.75f, 0, -0.04f}, {1, 0, 0}});
            break;
        case Motion::Point:
            Face(c, Eyes::Open, Mouth::Smile, Brows::None, 0.85f);
            c.Rot("armR", {{0, 0}, {0.2f, 95 * k}, {0.8f, 95 * k}, {1, 0}});
            Swing(c, "handR", 8, 2);
            c.Rot("head", {{0, 0}, {0.2f, -5}, {0.8f, -5}, {1, 0}});
            c.Move("pupilL", {{0, 0, 0}, {0.2f, 0.035f, 0}, {0.8f, 0.035f, 0}, {1, 0, 0}});
            c.Move("pupilR", {{0, 0, 0}, {0.2f, 0.035f, 0}, {0.8f, 0.035f, 0}, {1, 0, 0}});
            break;
    }
}

const char* WearSlot(WearPlace p) {
    switch (p) {
        case WearPlace::Hat: return "wearHat";
        case WearPlace::Glasses: return "wearGlasses";
        case WearPlace::Scarf: return "wearScarf";
        case WearPlace::Shirt: return "wearShirt";
        case WearPlace::Shoes: return "wearShoes";
    }
    return "wearHat";
}

// Slots for the wardrobe items worn at `place`, one attachment per item, hidden at setup. Shoes
// take a slot on each foot ("wearShoesL", "wearShoesR").
void AddWardrobe(Rig& rig, const CharacterDesign& s, WearPlace place) {
    std::vector<const WardrobeItem*> items;
    for (const WardrobeItem& w : s.wardrobe)
        if (w.place == place) items.push_back(&w);
    if (items.empty()) return;
    const float bw = s.bodyWidth, bh = s.bodyHeight, hs = s.headSize;
    if (place == WearPlace::Shoes) {
        for (const char* side : {"L", "R"}) {
            SlotData& slot = rig.Slot(std::string(WearSlot(place)) + side, (std::string("foot") + side).c_str());
            float out = side[0] == 'L' ? -0.04f : 0.04f;
            for (const WardrobeItem* w : items)
                Rig::Add(slot, Rig::Ellipse(w->animation, {out, 0.01f}, 0.42f * bw, 0.21f * bw, w->color), true);
        }
        return;
    }
    const char* bone = place == WearPlace::Shirt || place == WearPlace::Scarf ? "body" : "head";
    SlotData& slot = rig.Slot(WearSlot(place), bone);
    for (const WardrobeItem* w : items) {
        const std::string& n = w->animation;
        switch (place) {
            case WearPlace::Hat:  // a beanie over the crown
                Rig::Add(slot, Rig::Poly(n, {0, hs * 0.3f}, HalfEllipse(0.8f * hs, 0.3f * hs, false, 20), w->color), true);
                break;
            case WearPlace::Glasses: {
                ShapeAttachment lens = Rig::Box(n, {0, hs * 0.05f}, 0.72f * hs, 0.3f * hs, 0.13f * hs, Color::White().WithAlpha(0.25f));
                lens.outline = w->color;
                lens.outlineWidth = 0.035f * hs;
                Rig::Add(slot, lens, true);
                break;
            }
            case WearPlace::Scarf:
                Rig::Add(slot, Rig::Box(n, {0, bh * 0.42f}, 0.8f * bw, 0.16f * bh, 0.08f * bh, w->color), true);
                break;
            case WearPlace::Shirt:
                Rig::Add(slot, Rig::Box(n, {0, -bh * 0.02f}, 0.9f * bw, 0.75f * bh, 0.3f * bw, w->color), true);
                break;
            case WearPlace::Shoes: break;
        }
    }
}

void WriteWardrobe(SkeletonData& d, const CharacterDesign& s) {
    for (const WardrobeItem& w : s.wardrobe) {
        if (w.animation.empty() || d.FindAnimation(w.animation)) continue;
        Animation anim;
        anim.name = w.animation;
        anim.duration = 1;
        Clip clip(d, anim, 1, 1);
        if (w.place == WearPlace::Shoes) {
            clip.Attach("wearShoesL", {{0, w.animation}});
            clip.Attach("wearShoesR", {{0, w.animation}});
        } else {
            clip.Attach(WearSlot(w.place), {{0, w.animation}});
        }
        d.animations.push_back(std::move(anim));
    }
}

void BuildRig(SkeletonData& d, const CharacterDesign& s) {
    Rig rig(d);
    const float bw = s.bodyWidth, bh = s.bodyHeight, hs = s.headSize;
    const float legLen = 0.3f * bh, armLen = 0.5f * bh;
    const Color body = s.bodyColor, head = Or(s.headColor, body), limb = Or(s.limbColor, body);
    const Color ear = Or(s.earColor, head);
    InstrumentArt held = MakeInstrument(s.instrument, bw, bh);

    // Bones (30), parents first.
    rig.Bone("root", nullptr, 0, 0);
    rig.Bone("shadow", "root", 0, 0);
    rig.Bone("hips", "root", 0, legLen + bh * 0.5f);
    rig.Bone("body", "hips", 0, 0);
    rig.Bone("belly", "body", 0, -bh * 0.08f);
    rig.Bone("head", "body", 0, bh * 0.5f + hs * 0.28f, 0, hs * 0.5f);
    rig.Bone("mane", "head", -hs * 0.1f, hs * 0.25f);
    rig.Bone("earL", "head", -hs * 0.3f, hs * 0.32f, 20);
    rig.Bone("earR", "head", hs * 0.3f, hs * 0.32f, -20);
    rig.Bone("eyeL", "head", -hs * 0.19f, hs * 0.05f);
    rig.Bone("eyeR", "head", hs * 0.19f, hs * 0.05f);
    rig.Bone("pupilL", "eyeL", 0.01f * hs, -0.02f * hs);
    rig.Bone("pupilR", "eyeR", -0.01f * hs, -0.02f * hs);
    rig.Bone("browL", "head", -hs * 0.19f, hs * 0.25f);
    rig.Bone("browR", "head", hs * 0.19f, hs * 0.25f);
    rig.Bone("snout", "head", 0, -hs * 0.14f);
    rig.Bone("mouth", "head", 0, -hs * 0.24f);
    rig.Bone("hat", "head", 0, hs * 0.4f);
    rig.Bone("armL", "body", -bw * 0.42f, bh * 0.18f, -18, armLen);
    rig.Bone("handL", "armL", 0, -armLen);
    rig.Bone("armR", "body", bw * 0.42f, bh * 0.18f, 18, armLen);
    rig.Bone("handR", "armR", 0, -armLen);
    rig.Bone("legL", "hips", -bw * 0.22f, -bh * 0.38f, 0, legLen);
    rig.Bone("footL", "legL", 0, -legLen);
    rig.Bone("legR", "hips", bw * 0.22f, -bh * 0.38f, 0, legLen);
    rig.Bone("footR", "legR", 0, -legLen);
    rig.Bone("tail1", "body", bw * 0.4f, -bh * 0.22f, -40, 0.25f * bw);
    rig.Bone("tail2", "tail1", 0, 0.25f * bw, 25, 0.25f * bw);
    rig.Bone("tail3", "tail2", 0, 0.25f * bw, 25, 0.2f * bw);
    rig.Bone("instrument", "body", held.at.x, held.at.y, held.rotation);

    // Slots, back to front. Room for all of them up front: slot references stay valid while
    // later slots are added.
    d.slots.reserve(64);
    Rig::Add(rig.Slot("shadow", "shadow"), Rig::Ellipse("shadow", {0, 0}, bw * 1.1f, 0.18f, Color(0, 0, 0, 0.16f), false));
    if (s.tail == TailStyle::Long) {
        for (const char* t : {"tail3", "tail2", "tail1"})
            Rig::Add(rig.Slot(t, t), Rig::Box("tail", {0, 0.13f * bw}, 0.13f * bw, 0.32f * bw, 0.065f * bw, body));
    } else if (s.tail == TailStyle::Puff) {
        Color puff = s.maneColors.empty() ? Lighter(body, 0.6f) : s.maneColors.front();
        Rig::Add(rig.Slot("tail1", "tail1"), Rig::Ellipse("tail", {0.05f * bw, 0.05f * bw}, 0.3f * bw, 0.28f * bw, puff));
    }
    // Mane locks fan over the crown and down the back of the head, behind it.
    for (size_t i = 0; i < s.maneColors.size() && i < 4; ++i) {
        float a = 25.0f - 38.0f * float(i);  // degrees from straight up, towards the back
        Vec2 dir{std::sin(a * Mathf::Deg2Rad), std::cos(a * Mathf::Deg2Rad)};
        Vec2 at = Vec2{hs * 0.1f, -hs * 0.22f} + dir * (hs * 0.5f);
        Rig::Add(rig.Slot("mane" + std::to_string(i), "mane"),
                 Rig::Ellipse("mane", at, hs * 0.46f, hs * 0.3f, s.maneColors[i], true, 90 - a));
    }
    for (const char* side : {"L", "R"}) {
        std::string bone = std::string("ear") + side;
        SlotData& outer = rig.Slot(bone, bone.c_str());
        switch (s.ears) {
            case EarStyle::None: break;
            case EarStyle::Round:
                Rig::Add(outer, Rig::Ellipse("ear", {0, 0.05f * hs}, 0.3f * hs, 0.3f * hs, ear));
                break;
            case EarStyle::Pointy:
                Rig::Add(outer, Rig::Poly("ear", {0, -0.05f * hs}, Triangle(0.32f * hs, 0.38f * hs), ear));
                break;
            case EarStyle::Long:
                Rig::Add(outer, Rig::Ellipse("ear", {0, 0.3f * hs}, 0.22f * hs, 0.7f * hs, ear, true, 0));
                break;
        }
    }
    for (const char* side : {"L", "R"}) {
        std::string bone = std::string("ear") + side;
        SlotData& inner = rig.Slot(bone + "Inner", bone.c_str());
        Color in = Lighter(s.accentColor, 0.3f);
        switch (s.ears) {
            case EarStyle::None: break;
            case EarStyle::Round: Rig::Add(inner, Rig::Ellipse("inner", {0, 0.05f * hs}, 0.16f * hs, 0.16f * hs, in, false)); break;
            case EarStyle::Pointy:
                Rig::Add(inner, Rig::Poly("inner", {0, 0}, Triangle(0.16f * hs, 0.2f * hs), in, false));
                break;
            case EarStyle::Long: Rig::Add(inner, Rig::Ellipse("inner", {0, 0.3f * hs}, 0.1f * hs, 0.5f * hs, in, false)); break;
        }
    }
    for (const char* side : {"L", "R"}) {
        std::string leg = std::string("leg") + side;
        Rig::Add(rig.Slot(leg, leg.c_str()), Rig::Box("leg", {0, -legLen * 0.5f}, 0.24f * bw, legLen + 0.1f, 0.1f * bw, limb));
    }
    for (const char* side : {"L", "R"}) {
        std::string foot = std::string("foot") + side;
        float out = side[0] == 'L' ? -0.04f : 0.04f;
        Color footColor = s.snout == Snout::Beak ? s.accentColor : limb;
        Rig::Add(rig.Slot(foot, foot.c_str()), Rig::Ellipse("foot", {out, 0}, 0.36f * bw, 0.17f * bw, footColor));
    }
    {
        SlotData& b = rig.Slot("body", "body");
        switch (s.body) {
            case BodyShape::Round: Rig::Add(b, Rig::Ellipse("body", {0, 0}, bw, bh, body)); break;
            case BodyShape::Tall: Rig::Add(b, Rig::Box("body", {0, 0}, bw, bh, bw * 0.45f, body)); break;
            case BodyShape::Pear: Rig::Add(b, Rig::Poly("body", {0, 0}, Egg(bw, bh), body)); break;
            case BodyShape::Boxy: Rig::Add(b, Rig::Box("body", {0, 0}, bw, bh, bw * 0.18f, body)); break;
        }
        SlotData& belly = rig.Slot("belly", "belly");
        if (s.belly) Rig::Add(belly, Rig::Ellipse("belly", {0, 0}, bw * 0.64f, bh * 0.62f, s.bellyColor, false));
    }
    AddWardrobe(rig, s, WearPlace::Shirt);
    AddWardrobe(rig, s, WearPlace::Shoes);
    AddWardrobe(rig, s, WearPlace::Scarf);
    // Instrument parts: every instrument the character shows gets its attachments here.
    std::vector<Instrument> shown;
    if (s.instrument != Instrument::None) shown.push_back(s.instrument);
    for (const AnimationDesign& a : s.animations)
        if (a.instrument != Instrument::None && std::find(shown.begin(), shown.end(), a.instrument) == shown.end())
            shown.push_back(a.instrument);
    std::vector<InstrumentArt> arts;
    for (Instrument i : shown) arts.push_back(MakeInstrument(i, bw, bh));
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
    {
        SlotData& h = rig.Slot("head", "head");
        Rig::Add(h, Rig::Ellipse("head", {0, 0}, hs, hs * 0.9f, head));
    }
    if (s.eyePatchColor.a > 0) {
        for (const char* side : {"L", "R"}) {
            float f = side[0] == 'L' ? 1.0f : -1.0f;
            Rig::Add(rig.Slot(std::string("patch") + side, (std::string("eye") + side).c_str()),
                     Rig::Ellipse("patch", {-0.01f * f, -0.02f * hs}, 0.3f * hs, 0.36f * hs, s.eyePatchColor, false, 25 * f));
        }
    }
    if (s.cheeks) {
        for (const char* side : {"L", "R"}) {
            float f = side[0] == 'L' ? -1.0f : 1.0f;
            Rig::Add(rig.Slot(std::string("cheek") + side, "head"),
                     Rig::Ellipse("cheek", {f * hs * 0.32f, -hs * 0.13f}, hs * 0.15f, hs * 0.09f, s.cheekColor, false));
        }
    }
    {
        SlotData& snout = rig.Slot("snout", "snout");
        SlotData& nose = rig.Slot("nose", "snout");
        if (s.snout == Snout::Muzzle) {
            Rig::Add(snout, Rig::Ellipse("muzzle", {0, 0}, hs * 0.42f, hs * 0.3f, Lighter(head, 0.55f)));
            Rig::Add(nose, Rig::Ellipse("nose", {0, hs * 0.07f}, hs * 0.13f, hs * 0.085f, s.eyeColor, false));
        } else if (s.snout == Snout::Beak) {
            Rig::Add(snout, Rig::Poly("beak", {0, 0.04f * hs}, {{-0.12f * hs, 0}, {0.12f * hs, 0}, {0, -0.14f * hs}}, s.accentColor));
        }
    }
    for (const char* side : {"L", "R"}) {
        std::string bone = std::string("eye") + side;
        SlotData& eye = rig.Slot(bone, bone.c_str());
        Rig::Add(eye, Rig::Ellipse("open", {0, 0}, 0.25f * hs, 0.3f * hs, Color::White()));
        eye.attachments.back().outline = s.eyeColor;
        eye.attachments.back().outlineWidth = 0.022f * hs;
        Rig::Add(eye, Rig::Box("closed", {0, -0.02f * hs}, 0.2f * hs, 0.035f * hs, 0.017f * hs, s.eyeColor, false), true);
        Rig::Add(eye, Rig::Poly("happy", {0, -0.03f * hs}, HalfEllipse(0.2f * hs, 0.09f * hs, false), s.eyeColor, false), true);
    }
    for (const char* side : {"L", "R"}) {
        std::string bone = std::string("pupil") + side;
        Rig::Add(rig.Slot(bone, bone.c_str()), Rig::Ellipse("pupil", {0, 0}, 0.15f * hs, 0.19f * hs, s.eyeColor, false));
    }
    for (const char* side : {"L", "R"}) {
        std::string bone = std::string("pupil") + side;
        Rig::Add(rig.Slot(std::string("shine") + side, bone.c_str()),
                 Rig::Ellipse("shine", {0.03f * hs, 0.045f * hs}, 0.06f * hs, 0.06f * hs, Color::White(), false));
    }
    for (const char* side : {"L", "R"}) {
        std::string bone = std::string("brow") + side;
        Rig::Add(rig.Slot(bone, bone.c_str()), Rig::Box("brow", {0, 0}, 0.17f * hs, 0.04f * hs, 0.02f * hs, s.eyeColor, false),
                 true);
    }
    {
        SlotData& m = rig.Slot("mouth", "mouth");
        Color lip = Color::Hex(0x7a2e3a);
        Rig::Add(m, Rig::Poly("smile", {0, 0.01f * hs}, HalfEllipse(0.2f * hs, 0.08f * hs, true), lip));
        Rig::Add(m, Rig::Ellipse("open", {0, -0.01f * hs}, 0.17f * hs, 0.15f * hs, lip), true);
        Rig::Add(m, Rig::Poly("frown", {0, -0.04f * hs}, HalfEllipse(0.16f * hs, 0.06f * hs, false), lip), true);
        Rig::Add(m, Rig::Ellipse("o", {0, -0.01f * hs}, 0.08f * hs, 0.09f * hs, lip), true);
        Rig::Add(m, Rig::Box("chomp", {0, 0}, 0.14f * hs, 0.035f * hs, 0.017f * hs, lip, false), true);
    }
    {
        SlotData& hat0 = rig.Slot("hat0", "hat");
        SlotData& hat1 = rig.Slot("hat1", "hat");
        Color a = s.accentColor;
        switch (s.headwear) {
            case Headwear::None: break;
            case Headwear::Horn: {
                Color gold = Color::Hex(0xffd54a);
                Rig::Add(hat0, Rig::Poly("horn", {0, -0.02f * hs}, Triangle(0.16f * hs, 0.42f * hs), gold));
                Rig::Add(hat1, Rig::Box("stripe", {0, 0.12f * hs}, 0.1f * hs, 0.03f * hs, 0.015f * hs, Color::Hex(0xffa726), false, -15));
                break;
            }
            case Headwear::Bow:
                Rig::Add(hat0, Rig::Poly("bow", {hs * 0.22f, -0.02f * hs},
                                         {{0, 0}, {0.16f * hs, 0.1f * hs}, {0.16f * hs, -0.1f * hs}}, a));
                Rig::Add(hat1, Rig::Poly("bow", {hs * 0.22f, -0.02f * hs},
                                         {{0, 0}, {-0.16f * hs, -0.1f * hs}, {-0.16f * hs, 0.1f * hs}}, a));
                break;
            case Headwear::Hat:
                Rig::Add(hat0, Rig::Box("brim", {0, 0}, 0.6f * hs, 0.08f * hs, 0.04f * hs, a));
                Rig::Add(hat1, Rig::Box("top", {0, 0.2f * hs}, 0.36f * hs, 0.38f * hs, 0.06f * hs, a));
                break;
            case Headwear::Crown:
                Rig::Add(hat0, Rig::Poly("crown", {0, 0},
                                         {{-0.22f * hs, 0}, {0.22f * hs, 0}, {0.22f * hs, 0.2f * hs}, {0.11f * hs, 0.1f * hs},
                                          {0, 0.24f * hs}, {-0.11f * hs, 0.1f * hs}, {-0.22f * hs, 0.2f * hs}},
                                         Color::Hex(0xffd54a)));
                break;
        }
    }
    AddWardrobe(rig, s, WearPlace::Glasses);
    AddWardrobe(rig, s, WearPlace::Hat);
    for (const char* side : {"L", "R"}) {
        std::string arm = std::string("arm") + side;
        Rig::Add(rig.Slot(arm, arm.c_str()), Rig::Box("arm", {0, -armLen * 0.5f}, 0.2f * bw, armLen + 0.08f, 0.1f * bw, limb));
    }
    for (const char* side : {"L", "R"}) {
        std::string hand = std::string("hand") + side;
        Rig::Add(rig.Slot(hand, hand.c_str()), Rig::Ellipse("hand", {0, 0}, 0.24f * bw, 0.24f * bw, limb));
    }
    for (const char* side : {"L", "R"}) {
        std::string hand = std::string("hand") + side;
        SlotData& prop = rig.Slot(std::string("prop") + side, hand.c_str());
        for (size_t i = 0; i < arts.size(); ++i) {
            const auto& props = side[0] == 'L' ? arts[i].leftProp : arts[i].rightProp;
            if (!props.empty()) Rig::Add(prop, props.front(), shown[i] != s.instrument);
        }
    }
}

struct NamedMotion {
    const char* name;
    Motion motion;
    float duration;
    int variant;
    Instrument instrument;
};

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

std::vector<AnimationDesign> CharacterKit::StandardAnimations() {
    return Named({"idle", "happy", "very happy", "not happy", "talk", "dance", "touch", "walk", "resting", "celebration",
                  "playing", "playing1", "playing2"});
}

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

std::vector<AnimationDesign> CharacterKit::Named(const std::vector<std::string>& names) {
    std::vector<AnimationDesign> out;
    for (const std::string& n : names) out.push_back(Named(n));
    return out;
}

std::shared_ptr<SkeletonData> CharacterKit::Build(const CharacterDesign& character) {
    auto d = std::make_shared<SkeletonData>();
    d->name = character.name;
    BuildRig(*d, character);
    for (const AnimationDesign& a : character.animations) {
        if (a.name.empty() || d->FindAnimation(a.name)) continue;
        Animation anim;
        anim.name = a.name;
        anim.duration = std::max(0.1f, a.duration);
        Clip clip(*d, anim, anim.duration, a.intensity);
        WriteMotion(clip, a, character.instrument);
        d->animations.push_back(std::move(anim));
    }
    WriteWardrobe(*d, character);
    d->Finish();
    return d;
}

}  // namespace pb

/*
 * Samples keyframe timelines and blends the result into a skeleton's bones and slots. For each
 * timeline, Animation::Apply picks a weight, finds the surrounding keys, eases between them and
 * mixes the value into what the skeleton already holds. It never resets the skeleton, so the
 * caller sets the starting pose and the order of calls decides what overrides what. Key times must
 * be in ascending order, because the lookups are binary searches.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Skeleton.h"

namespace pb {
namespace {

float Bezier(float p1, float p2, float t) {
    float u = 1 - t;
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}

// The segment fraction of the key at or before `time`, and that key's index (-1 before the first).
template <class K>
int Locate(const std::vector<K>& keys, float time, float& fraction) {
    // The fraction stays 0 before the first key and from the last key on, so the nearest key's
    // value holds there. With linear keys at 0, 1 and 3, time 2 gives index 1 and fraction 0.5.
    fraction = 0;
    if (keys.empty() || time < keys.front().time) return -1;
    auto hi =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const K& k) { return t < k.time; });
    int i = int(hi - keys.begin()) - 1;
    if (hi == keys.end()) return i;
    float span = hi->time - keys[i].time;
    fraction = span > 0 ? keys[i].curve.Apply((time - keys[i].time) / span) : 1;
    return i;
}

float Mix(float from, float to, float alpha) {
    return from + (to - from) * alpha;
}

}  // namespace

float KeyCurve::Apply(float t) const {
    switch (type) {
        case CurveType::Linear:
            return t;
        case CurveType::Stepped:
            return t >= 1 ? 1 : 0;
        case CurveType::Bezier: {
            // Find the curve parameter whose x is t (x is monotonic for control x in [0, 1]).
            float lo = 0, hi = 1, s = t;
            // Bisection: 20 halvings bring s within about a millionth of the parameter whose x is
            // t.
            for (int i = 0; i < 20; ++i) {
                s = (lo + hi) / 2;
                (Bezier(cx1, cx2, s) < t ? lo : hi) = s;
            }
            return Bezier(cy1, cy2, s);
        }
    }
    return t;
}

void Animation::Index() {
    targets_.clear();
    for (auto& t : bones) targets_.push_back(BoneTarget(t.bone, t.property));
    for (auto& t : colors) targets_.push_back(ColorTarget(t.slot));
    for (auto& t : attachments) targets_.push_back(AttachmentTarget(t.slot));
    // Keys() does a binary search on this list, so it must be sorted. Until Index() has run, no
    // target counts as shared.
    std::sort(targets_.begin(), targets_.end());
}

bool Animation::Keys(uint32_t target) const {
    return std::binary_search(targets_.begin(), targets_.end(), target);
}

void Animation::Apply(Skeleton& skeleton, float time, float alpha, const Animation* other,
                      float sharedAlpha) const {
    // Shared targets keep full weight so that a cross-fade doesn't sag towards the setup pose.
    // Fading from 10 to 30 with the incoming weight at 0.25 gives 10 + 20 * 0.25 = 15; had the
    // outgoing pose been weakened to 7.5 first, the result would be about 13.1.
    auto weight = [&](uint32_t target) { return other && other->Keys(target) ? sharedAlpha : alpha; };
    auto& bonesOut = skeleton.bones();
    const auto& setup = skeleton.data().bones;
    for (const BoneTimeline& tl : bones) {
        float w = weight(BoneTarget(tl.bone, tl.property));
        if (w <= 0 || tl.keys.empty() || tl.bone < 0 || size_t(tl.bone) >= bonesOut.size()) continue;
        float f;
        int i = Locate(tl.keys, time, f);
        // Before the first key its value applies unchanged; past the last, a and b are the same
        // key.
        if (i < 0) i = 0, f = 0;
        const BoneKey& a = tl.keys[i];
        const BoneKey& b = tl.keys[std::min<size_t>(i + 1, tl.keys.size() - 1)];
        float x = Mix(a.x, b.x, f), y = Mix(a.y, b.y, f);
        Bone& bone = bonesOut[tl.bone];
        const BoneData& d = setup[tl.bone];
        switch (tl.property) {
            case BoneProperty::Rotate:
                // Angles mix as plain numbers without wrapping, so keys of 0 and 720 pass through
                // 360.
                bone.rotation = Mix(bone.rotation, d.rotation + x, w);
                break;
            case BoneProperty::Translate:
                bone.x = Mix(bone.x, d.x + x, w);
                bone.y = Mix(bone.y, d.y + y, w);
                break;
            case BoneProperty::Scale:
                bone.scaleX = Mix(bone.scaleX, d.scaleX * x, w);
                bone.scaleY = Mix(bone.scaleY, d.scaleY * y, w);
                break;
        }
    }
    auto& slotsOut = skeleton.slots();
    for (const SlotColorTimeline& tl : colors) {
        float w = weight(ColorTarget(tl.slot));
        if (w <= 0 || tl.keys.empty() || tl.slot < 0 || size_t(tl.slot) >= slotsOut.size()) continue;
        float f;
        int i = Locate(tl.keys, time, f);
        if (i < 0) i = 0, f = 0;
        const ColorKey& a = tl.keys[i];
        const ColorKey& b = tl.keys[std::min<size_t>(i + 1, tl.keys.size() - 1)];
        Color c = Color::Lerp(a.color, b.color, f);
        slotsOut[tl.slot].color = Color::Lerp(slotsOut[tl.slot].color, c, w);
    }
    for (const AttachmentTimeline& tl : attachments) {
        float w = weight(AttachmentTarget(tl.slot));
        // An attachment can't be blended, so it is either replaced whole or left alone.
        if (w < 0.5f || tl.keys.empty() || tl.slot < 0 || size_t(tl.slot) >= slotsOut.size()) continue;
        auto hi = std::upper_bound(tl.keys.begin(), tl.keys.end(), time,
                                   [](float t, const AttachmentKey& k) { return t < k.time; });
        const AttachmentKey& k = hi == tl.keys.begin() ? tl.keys.front() : *(hi - 1);
        slotsOut[tl.slot].attachment = k.attachment;
    }
}

}  // namespace pb

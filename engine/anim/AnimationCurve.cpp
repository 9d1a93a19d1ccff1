/*
 * Builds and samples keyframe curves. Evaluate relies on the keys being in time order, which the
 * constructor and AddKey both maintain.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace pb {

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
    // The stable sort keeps keys of equal time in the order given, which makes them a step from
    // the earlier value to the later one.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero; with slope 0 the curve is a step from v0 to v1.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

void AnimationCurve::AddKey(CurveKey key) {
    // Inserts after any keys of the same time, matching the constructor's order.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const CurveKey& k) { return t < k.time; });
    keys_.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // For a time strictly between the end keys, hi has a key before it. At a step inside the curve
    // the later key becomes a, so its value wins.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const CurveKey& k) { return t < k.time; });
    const CurveKey& b = *hi;
    const CurveKey& a = *(hi - 1);
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    float t = (time - a.time) / span;
    // Tangents are slopes per unit of time, hence the factor span. From (0, 0) to (2, 4) with
    // slope 2, time 1 gives 0.5 + 2 - 0.5 = 2, on the straight line.
    float t2 = t * t, t3 = t2 * t;
    // Cubic Hermite basis with tangents scaled to the segment.
    return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * a.outTangent * span +
           (-2 * t3 + 3 * t2) * b.value + (t3 - t2) * b.inTangent * span;
}

}  // namespace pb

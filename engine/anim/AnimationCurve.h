// A curve of keyframes with Hermite tangents, sampled by time. Animator clips and particle
// over-lifetime settings use it. Before the first key and after the last the end values hold.
#pragma once

#include <vector>

namespace pb {

struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at this key
    float outTangent = 0;  // slope leaving it
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<CurveKey> keys);

    static AnimationCurve Constant(float t0, float t1, float value);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);  // flat tangents

    // Keys are kept sorted by time.
    void AddKey(CurveKey key);
    const std::vector<CurveKey>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    float length() const { return keys_.empty() ? 0 : keys_.back().time; }

    float Evaluate(float time) const;  // 0 for a curve without keys

  private:
    std::vector<CurveKey> keys_;
};

}  // namespace pb

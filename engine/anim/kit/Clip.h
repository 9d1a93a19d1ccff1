// Writes one animation's keyframes for a kit skeleton. Keys are given at fractions of the
// clip's duration; bones and slots the character lacks are skipped, so one motion suits every
// figure. Borrows the skeleton and the animation.
#pragma once

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace pb::kit {

class Clip {
  public:
    Clip(SkeletonData& d, Animation& a, float duration, float intensity)
        : d_(d), a_(a), dur_(duration), k_(intensity) {}

    float k() const { return k_; }  // the design's intensity: scales the movement
    float dur() const { return dur_; }

    using Keys = std::vector<std::pair<float, float>>;           // (fraction of the duration, value)
    using Keys2 = std::vector<std::tuple<float, float, float>>;  // (fraction, x, y)

    // Eased keys; a later call for the same bone and property replaces the earlier one.
    void Rot(const char* bone, const Keys& keys);
    void Move(const char* bone, const Keys2& keys) { Put(bone, BoneProperty::Translate, keys); }
    void Scale(const char* bone, const Keys2& keys) { Put(bone, BoneProperty::Scale, keys); }

    // Samples fn(fraction) at `n` even steps over the whole clip (first and last equal for loops).
    void RotWave(const char* bone, int n, const std::function<float(float)>& fn);
    void MoveWave(const char* bone, int n, const std::function<Vec2(float)>& fn);
    void ScaleWave(const char* bone, int n, const std::function<Vec2(float)>& fn);

    // Attachment keys; an empty name hides the slot. Slots the character lacks are skipped.
    void Attach(const std::string& slot, const std::vector<std::pair<float, std::string>>& keys);
    void Tint(const std::string& slot, const std::vector<std::pair<float, Color>>& keys);

  private:
    template <class T>
    static void Replace(std::vector<T>& list, T& tl);
    BoneTimeline& Timeline(const char* bone, BoneProperty p);
    void Put(const char* bone, BoneProperty p, const Keys2& keys);
    void Linear(const char* bone, BoneProperty p);

    SkeletonData& d_;
    Animation& a_;
    float dur_, k_;
};

// A sine over the clip: `cycles` full waves from `phase` (in cycles) at fraction `f`.
float Sin(float f, float cycles = 1, float phase = 0);

}  // namespace pb::kit

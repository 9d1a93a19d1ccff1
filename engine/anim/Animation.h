// A keyframed animation of a skeleton: timelines for bone rotation, translation and scale,
// slot colour and slot attachment. Bone values are offsets from the setup pose (rotation and
// translation are added to it, scale multiplies it), so one animation suits any proportions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace pb {

class Skeleton;

enum class CurveType { Linear, Stepped, Bezier };

// How a key eases towards the next one. Bezier control points are in the unit square, as
// (time, value) fractions of the segment.
struct KeyCurve {
    CurveType type = CurveType::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

    float Apply(float t) const;  // segment fraction 0..1 -> value fraction
};

enum class BoneProperty { Rotate, Translate, Scale };

struct BoneKey {
    float time = 0;
    float x = 0, y = 0;  // rotation uses x only
    KeyCurve curve;
};
struct BoneTimeline {
    int bone = 0;
    BoneProperty property = BoneProperty::Rotate;
    std::vector<BoneKey> keys;
};

struct ColorKey {
    float time = 0;
    Color color;
    KeyCurve curve;
};
struct SlotColorTimeline {
    int slot = 0;
    std::vector<ColorKey> keys;
};

struct AttachmentKey {
    float time = 0;
    int attachment = -1;  // index into the slot's attachments; -1 shows nothing
};
struct AttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;
};

class Animation {
  public:
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<SlotColorTimeline> colors;
    std::vector<AttachmentTimeline> attachments;

    // Blends the pose at `time` into the skeleton by `alpha` (1 = replace). Timelines whose target
    // `other` also keys use `sharedAlpha` instead: a fading-out animation keeps full weight where
    // the incoming one takes over, so the two poses cross-fade exactly. Attachments switch when
    // the weight reaches one half.
    void Apply(Skeleton& skeleton, float time, float alpha, const Animation* other = nullptr,
               float sharedAlpha = 1) const;

    // Recomputes the set of keyed targets; call after editing the timelines.
    void Index();
    bool Keys(uint32_t target) const;

    static uint32_t BoneTarget(int bone, BoneProperty p) { return uint32_t(bone) * 3 + uint32_t(p); }
    static uint32_t ColorTarget(int slot) { return 0x40000000u + uint32_t(slot) * 2; }
    static uint32_t AttachmentTarget(int slot) { return 0x40000000u + uint32_t(slot) * 2 + 1; }

  private:
    std::vector<uint32_t> targets_;  // sorted
};

}  // namespace pb

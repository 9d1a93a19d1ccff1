// The pose of one skeleton instance: a local transform per bone, a colour and attachment per
// slot, and the bone world matrices (skeleton space) computed from them.
#pragma once

#include <memory>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Transform.h"

namespace pb {

struct Bone {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    Affine2D world;  // bone space -> skeleton space
};

struct Slot {
    Color color;
    int attachment = -1;
};

class Skeleton {
  public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }

    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }

    Bone* FindBone(const std::string& name);
    Slot* FindSlot(const std::string& name);

    void SetToSetupPose();
    void UpdateWorldTransform();  // parents first: bones are stored that way

  private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
};

}  // namespace pb

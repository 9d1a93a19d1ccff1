// The shared, read-only description of a skeleton: bones (a tree, parents before children),
// slots in draw order with their shape attachments, and animations. Loaded from JSON
// (SkeletonJson) or built by the character kit; one instance serves every puppet showing it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/ShapeAttachment.h"
#include "engine/core/Color.h"

namespace pb {

struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone; -1 for a root
    float length = 0;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // setup pose, relative to the parent
};

struct SlotData {
    std::string name;
    int bone = 0;
    Color color = Color::White();
    int attachment = -1;  // setup attachment, index into `attachments`; -1 = none
    std::vector<ShapeAttachment> attachments;

    int FindAttachment(const std::string& attachmentName) const;
};

class SkeletonData {
  public:
    std::string name;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;  // draw order: first drawn first
    std::vector<Animation> animations;

    // Absent (null / -1) when unknown.
    const Animation* FindAnimation(const std::string& animationName) const;
    int FindBone(const std::string& boneName) const;
    int FindSlot(const std::string& slotName) const;

    // Tessellates every attachment and indexes every animation; builders call it once at the end.
    void Finish();
};

}  // namespace pb

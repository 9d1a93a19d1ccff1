/*
 * Finds parts of a skeleton by exact name, scanning from the front and returning the first match,
 * and prepares filled-in data for use through Finish.
 */
#include "engine/anim/SkeletonData.h"

#include "engine/anim/ShapeMesher.h"

namespace pb {

int SlotData::FindAttachment(const std::string& attachmentName) const {
    for (size_t i = 0; i < attachments.size(); ++i)
        if (attachments[i].name == attachmentName) return int(i);
    return -1;
}

// The pointer refers into `animations`, so adding to that list can invalidate it.
const Animation* SkeletonData::FindAnimation(const std::string& animationName) const {
    for (const Animation& a : animations)
        if (a.name == animationName) return &a;
    return nullptr;
}

int SkeletonData::FindBone(const std::string& boneName) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return int(i);
    return -1;
}

int SkeletonData::FindSlot(const std::string& slotName) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slotName) return int(i);
    return -1;
}

// Call after the shapes are complete: later edits to their fields do not reach the stored meshes.
void SkeletonData::Finish() {
    for (SlotData& s : slots)
        for (ShapeAttachment& a : s.attachments) ShapeMesher::Build(a);
    for (Animation& a : animations) a.Index();
}

}  // namespace pb

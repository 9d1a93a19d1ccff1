/*
 * Builds up a skeleton's bone and slot lists and makes the shapes that go into the slots. Parents
 * and bones are looked up by name and stored as indices, so a bone must be added before the bones
 * and slots that refer to it.
 */
#include "engine/anim/kit/Rig.h"

#include <utility>

#include "engine/anim/kit/Shapes.h"

namespace pb::kit {

int Rig::Bone(const char* name, const char* parent, float x, float y, float rotation, float length) {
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

SlotData& Rig::Slot(const std::string& name, const char* bone) {
    SlotData s;
    s.name = name;
    s.bone = d_.FindBone(bone);
    d_.slots.push_back(std::move(s));
    return d_.slots.back();
}

ShapeAttachment& Rig::Add(SlotData& slot, ShapeAttachment a, bool hidden) {
    slot.attachments.push_back(std::move(a));
    // Takes the first shape that isn't hidden, even if hidden ones came before it: after one
    // hidden shape, a visible one sets the index to 1. Later shapes leave that choice alone.
    if (!hidden && slot.attachment < 0) slot.attachment = int(slot.attachments.size()) - 1;
    return slot.attachments.back();
}

ShapeAttachment Rig::Ellipse(std::string name, Vec2 at, float w, float h, Color fill, bool outlined,
                             float rotation) {
    ShapeAttachment a;
    a.name = std::move(name);
    a.kind = ShapeKind::Ellipse;
    a.offset = at;
    a.size = {w, h};
    a.rotation = rotation;
    a.fill = fill;
    // Darker returns full alpha, so even a see-through fill gets a solid rim.
    if (outlined) a.outline = Darker(fill), a.outlineWidth = kOutline;
    return a;
}

ShapeAttachment Rig::Box(std::string name, Vec2 at, float w, float h, float radius, Color fill, bool outlined,
                         float rotation) {
    ShapeAttachment a = Ellipse(std::move(name), at, w, h, fill, outlined, rotation);
    a.kind = ShapeKind::RoundedRect;
    a.cornerRadius = radius;
    return a;
}

ShapeAttachment Rig::Poly(std::string name, Vec2 at, std::vector<Vec2> points, Color fill, bool outlined,
                          float rotation) {
    // The points carry the real dimensions, so the size stays at 1 by 1.
    ShapeAttachment a = Ellipse(std::move(name), at, 1, 1, fill, outlined, rotation);
    a.kind = ShapeKind::Polygon;
    a.points = std::move(points);
    return a;
}

}  // namespace pb::kit

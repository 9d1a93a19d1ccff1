// Adds bones and slots to a skeleton under construction, and makes the shapes its parts are
// drawn with. Borrows the SkeletonData, which must outlive it.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace pb::kit {

class Rig {
  public:
    explicit Rig(SkeletonData& d) : d_(d) {}

    // A bone under `parent` (nullptr for the root); returns its index.
    int Bone(const char* name, const char* parent, float x, float y, float rotation = 0, float length = 0);
    // A slot on `bone`, drawn after the slots added before it. The reference stays valid while
    // later slots are added only if the skeleton reserved room for them.
    SlotData& Slot(const std::string& name, const char* bone);

    // Adds a shape to the slot; the first one added is shown in the setup pose unless `hidden`.
    static ShapeAttachment& Add(SlotData& slot, ShapeAttachment a, bool hidden = false);

    // Shapes centred at `at` in the bone's space, with a darker outline unless `outlined` is false.
    static ShapeAttachment Ellipse(std::string name, Vec2 at, float w, float h, Color fill,
                                   bool outlined = true, float rotation = 0);
    static ShapeAttachment Box(std::string name, Vec2 at, float w, float h, float radius, Color fill,
                               bool outlined = true, float rotation = 0);
    static ShapeAttachment Poly(std::string name, Vec2 at, std::vector<Vec2> points, Color fill,
                                bool outlined = true, float rotation = 0);

  private:
    SkeletonData& d_;
};

}  // namespace pb::kit

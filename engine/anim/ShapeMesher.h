// Turns shape attachments into triangles: a fan for the fill, a ring for the outline and a thin
// ring fading to transparent around the edge, so shapes look smooth without multisampling.
#pragma once

#include <vector>

#include "engine/anim/ShapeAttachment.h"

namespace pb {

class ShapeMesher {
  public:
    // Segments follow the size: about one per 0.08 units of outline, within these bounds.
    static constexpr int kMinEllipseSegments = 16, kMaxEllipseSegments = 48;
    static constexpr int kMinCornerSegments = 2, kMaxCornerSegments = 8;
    static constexpr float kSegmentLength = 0.08f;
    static constexpr float kFeather = 0.012f;  // world units, about one pixel at the default camera

    // Fills `shape.mesh` from the other fields.
    static void Build(ShapeAttachment& shape);
    // The closed outline, counter-clockwise, in bone space.
    static std::vector<Vec2> Contour(const ShapeAttachment& shape);
};

}  // namespace pb

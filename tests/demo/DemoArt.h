// Soft, rounded shapes for the engine demo, drawn straight into a DrawList. Every shape is a
// fan of triangles with a thin feathered rim (alpha fading to 0 over about one pixel), so edges
// look smooth at any size without textures.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/DrawList.h"

namespace pb::demo {

// Where shapes go: the space, the sorting order (world items) and the size of one screen pixel
// in the shape's units (1 on the screen, 1 / pixels-per-unit in the world).
struct Brush {
    DrawSpace space = DrawSpace::Screen;
    int sortingOrder = 0;
    float pixel = 1;
};

// A white disc with a soft edge, for sprites (made once, shared).
std::shared_ptr<Texture> SoftDisc();

// A polygon that is star-shaped about its first point's centroid (convex shapes, stars).
void AddShape(DrawList& list, const std::vector<Vec2>& outline, Color color, const Brush& brush = {});
void AddCircle(DrawList& list, Vec2 centre, float radius, Color color, const Brush& brush = {});
void AddRoundedRect(DrawList& list, Rect rect, float radius, Color color, const Brush& brush = {});
// A five-pointed star.
void AddStar(DrawList& list, Vec2 centre, float radius, float turnDegrees, Color color,
             const Brush& brush = {});
// A thick arc from `fromDegrees` to `toDegrees` (counter-clockwise), e.g. a smile.
void AddArc(DrawList& list, Vec2 centre, float radius, float thickness, float fromDegrees, float toDegrees,
            Color color, const Brush& brush = {});
void AddText(DrawList& list, const std::string& text, Rect rect, float fontSize, Color color,
             bool bold = true);

}  // namespace pb::demo

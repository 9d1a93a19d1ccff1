// A shape drawn on a slot: an ellipse, a rounded rectangle or a polygon, filled with one colour
// and ringed by an optional outline. Positions are in the slot's bone space. The triangles are
// made once (ShapeMesher) when the skeleton data is built, so drawing only transforms them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace pb {

enum class ShapeKind { Ellipse, RoundedRect, Polygon };

// Triangles in bone space with a colour per vertex (slot colour is applied when drawing).
struct ShapeMesh {
    std::vector<Vec2> positions;
    std::vector<Color> colors;
    std::vector<uint32_t> indices;
};

struct ShapeAttachment {
    std::string name;
    ShapeKind kind = ShapeKind::Ellipse;
    Vec2 offset;               // centre in bone space
    float rotation = 0;        // degrees, counter-clockwise
    Vec2 size{1, 1};           // width and height (ellipse and rounded rectangle)
    float cornerRadius = 0;    // rounded rectangle
    std::vector<Vec2> points;  // polygon, around `offset`; star-shaped about its centroid
    Color fill = Color::White();
    Color outline = Color::Clear();
    float outlineWidth = 0;  // 0 = none

    ShapeMesh mesh;  // filled in by ShapeMesher::Build
};

}  // namespace pb

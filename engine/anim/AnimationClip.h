// A clip for animator state machines: curves over time for the position, rotation, scale and
// colour of a node and its descendants. `path` names a descendant of the animator's node
// ("Arm/Hand"; empty = the node itself); colours go to the node's ColorTarget component.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace pb {

enum class ClipProperty { PositionX, PositionY, Rotation, ScaleX, ScaleY, ColorR, ColorG, ColorB, ColorA };

struct ClipCurve {
    std::string path;
    ClipProperty property = ClipProperty::PositionX;
    AnimationCurve curve;
};

class AnimationClip {
  public:
    std::string name;
    float length = 1;  // seconds
    bool loop = true;
    std::vector<ClipCurve> curves;

    AnimationClip& Add(std::string path, ClipProperty property, AnimationCurve curve) {
        curves.push_back({std::move(path), property, std::move(curve)});
        return *this;
    }
};

}  // namespace pb

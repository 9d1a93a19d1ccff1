/*
 * Computes the point lists for polygon shapes.
 */
#include "engine/anim/kit/Shapes.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace pb::kit {

std::vector<Vec2> HalfEllipse(float w, float h, bool lower, int n) {
    std::vector<Vec2> p;
    for (int i = 0; i <= n; ++i) {
        // Runs from the right end to the left through n + 1 points; h is the arc's full height,
        // not its radius.
        float t = Mathf::Pi * i / n;
        p.push_back({std::cos(t) * w / 2, (lower ? -1 : 1) * std::sin(t) * h});
    }
    return p;
}

std::vector<Vec2> Egg(float w, float h, int n) {
    std::vector<Vec2> p;
    for (int i = 0; i < n; ++i) {
        float t = 2 * Mathf::Pi * i / n;
        float s = std::sin(t);
        // Width factor is 0.86 at the top and 1.14 at the bottom.
        p.push_back({std::cos(t) * w / 2 * (1 - 0.14f * s), s * h / 2});
    }
    return p;
}

std::vector<Vec2> Triangle(float w, float h) {
    return {{-w / 2, 0}, {w / 2, 0}, {0, h}};
}

}  // namespace pb::kit

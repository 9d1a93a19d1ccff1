// The step the two tap-game spawners share: draw a kind; if it is not complete, place a copy of
// its template at a local point of the area (as the area's child, at depth 0) and wait a
// second; a complete kind makes nothing and takes no time (the spawner only waits a frame once
// every kind is complete, as the field is going then).
#pragma once

#include <functional>
#include <vector>

#include "app/games/tap/ScoreControllerClick.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneNode.h"
#include "engine/ui/RectTransform.h"

namespace TapSpawning {

inline bool KindOpen(const ScoreControllerClick* scores, int k) {
    return !scores || k >= int(scores->objectScores.size()) ||
           scores->objectScores[size_t(k)] < ScoreControllerClick::TargetScore;
}

// `point` gives the local spawn point in the area's rectangle.
inline pb::Routine Run(const std::vector<pb::Handle<pb::SceneNode>>& templates,
                       const pb::Handle<ScoreControllerClick>& collector,
                       const pb::Handle<pb::RectTransform>& area,
                       std::vector<pb::Handle<pb::SceneNode>>& spawned,
                       std::function<pb::Vec2(pb::Rect)> point) {
    while (true) {
        const ScoreControllerClick* scores = collector.Get();
        const int k = pb::Random::Range(0, int(templates.size()));
        const pb::SceneNode* source = k < int(templates.size()) ? templates[size_t(k)].Get() : nullptr;
        pb::RectTransform* rect = area.Get();
        if (source && rect && KindOpen(scores, k)) {
            pb::Vec2 local = point(rect->rect());
            pb::Vec3 world = rect->TransformPoint({local.x, local.y, 0});
            pb::SceneNode* copy = pb::Instantiate(*source, pb::Vec3{world.x, world.y, 0}, 0, rect->node());
            pb::Vec3 p = copy->transform().localPosition();
            copy->transform().SetLocalPosition({p.x, p.y, 0});
            spawned.emplace_back(copy);
            co_await pb::WaitForSeconds(pb::Random::Range(1, 2));
            continue;
        }
        bool anyOpen = false;
        for (int i = 0; i < int(templates.size()); ++i) anyOpen = anyOpen || KindOpen(scores, i);
        if (!anyOpen || !source || !rect) co_await pb::NextFrame();
    }
}

inline void Clear(std::vector<pb::Handle<pb::SceneNode>>& spawned) {
    for (auto& h : spawned)
        if (pb::SceneNode* n = h.Get()) pb::Destroy(n);
    spawned.clear();
}

}  // namespace TapSpawning

// Placing a template object the way the sections do: a copy under `parent` that keeps the
// template's own layout, at depth 0, and the log line the sections write for it.
#pragma once

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Transform.h"

inline pb::SceneNode* PlaceTemplate(const pb::SceneNode& source, pb::SceneNode* parent) {
    pb::SceneNode* copy = pb::Instantiate(source, parent, false);
    pb::Vec3 p = copy->transform().localPosition();
    copy->transform().SetLocalPosition({p.x, p.y, 0});
    return copy;
}

inline void LogSpawned(const std::string& templateName) {
    pb::Log::Info("Spawned template: " + templateName + " at position (0.00, 0.00, 0.00)");
}

/*
 * Lists a scene's roots as a fresh vector of non-owning pointers, so changing the root list leaves
 * it intact.
 */
#include "engine/core/Scene.h"

#include "engine/core/SceneNode.h"

namespace pb {

Scene::Scene(std::string name) : name_(std::move(name)) {}
Scene::~Scene() = default;

std::vector<SceneNode*> Scene::roots() const {
    std::vector<SceneNode*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

}  // namespace pb

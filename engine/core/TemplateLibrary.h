// Keeps the engine's templates: detached, dormant node trees built once by content builders and
// copied with Instantiate. Components refer to them with Handle<SceneNode>; they live as long as
// the engine.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pb {

class SceneNode;

struct TemplateLibrary {
    // The template named `name`, built by `build` the first time it is asked for.
    static SceneNode* GetOrBuild(const std::string& name,
                                 const std::function<std::unique_ptr<SceneNode>()>& build);
    static SceneNode* Get(const std::string& name);  // null when none is kept under that name
    // Keeps `root` under its own name (replacing an earlier one) and returns it.
    static SceneNode* Add(std::unique_ptr<SceneNode> root);
    // Every template kept so far, by name.
    static std::vector<SceneNode*> All();
};

}  // namespace pb

/*
 * Stores templates in a map owned by the current engine and hands out raw pointers that the map
 * keeps owning. GetOrBuild looks up first and builds only on a miss.
 */
#include "engine/core/TemplateLibrary.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/SceneNode.h"

namespace pb {
namespace {
struct Library {
    std::map<std::string, std::unique_ptr<SceneNode>> templates;
};
Library& L() {
    return Engine::Current().Service<Library>();
}
}  // namespace

SceneNode* TemplateLibrary::Get(const std::string& name) {
    auto& t = L().templates;
    auto it = t.find(name);
    return it == t.end() ? nullptr : it->second.get();
}

std::vector<SceneNode*> TemplateLibrary::All() {
    std::vector<SceneNode*> all;
    for (auto& [name, root] : L().templates) all.push_back(root.get());
    return all;
}

SceneNode* TemplateLibrary::Add(std::unique_ptr<SceneNode> root) {
    if (!root) return nullptr;
    SceneNode* raw = root.get();
    // Replacing an entry destroys the earlier tree, so raw pointers to it become invalid.
    L().templates[raw->name()] = std::move(root);
    return raw;
}

SceneNode* TemplateLibrary::GetOrBuild(const std::string& name,
                                       const std::function<std::unique_ptr<SceneNode>()>& build) {
    if (SceneNode* t = Get(name)) return t;
    auto root = build();
    if (!root) return nullptr;
    // Add files the tree under its own name; without this rename the next lookup could miss and
    // build again.
    root->SetName(name);
    return Add(std::move(root));
}

}  // namespace pb

// Delivering one event to the handlers of a node, or of the nearest node up the tree that has
// one. Handlers are looked up afresh each time and may destroy or disable anything.
#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"
#include "engine/ui/ComponentCast.h"

namespace pb {

struct ExecuteEvents {
    template <class H>
    static bool CanHandle(const SceneNode* node) {
        if (!node || !node->activeInHierarchy()) return false;
        for (auto& c : node->components())
            if (ComponentCast<H>(c.get()) && c->isActiveAndEnabled()) return true;
        return false;
    }

    // Calls fn(handler) for every enabled H on the node; true when there was one.
    template <class H, class F>
    static bool Execute(SceneNode* node, F&& fn) {
        if (!CanHandle<H>(node)) return false;
        std::vector<Handle<Component>> targets;
        for (auto& c : node->components())
            if (ComponentCast<H>(c.get()) && c->isActiveAndEnabled()) targets.emplace_back(c.get());
        for (auto& t : targets)
            if (Component* c = t.Get(); c && c->isActiveAndEnabled()) fn(*ComponentCast<H>(c));
        return true;
    }

    // The nearest node from `node` upwards with an H, or null.
    template <class H>
    static SceneNode* GetEventHandler(SceneNode* node) {
        for (SceneNode* n = node; n; n = n->parent())
            if (CanHandle<H>(n)) return n;
        return nullptr;
    }

    // Executes on the nearest node with an H; returns that node, or null.
    template <class H, class F>
    static SceneNode* ExecuteHierarchy(SceneNode* node, F&& fn) {
        SceneNode* target = GetEventHandler<H>(node);
        if (target) Execute<H>(target, fn);
        return target;
    }
};

}  // namespace pb

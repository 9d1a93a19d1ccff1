/*
 * Adds one render-phase handler per engine, which walks the active scene and then the persistent
 * one. Matrices multiply on the way down, and a node's own drawables draw before its children's.
 */
#include "engine/core/WorldDrawSystem.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/core/Drawable.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneNode.h"

namespace pb {
namespace {

enum class Kind { Other, Drawable, Subtree };

// Worked out once per concrete type: the walk asks of every component on every frame.
Kind KindOf(const Component* c) {
    // Keyed by type, so the first instance's drawsInWorld() answers for all later ones and must
    // not depend on instance state. There is no lock: call from one thread.
    static std::unordered_map<const std::type_info*, Kind> kinds;
    const std::type_info* type = &typeid(*c);
    auto it = kinds.find(type);
    if (it != kinds.end()) return it->second;
    Kind k = dynamic_cast<const SubtreeDrawer*>(c) ? Kind::Subtree
             : dynamic_cast<const Drawable*>(c) && dynamic_cast<const Drawable*>(c)->drawsInWorld()
                 ? Kind::Drawable
                 : Kind::Other;
    kinds.emplace(type, k);
    return k;
}

}  // namespace

void WorldDrawSystem::Install(Engine& engine) {
    WorldDrawSystem& w = engine.Service<WorldDrawSystem>();
    // A second handler would draw everything twice a frame.
    if (w.installed_) return;
    w.installed_ = true;
    engine.AddPhaseHandler(Phase::Render, [&w, &engine] {
        DrawList& list = engine.Service<DrawList>();
        for (Scene* scene : {&engine.scenes().activeScene(), &engine.scenes().persistentScene()})
            for (int i = 0; i < scene->rootCount(); ++i) w.Walk(scene->root(i), Affine2D{}, list);
    });
}

void WorldDrawSystem::Walk(SceneNode* n, const Affine2D& parentWorld, DrawList& list) const {
    if (!n->activeInHierarchy()) return;
    // Checked before anything draws: a subtree drawer, even a disabled one, also keeps its own
    // node's drawables out of this walk, whatever the component order.
    for (auto& c : n->components())
        if (KindOf(c.get()) == Kind::Subtree) return;
    Affine2D world = parentWorld * n->transform().localMatrix();
    for (auto& c : n->components())
        if (KindOf(c.get()) == Kind::Drawable && c->enabled()) {
            DrawContext ctx{list, world};
            dynamic_cast<const Drawable*>(c.get())->Draw(ctx);
        }
    for (int i = 0; i < n->childCount(); ++i) Walk(n->GetChild(i), world, list);
}

}  // namespace pb

/*
 * Builds, moves, searches, copies and destroys the nodes of the scene tree, and drives their
 * components' callbacks. Ownership sits in the parent's child list or the scene's root list, and
 * DetachSelf is the step that takes a node out of either for moving or destruction. Changes of
 * flag, parent or scene end in RefreshActive, which compares the wanted state with the stored one
 * and passes a change down through ActivateComponents or DeactivateComponents to SetLive.
 * Callbacks may destroy or move nodes midway, so the loops that wake and disable components work
 * on snapshots of handles.
 */
#include "engine/core/SceneNode.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace pb {

SceneNode::SceneNode(std::string name) : name_(std::move(name)), transform_(std::make_unique<Transform>()) {
    transform_->node_ = this;
}

SceneNode::~SceneNode() {
    // Normally DestroyImmediate has already unhooked everything; this guards trees that are
    // simply dropped (templates, engine shut-down).
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    // Only this node's own components are handled, because each child runs its own destructor when
    // children_ is released. No OnDisable or OnDestroy is raised here.
    for (auto& c : components_) {
        if (c->live_) engine->Unregister(c.get());
        engine->routines().StopAll(c.get());
    }
}

SceneNode* SceneNode::Create(std::string name, SceneNode* parent) {
    std::unique_ptr<SceneNode> node(new SceneNode(std::move(name)));
    SceneNode* raw = node.get();
    if (parent) {
        parent->children_.push_back(std::move(node));
        raw->parent_ = parent;
    } else {
        Scene& scene = Engine::Current().scenes().activeScene();
        scene.roots_.push_back(std::move(node));
        raw->scene_ = &scene;
    }
    // There are no components yet, so this only settles the flag. Under an inactive parent, or in
    // a scene whose builder is still running, the node stays inactive.
    raw->RefreshActive();
    return raw;
}

std::unique_ptr<SceneNode> SceneNode::CreateDetached(std::string name) {
    return std::unique_ptr<SceneNode>(new SceneNode(std::move(name)));
}

std::string SceneNode::path() const {
    std::string p = name_;
    for (const SceneNode* n = parent_; n; n = n->parent_) p = n->name_ + "/" + p;
    return p;
}

SceneNode* SceneNode::root() {
    SceneNode* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

// Only roots carry scene_, so the answer comes from the top of the tree and no descendant needs
// updating when a root changes scene.
Scene* SceneNode::scene() const {
    const SceneNode* n = this;
    while (n->parent_) n = n->parent_;
    return n->scene_;
}

bool SceneNode::InLiveScene() const {
    return scene() != nullptr;
}

// Under an inactive parent this only records the wish: RefreshActive still computes false, and the
// node wakes when the parent does.
void SceneNode::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    RefreshActive();
}

// A node's state depends on its own flag and its parent's state alone, so when nothing changes
// here the subtree can't change either and the walk stops. The new state is stored before the
// callbacks run, so that they and the children read the current value.
void SceneNode::RefreshActive() {
    bool want = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr && scene_->awake());
    if (want == activeInHierarchy_ || destroying_) return;
    activeInHierarchy_ = want;
    Handle<SceneNode> self(this);
    if (want)
        ActivateComponents();
    else
        DeactivateComponents();
    if (!self) return;
    std::vector<Handle<SceneNode>> kids(children_.begin(), children_.end());
    // A callback may have destroyed a child or moved it elsewhere. A moved child was already
    // refreshed by SetParent.
    for (auto& k : kids)
        if (k && k->parent_ == this) k->RefreshActive();
}

void SceneNode::MarkActive(std::vector<Handle<SceneNode>>& woke) {
    bool want = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr && scene_->awake());
    // Stopping at nodes that are already active keeps surviving nodes from earlier loads out of
    // the list, so they aren't woken a second time.
    if (!want || activeInHierarchy_) return;
    activeInHierarchy_ = true;
    woke.emplace_back(this);
    for (auto& c : children_) c->MarkActive(woke);
}

void SceneNode::ActivateComponents() {
    Handle<SceneNode> self(this);
    // Components added by an Awake are not in this snapshot. They don't need to be: the node
    // already counts as active, so AddComponent wakes them itself.
    std::vector<Handle<Component>> comps(components_.begin(), components_.end());
    for (auto& h : comps) {
        if (!self || !activeInHierarchy_) return;
        Component* c = h.Get();
        if (!c || c->destroying_) continue;
        if (!c->awoken_) {
            // Set before the call, so that switching the node off and on inside Awake doesn't run
            // Awake twice.
            c->awoken_ = true;
            c->Awake();
        }
        // Awake may have destroyed the component or node, disabled the component or deactivated
        // the node. Each component gets its OnEnable before the next one's Awake.
        if (h && self && activeInHierarchy_ && h->enabled_) SetLive(h.Get(), true);
    }
}

void SceneNode::DeactivateComponents() {
    Handle<SceneNode> self(this);
    std::vector<Handle<Component>> comps(components_.begin(), components_.end());
    Engine& engine = Engine::Current();
    for (auto& h : comps) {
        if (!h) continue;
        SetLive(h.Get(), false);
        // Stopping comes after OnDisable so that routines started there end too. It also covers
        // components that were not live.
        if (h) engine.routines().StopAll(h.Get());
    }
}

// Keeps live_, the engine's registration and the OnEnable/OnDisable pair in step. The flag changes
// before the callback, so a nested call for the same state returns at once and the callbacks stay
// paired.
void SceneNode::SetLive(Component* c, bool live) {
    if (c->live_ == live) return;
    Engine& engine = Engine::Current();
    c->live_ = live;
    if (live) {
        engine.Register(c);
        c->OnEnable();
    } else {
        engine.Unregister(c);
        c->OnDisable();
    }
}

Component* SceneNode::AddComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->node_ = this;
    components_.push_back(std::move(c));
    if (activeInHierarchy_) {
        Handle<Component> h(raw);
        raw->awoken_ = true;
        raw->Awake();
        // The handle must be tested first: if Awake destroyed the component or its whole node,
        // neither raw nor this may be read. Returning through the handle covers OnEnable doing the
        // same.
        if (h && raw->enabled_ && activeInHierarchy_) SetLive(raw, true);
        return h.Get();
    }
    return raw;
}

void SceneNode::CollectComponents(std::vector<Component*>& out, bool includeInactive) const {
    // Detached trees are inactive throughout, so the filter applies only to trees in a scene.
    // Otherwise a search in a template would find nothing.
    if (!includeInactive && !activeInHierarchy_ && scene()) return;
    for (auto& c : components_) out.push_back(c.get());
    for (auto& ch : children_) ch->CollectComponents(out, includeInactive);
}

std::vector<SceneNode*> SceneNode::children() const {
    std::vector<SceneNode*> out;
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

// Matches one path part per level among direct children. For "A/B" the first pass finds "A" and
// sets start to 2, and the second finds no slash, matches "B" and stops. The first child of a
// matching name is taken without backtracking, so a second "A" is not tried if the first has no
// "B".
SceneNode* SceneNode::FindChild(const std::string& pathBelow) const {
    const SceneNode* n = this;
    size_t start = 0;
    while (n && start <= pathBelow.size()) {
        size_t slash = pathBelow.find('/', start);
        std::string part =
            pathBelow.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const SceneNode* next = nullptr;
        for (auto& c : n->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        n = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<SceneNode*>(n == this ? nullptr : n);
}

// A node counts as a child of itself, which lets SetParent refuse both itself and its descendants
// with one test.
bool SceneNode::IsChildOf(const SceneNode* ancestor) const {
    for (const SceneNode* n = this; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

// Hands the node's ownership to the caller, so dropping the result destroys the node with its
// subtree. Null comes back for a detached root, whose owner is outside the tree. Active state is
// left alone; SetParent refreshes it afterwards.
std::unique_ptr<SceneNode> SceneNode::DetachSelf() {
    auto take = [this](std::vector<std::unique_ptr<SceneNode>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
        std::unique_ptr<SceneNode> owned;
        if (it != list.end()) {
            owned = std::move(*it);
            list.erase(it);
        }
        return owned;
    };
    std::unique_ptr<SceneNode> owned;
    if (parent_)
        owned = take(parent_->children_);
    else if (scene_)
        owned = take(scene_->roots_);
    parent_ = nullptr;
    scene_ = nullptr;
    return owned;
}

void SceneNode::SetParent(SceneNode* newParent, bool worldPositionStays) {
    // A null parent counts as no change only for a scene root. A detached root passes on to the
    // error below.
    if (newParent == parent_ && (newParent || scene_)) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("SetParent: '" + name_ + "' can't become a child of its own descendant");
        return;
    }
    if (!parent_ && !scene_) {
        Log::Error("SetParent: '" + name_ + "' is a detached root; copy it with Instantiate instead");
        return;
    }
    // The scene and world values must be read while the old parent is still linked, since both are
    // derived through it.
    Scene* oldScene = scene();
    Vec3 worldPos = transform_->position();
    float worldRot = transform_->rotation();
    Vec3 worldScale = transform_->lossyScale();

    std::unique_ptr<SceneNode> owned = DetachSelf();
    if (newParent) {
        newParent->children_.push_back(std::move(owned));
        parent_ = newParent;
    } else {
        // A node made a root stays in its own scene, so one that survives loads keeps doing so.
        // Only a node taken out of a detached tree goes to the active scene.
        Scene* target = oldScene ? oldScene : &Engine::Current().scenes().activeScene();
        target->roots_.push_back(std::move(owned));
        scene_ = target;
    }
    if (worldPositionStays) {
        Vec3 parentScale =
            parent_ && !transform_->isWorldRoot() ? parent_->transform_->lossyScale() : Vec3::One();
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
        // Solves for the local scale that gives the old world scale: world 2 under a parent of
        // scale 4 becomes local 0.5. On an axis where the parent's scale is 0, the world value is
        // used as it is.
        transform_->localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                                   safeDiv(worldScale.z, parentScale.z)};
        transform_->SetRotation(worldRot);
        transform_->SetPosition(worldPos);
    }
    transform_->OnTransformChanged();
    // Comes last so that components woken by the move see the final transform.
    RefreshActive();
}

int SceneNode::GetSiblingIndex() const {
    const auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return static_cast<int>(i);
    return 0;
}

void SceneNode::SetSiblingIndex(int index) {
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list || list->empty()) return;
    int from = GetSiblingIndex();
    // The index is the position after the move, which is why removal comes before insertion. In A,
    // B, C, D, moving A to 2 first leaves B, C, D and then gives B, C, A, D.
    int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == to) return;
    auto owned = std::move((*list)[from]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + to, std::move(owned));
}

void SceneNode::SetAsLastSibling() {
    // Relies on the clamp in SetSiblingIndex, which turns any too large index into the last
    // position.
    SetSiblingIndex(1 << 30);
}

std::vector<SceneNode*> SceneNode::LiveRoots() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return {};
    std::vector<SceneNode*> out = engine->scenes().activeScene().roots();
    for (SceneNode* r : engine->scenes().persistentScene().roots()) out.push_back(r);
    return out;
}

static SceneNode* FindActive(SceneNode* n, const std::function<bool(SceneNode*)>& match) {
    // Nothing below an inactive node can be active, so the whole branch is skipped.
    if (!n->activeInHierarchy()) return nullptr;
    if (match(n)) return n;
    for (SceneNode* c : n->children())
        if (SceneNode* f = FindActive(c, match)) return f;
    return nullptr;
}

SceneNode* SceneNode::Find(const std::string& name) {
    for (SceneNode* r : LiveRoots())
        if (SceneNode* f = FindActive(r, [&](SceneNode* n) { return n->name_ == name; })) return f;
    return nullptr;
}

SceneNode* SceneNode::FindWithTag(const std::string& tag) {
    for (SceneNode* r : LiveRoots())
        if (SceneNode* f = FindActive(r, [&](SceneNode* n) { return n->tag_ == tag; })) return f;
    return nullptr;
}

std::vector<SceneNode*> SceneNode::FindAllWithTag(const std::string& tag) {
    std::vector<SceneNode*> out;
    for (SceneNode* r : LiveRoots())
        FindActive(r, [&](SceneNode* n) {
            if (n->tag_ == tag) out.push_back(n);
            // Reporting no match keeps FindActive walking, so every active node is visited.
            return false;
        });
    return out;
}

// ---- destruction ----

void Destroy(SceneNode* node, float delay) {
    if (!node) return;
    Engine::Current().QueueDestroy(node, delay);
}

void Destroy(Component* component, float delay) {
    if (!component) return;
    Engine::Current().QueueDestroy(component, delay);
}

void DestroyImmediate(SceneNode* node) {
    if (!node || node->destroying_) return;
    Engine* engine = Engine::CurrentOrNull();
    // Marking the whole tree first makes RefreshActive and nested DestroyImmediate calls on its
    // nodes do nothing while the callbacks below run.
    node->Walk([](SceneNode* n) { n->destroying_ = true; });
    if (engine) {
        // Everything is disabled first, then destroyed, so OnDestroy sees a quiet tree.
        node->Walk([](SceneNode* n) {
            // Indexing rather than iterators, because OnDisable may add components and reallocate
            // the list.
            for (size_t i = 0; i < n->components_.size(); ++i) n->SetLive(n->components_[i].get(), false);
        });
        node->Walk([engine](SceneNode* n) {
            for (size_t i = 0; i < n->components_.size(); ++i) {
                Component* c = n->components_[i].get();
                c->destroying_ = true;
                engine->routines().StopAll(c);
                // A component that was never woken gets no OnDestroy, so dormant nodes go without
                // callbacks.
                if (c->awoken_) c->OnDestroy();
            }
        });
    }
    node->activeInHierarchy_ = false;
    // The node is unlinked before it is freed, so its destructor runs when no parent or scene
    // lists it any more.
    std::unique_ptr<SceneNode> owned = node->DetachSelf();
    owned.reset();
}

void DestroyImmediate(Component* c) {
    if (!c || c->destroying_) return;
    SceneNode* node = c->node_;
    c->destroying_ = true;
    if (node) node->SetLive(c, false);
    if (Engine* engine = Engine::CurrentOrNull()) engine->routines().StopAll(c);
    if (c->awoken_) c->OnDestroy();
    if (!node) return;
    auto& list = node->components_;
    // Looked up only now, since the callbacks may have changed the list. The erase frees the
    // component, so c is dangling afterwards.
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void DontDestroyOnLoad(SceneNode* node) {
    if (!node) return;
    SceneNode* r = node->root();
    Scene& persistent = Engine::Current().scenes().persistentScene();
    // Detached trees have no scene to leave, and a root that already persists needs no move.
    // Otherwise the entire tree moves, not just the given node's branch.
    if (!r->scene_ || r->scene_ == &persistent) return;
    auto& roots = r->scene_->roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [r](auto& p) { return p.get() == r; });
    std::unique_ptr<SceneNode> owned = std::move(*it);
    roots.erase(it);
    persistent.roots_.push_back(std::move(owned));
    r->scene_ = &persistent;
}

// ---- copies ----

std::unique_ptr<SceneNode> SceneNode::DeepCopy(const SceneNode& src, CloneScope& scope) {
    std::unique_ptr<SceneNode> n(new SceneNode(src.name_));
    n->tag_ = src.tag_;
    n->activeSelf_ = src.activeSelf_;
    n->transform_ = src.transform_->Clone();
    n->transform_->node_ = n.get();
    // Each original is paired with its copy, for nodes here and components below, so that Remap
    // can translate references later.
    scope.Map(&src, n.get());
    for (auto& c : src.components_) {
        std::unique_ptr<Component> copy = c->CloneComponent();
        copy->node_ = n.get();
        scope.Map(c.get(), copy.get());
        n->components_.push_back(std::move(copy));
    }
    for (auto& child : src.children_) {
        std::unique_ptr<SceneNode> copy = DeepCopy(*child, scope);
        copy->parent_ = n.get();
        n->children_.push_back(std::move(copy));
    }
    return n;
}

std::unique_ptr<SceneNode> CloneDetached(const SceneNode& source) {
    CloneScope scope;
    auto copy = SceneNode::DeepCopy(source, scope);
    // Must wait until the whole tree is copied, because an early component may refer to a node
    // copied after it.
    scope.Remap();
    return copy;
}

SceneNode* SceneNode::PlaceCopy(const SceneNode& source, SceneNode* parent) {
    std::unique_ptr<SceneNode> copy = CloneDetached(source);
    copy->name_ = source.name_ + "(Clone)";
    SceneNode* raw = copy.get();
    // The copy joins the scene dormant, is moved into place, then wakes up there.
    bool active = copy->activeSelf_;
    // With the flag off, the refresh inside SetParent can't wake the copy. The flag is restored
    // below without a refresh, so callers must set the position and then call RefreshActive
    // themselves.
    copy->activeSelf_ = false;
    Scene& scene = Engine::Current().scenes().activeScene();
    copy->scene_ = &scene;
    // The copy becomes a scene root even when a parent is given, because SetParent refuses
    // detached roots.
    scene.roots_.push_back(std::move(copy));
    if (parent) raw->SetParent(parent, false);
    raw->activeSelf_ = active;
    return raw;
}

SceneNode* Instantiate(const SceneNode& source, SceneNode* parent, bool worldPositionStays) {
    SceneNode* copy = SceneNode::PlaceCopy(source, parent);
    // Without this the copy keeps the source's local values, now relative to the new parent.
    if (worldPositionStays) {
        copy->transform().SetRotation(source.transform().rotation());
        copy->transform().SetPosition(source.transform().position());
    }
    copy->RefreshActive();
    return copy;
}

SceneNode* Instantiate(const SceneNode& source, Vec3 position, float rotation, SceneNode* parent) {
    SceneNode* copy = SceneNode::PlaceCopy(source, parent);
    // Rotation and position are world values, whatever the parent. They are set before the refresh
    // so that Awake already sees them.
    copy->transform().SetRotation(rotation);
    copy->transform().SetPosition(position);
    copy->RefreshActive();
    return copy;
}

}  // namespace pb

// SceneNode: an object of the scene tree. It has a name, a tag, an active flag (active in
// hierarchy when it and all its parents are active and it lives in a loaded scene), a
// transform, components and ordered children (sibling index = draw order in the UI).
//
// Nodes are owned by their parent, or by their scene when they are roots. A node made with
// CreateDetached is owned by the caller and is dormant: templates are such trees. Finding by
// name and tag sees active nodes only.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace pb {

class Scene;

class SceneNode : public Object {
  public:
    ~SceneNode() override;
    SceneNode(const SceneNode&) = delete;
    SceneNode& operator=(const SceneNode&) = delete;

    // A new active node under `parent`, or a root of the active scene.
    static SceneNode* Create(std::string name, SceneNode* parent = nullptr);
    // A dormant tree owned by the caller (a template).
    static std::unique_ptr<SceneNode> CreateDetached(std::string name);

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    std::string path() const;  // names from the root, joined by "/"

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);
    Scene* scene() const;  // null for detached trees

    Transform& transform() const { return *transform_; }
    // Replaces the plain transform with another kind (the UI's rectangle transform), keeping
    // the local values. Returns the existing one when it already is a T.
    template <class T>
    T& UseTransform();

    SceneNode* parent() const { return parent_; }
    SceneNode* root();
    void SetParent(SceneNode* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    SceneNode* GetChild(int i) const { return children_.at(i).get(); }
    std::vector<SceneNode*> children() const;
    SceneNode* FindChild(const std::string& pathBelow) const;  // "A/B", active or not
    bool IsChildOf(const SceneNode* ancestor) const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    template <class T, class... A>
    T* AddComponent(A&&... args);
    Component* AddComponent(std::unique_ptr<Component> c);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Searches of all loaded scenes (active nodes only, unless asked).
    static SceneNode* Find(const std::string& name);
    static SceneNode* FindWithTag(const std::string& tag);
    static std::vector<SceneNode*> FindAllWithTag(const std::string& tag);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // Roots of the active scene, then of the nodes that survive scene loads.
    static std::vector<SceneNode*> LiveRoots();

    // Visits this node and its descendants in hierarchy order.
    template <class F>
    void Walk(F&& f);

  private:
    friend class Engine;
    friend class Component;
    friend class SceneManager;
    friend class Scene;
    explicit SceneNode(std::string name);

    void RefreshActive();
    // Sets active-in-hierarchy through the tree without waking components, listing the nodes
    // that became active (a loaded scene is marked whole first, then woken).
    void MarkActive(std::vector<Handle<SceneNode>>& woke);
    void ActivateComponents();
    void DeactivateComponents();
    void SetLive(Component* c, bool live);
    static std::unique_ptr<SceneNode> DeepCopy(const SceneNode& src, CloneScope& scope);
    static SceneNode* PlaceCopy(const SceneNode& source, SceneNode* parent);
    friend void DestroyImmediate(SceneNode*);
    friend void DestroyImmediate(Component*);
    friend void DontDestroyOnLoad(SceneNode*);
    friend std::unique_ptr<SceneNode> CloneDetached(const SceneNode&);
    friend SceneNode* Instantiate(const SceneNode&, SceneNode*, bool);
    friend SceneNode* Instantiate(const SceneNode&, Vec3, float, SceneNode*);
    std::unique_ptr<SceneNode> DetachSelf();
    bool InLiveScene() const;
    void CollectComponents(std::vector<Component*>& out, bool includeInactive) const;

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool destroyQueued_ = false;
    SceneNode* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneNode>> children_;
};

// Destruction and copies. Destroy marks for destruction at the end of the frame (the object
// stays usable until then); a delay waits that many game seconds first. DestroyImmediate is for
// the engine and builders, never from inside the object's own callbacks.
void Destroy(SceneNode* node, float delay = 0);
void Destroy(Component* component, float delay = 0);
void DestroyImmediate(SceneNode* node);
void DestroyImmediate(Component* component);
// Marks a root (or the root of a node) to survive scene loads.
void DontDestroyOnLoad(SceneNode* node);

// The deep copy: "create from a template" and "copy a live node" are this one operation. The
// copy is named source name + "(Clone)", references inside the copied tree point at the copies,
// references outside stay; builder event bindings come along, run-time listeners don't.
SceneNode* Instantiate(const SceneNode& source, SceneNode* parent = nullptr, bool worldPositionStays = false);
SceneNode* Instantiate(const SceneNode& source, Vec3 position, float rotation, SceneNode* parent = nullptr);
// A detached (dormant) deep copy, e.g. to make a template from a built node.
std::unique_ptr<SceneNode> CloneDetached(const SceneNode& source);

// ---- inline definitions ----

template <class T>
T& SceneNode::UseTransform() {
    if (auto* t = dynamic_cast<T*>(transform_.get())) return *t;
    auto t = std::make_unique<T>();
    t->node_ = this;
    t->localPosition_ = transform_->localPosition_;
    t->localRotation_ = transform_->localRotation_;
    t->localScale_ = transform_->localScale_;
    T& ref = *t;
    transform_ = std::move(t);
    ref.OnTransformChanged();
    return ref;
}

template <class T, class... A>
T* SceneNode::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<A>(args)...)));
}

template <class T>
T* SceneNode::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneNode::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* SceneNode::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && scene()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
        if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneNode::GetComponentsInChildren(bool includeInactive) const {
    std::vector<Component*> all;
    CollectComponents(all, includeInactive);
    std::vector<T*> out;
    for (Component* c : all)
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

template <class T>
T* SceneNode::GetComponentInParent(bool includeInactive) const {
    for (const SceneNode* n = this; n; n = n->parent_)
        if (includeInactive || n->activeInHierarchy_ || !n->scene())
            if (T* t = n->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* SceneNode::FindObjectOfType(bool includeInactive) {
    for (SceneNode* r : LiveRoots())
        if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneNode::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (SceneNode* r : LiveRoots())
        for (T* t : r->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class F>
void SceneNode::Walk(F&& f) {
    f(this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->Walk(f);
}

template <class T>
T* Component::GetComponent() const {
    return node_ ? node_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return node_ ? node_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return node_ ? node_->GetComponentInParent<T>(includeInactive) : nullptr;
}

}  // namespace pb

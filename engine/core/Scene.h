// A loaded scene: its name and its root nodes, in order.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pb {

class SceneNode;

class Scene {
  public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    std::vector<SceneNode*> roots() const;
    int rootCount() const { return static_cast<int>(roots_.size()); }
    SceneNode* root(int i) const { return roots_[size_t(i)].get(); }
    // False while its builder runs: its nodes wake together once the whole scene is laid out,
    // so builders can set a component's fields before its Awake.
    bool awake() const { return awake_; }

  private:
    friend class SceneNode;
    friend class SceneManager;
    friend void DontDestroyOnLoad(SceneNode*);
    std::string name_;
    bool awake_ = true;
    std::vector<std::unique_ptr<SceneNode>> roots_;
};

}  // namespace pb

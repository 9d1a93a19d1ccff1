// Scenes by name. A scene is registered with its builder, a function that lays out its nodes.
// LoadSceneAsync finishes at the start of a later frame: every node of the old scene is
// destroyed except those marked to survive scene loads, the builder runs, then the new scene's
// nodes wake (Awake, OnEnable) in hierarchy order, the operation reads done and sceneLoaded is
// raised. Builders may therefore set component fields after AddComponent, as a scene file would.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace pb {

struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
    std::string sceneName;
    Event<> completed;
};

class SceneManager {
  public:
    using Builder = std::function<void()>;

    SceneManager();
    ~SceneManager();

    void Register(const std::string& name, Builder builder);
    bool Has(const std::string& name) const;
    std::vector<std::string> names() const;

    // Null (and an error in the log) for an unknown name; nothing changes then.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Loads now (start-up and tests). Returns false for an unknown name.
    bool LoadSceneNow(const std::string& name);

    const std::string& activeSceneName() const { return active_->name(); }
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    bool loading() const { return !pending_.empty(); }
    // Loads finished since the start (frame statistics tell load frames apart by it).
    uint64_t loadsDone() const { return loadsDone_; }

    Event<const std::string&> sceneLoaded;

    // Called by the engine at the start of each frame.
    void FinishPendingLoads();
    // Destroys every node of every scene (engine shut-down).
    void DestroyAll();

  private:
    void DoLoad(const std::string& name);

    std::map<std::string, Builder> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::deque<std::shared_ptr<AsyncOperation>> pending_;
    uint64_t loadsDone_ = 0;
};

}  // namespace pb

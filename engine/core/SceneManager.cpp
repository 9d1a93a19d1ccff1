/*
 * Holds the named scene builders and swaps scenes by destroying the active scene's roots, running
 * a builder and waking what it laid out. Both ways of loading check the name first and meet in
 * DoLoad; the deferred way parks an operation in a queue that FinishPendingLoads drains. The
 * active Scene object is renamed and refilled, not replaced, so references to it outlive a load.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"

namespace pb {

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("")), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, Builder builder) {
    builders_[name] = std::move(builder);
}

bool SceneManager::Has(const std::string& name) const {
    return builders_.count(name) > 0;
}

std::vector<std::string> SceneManager::names() const {
    std::vector<std::string> out;
    for (auto& [name, b] : builders_) out.push_back(name);
    return out;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!Has(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded: no scene of that name is registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    pending_.push_back(op);
    return op;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    if (!Has(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded: no scene of that name is registered");
        return false;
    }
    DoLoad(name);
    sceneLoaded.Invoke(name);
    return true;
}

void SceneManager::FinishPendingLoads() {
    // Loads asked for while these finish wait for the next frame.
    std::deque<std::shared_ptr<AsyncOperation>> batch;
    // The swap lets callbacks append to pending_ without disturbing this loop. It also means
    // loading() reads false during the batch unless a callback has queued another load.
    batch.swap(pending_);
    for (auto& op : batch) {
        DoLoad(op->sceneName);
        op->progress = 1;
        op->isDone = true;
        op->completed.Invoke();
        sceneLoaded.Invoke(op->sceneName);
    }
}

static void DestroyRoots(Scene& scene) {
    // Handles are used because one root's OnDestroy may destroy another root, which the second
    // loop then skips.
    std::vector<Handle<SceneNode>> roots;
    for (SceneNode* r : scene.roots()) roots.emplace_back(r);
    for (auto& r : roots)
        if (r) DestroyImmediate(r.Get());
}

void SceneManager::DoLoad(const std::string& name) {
    ++loadsDone_;
    DestroyRoots(*active_);
    active_->SetName(name);
    Builder builder = builders_[name];  // a copy: the builder may register scenes
    // While this is false, RefreshActive leaves new nodes inactive and AddComponent skips Awake.
    active_->awake_ = false;
    builder();
    active_->awake_ = true;
    std::vector<Handle<SceneNode>> woke;
    for (SceneNode* r : active_->roots()) r->MarkActive(woke);
    // Nodes the builder marked to survive loads moved to the persistent scene asleep.
    for (SceneNode* r : persistent_->roots()) r->MarkActive(woke);
    // An Awake earlier in this loop may have destroyed or deactivated a later node, so each one is
    // checked again.
    for (auto& n : woke)
        if (n && n->activeInHierarchy()) n->ActivateComponents();
}

void SceneManager::DestroyAll() {
    DestroyRoots(*active_);
    DestroyRoots(*persistent_);
}

}  // namespace pb

/*
 * Moves the app between scenes and remembers which scenes are unlocked. The static methods work on
 * one state object per engine, while the persistent navigator component runs the load routines and
 * holds the persistence setting. NavigateTo and NavigateBack both end in LoadSceneAsync, which
 * raises the events around the engine's load and updates the current and previous names. The
 * unlocked list is read from the settings store at Awake and written back after each change and on
 * quitting, if persistence is on.
 */
#include "app/shell/SceneNavigator.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Singleton.h"

namespace {

// The navigator's static state, kept per engine.
struct NavigatorState {
    pb::Handle<SceneNavigator> instance;
    std::vector<std::string> history;   // bottom first
    std::vector<std::string> unlocked;  // insertion order, no duplicates
    std::string current;
    std::string previous;
    bool isLoading = false;
    pb::Event<const std::string&> beforeLoad;
    pb::Event<const std::string&> afterLoad;
};

NavigatorState& S() {
    return pb::Engine::Current().Service<NavigatorState>();
}

}  // namespace

SceneNavigator* SceneNavigator::Instance() {
    return S().instance.Get();
}

void SceneNavigator::Awake() {
    NavigatorState& s = S();
    // A navigator that fails to claim the slot leaves here, before it can push the active scene
    // onto the history again or reload the unlocked list.
    if (!pb::ClaimSingleton(s.instance, this, true)) return;
    s.current = pb::Engine::Current().scenes().activeSceneName();
    s.history.push_back(s.current);
    if (persistUnlockedScenes) LoadUnlockedScenes();
}

void SceneNavigator::OnApplicationQuit() {
    // Only the navigator that holds the slot saves.
    if (S().instance.Get() == this && persistUnlockedScenes) SaveUnlockedScenes();
}

// Needs a claimed navigator to run the routine. `onComplete` runs after the load has finished, and
// not at all when the request is refused or the engine returns no load operation.
void SceneNavigator::NavigateTo(const std::string& sceneName, std::function<void()> onComplete) {
    NavigatorState& s = S();
    if (sceneName.empty()) {
        pb::Log::Error("IsLoading: " + pb::FormatBool(s.isLoading) + " sceneName: " + sceneName);
        return;
    }
    if (!s.instance) {
        pb::Log::Error("SceneNavigator not initialized. Please add it to a SceneNode in your initial scene.");
        return;
    }
    SceneNavigator* nav = s.instance.Get();
    nav->StartRoutine(nav->LoadSceneAsync(sceneName, std::move(onComplete), true));
}

// Needs at least two history entries: [home, A] becomes [home], while [home] alone only logs a
// warning. The scene loaded is HomeScene, whatever name the pop leaves on top, and it isn't pushed
// again.
void SceneNavigator::NavigateBack(std::function<void()> onComplete) {
    NavigatorState& s = S();
    if (s.history.size() < 2) {
        pb::Log::Warning("No previous scene in history to navigate back to.");
        return;
    }
    s.history.pop_back();
    if (!s.instance) {
        pb::Log::Error("SceneNavigator not initialized. Please add it to a SceneNode in your initial scene.");
        return;
    }
    SceneNavigator* nav = s.instance.Get();
    nav->StartRoutine(nav->LoadSceneAsync(HomeScene, std::move(onComplete), false));
}

void SceneNavigator::ReloadCurrentScene(std::function<void()> onComplete) {
    // A reload counts as a navigation: [home, A] becomes [home, A, A], and the previous scene
    // equals the current one.
    NavigateTo(std::string(S().current), std::move(onComplete));
}

// Keeps just the top entry, so a NavigateBack straight afterwards finds nothing to go back to.
void SceneNavigator::ClearNavigationHistory() {
    NavigatorState& s = S();
    if (s.history.empty()) return;
    std::string top = s.history.back();
    s.history.clear();
    s.history.push_back(top);
}

float SceneNavigator::GetLoadProgress() {
    return S().isLoading ? 0.5f : 1.0f;
}

// Takes its arguments by value because the routine outlives the call that started it; references
// could dangle after the first wait.
pb::Routine SceneNavigator::LoadSceneAsync(std::string sceneName, std::function<void()> onComplete,
                                           bool addToHistory) {
    NavigatorState& s = S();
    s.previous = s.current;
    if (addToHistory) s.history.push_back(sceneName);
    // Raised before the engine is asked to load, so listeners still run in the old scene;
    // BackKeyHandler clears its leaving mark here.
    s.beforeLoad.Invoke(sceneName);
    auto op = pb::Engine::Current().scenes().LoadSceneAsync(sceneName);
    if (!op) co_return;  // the engine has logged why
    while (!op->isDone) co_await pb::NextFrame();
    NavigatorState& after = S();
    // Set before the event and the callback, so both already see the new scene as current.
    after.current = sceneName;
    after.afterLoad.Invoke(sceneName);
    if (onComplete) onComplete();
}

bool SceneNavigator::IsSceneUnlocked(const std::string& sceneName) {
    auto& u = S().unlocked;
    return std::find(u.begin(), u.end(), sceneName) != u.end();
}

void SceneNavigator::UnlockScene(const std::string& sceneName) {
    // The check keeps the list free of duplicates; the save below happens even when nothing was
    // added.
    if (!IsSceneUnlocked(sceneName)) S().unlocked.push_back(sceneName);
    SaveIfPersisting();
}

void SceneNavigator::LockScene(const std::string& sceneName) {
    auto& u = S().unlocked;
    u.erase(std::remove(u.begin(), u.end(), sceneName), u.end());
    SaveIfPersisting();
}

void SceneNavigator::ResetUnlockedScenes() {
    S().unlocked.clear();
    SaveIfPersisting();
}

std::vector<std::string> SceneNavigator::GetUnlockedScenes() {
    return S().unlocked;
}

// Without a navigator, or with persistence off, a change stays in memory only.
void SceneNavigator::SaveIfPersisting() {
    SceneNavigator* nav = S().instance.Get();
    if (nav && nav->persistUnlockedScenes) SaveUnlockedScenes();
}

void SceneNavigator::LoadUnlockedScenes() {
    pb::SettingsStore& store = pb::Engine::Current().settings();
    if (!store.HasKey(UNLOCKED_SCENES_KEY)) return;
    std::string joined = store.GetString(UNLOCKED_SCENES_KEY);
    std::vector<std::string> names;
    size_t start = 0;
    // Splits at commas, skipping empty pieces and repeats: "A,,B,A" gives A and B. The bound
    // includes the size itself, so after a trailing comma the last piece is empty and the loop
    // ends at the break.
    while (start <= joined.size()) {
        size_t comma = joined.find(',', start);
        std::string piece =
            joined.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!piece.empty() && std::find(names.begin(), names.end(), piece) == names.end())
            names.push_back(piece);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // Replaces the list in memory rather than adding to it.
    S().unlocked = names;
    pb::Log::Info(pb::Format("Loaded {0} unlocked scenes from previous session", names.size()));
}

void SceneNavigator::SaveUnlockedScenes() {
    pb::SettingsStore& store = pb::Engine::Current().settings();
    const auto& u = S().unlocked;
    // An empty list removes the key, so the next load finds nothing to read and returns early.
    if (u.empty()) {
        store.DeleteKey(UNLOCKED_SCENES_KEY);
    } else {
        std::string joined;
        // The comma is the only separator and isn't escaped, so a scene name must not contain one.
        for (size_t i = 0; i < u.size(); ++i) joined += (i ? "," : "") + u[i];
        store.SetString(UNLOCKED_SCENES_KEY, joined);
    }
    store.Save();
}

// Refers to the live state, whose text changes when a load completes; copy it to keep the old
// name.
const std::string& SceneNavigator::CurrentScene() {
    return S().current;
}
const std::string& SceneNavigator::PreviousScene() {
    return S().previous;
}
bool SceneNavigator::IsLoading() {
    return S().isLoading;
}
pb::Event<const std::string&>& SceneNavigator::BeforeSceneLoad() {
    return S().beforeLoad;
}
pb::Event<const std::string&>& SceneNavigator::AfterSceneLoad() {
    return S().afterLoad;
}
// Returns a copy, bottom first, so changing it doesn't affect navigation.
std::vector<std::string> SceneNavigator::History() {
    return S().history;
}

// The one place through which the app changes scenes: asynchronous loads with a history whose
// back operation always lands on "HomeScene", events before and after each load, and the set of
// unlocked scene names (optionally kept in the settings store).
//
// One navigator lives in the start-up scene and survives every load; all operations are static.
// Its state is per engine (one per process in the app; tests get a fresh one per engine).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

class SceneNavigator : public pb::Component {
    PB_COMPONENT(SceneNavigator)
  public:
    static constexpr const char* UNLOCKED_SCENES_KEY = "UnlockedScenes";
    static constexpr const char* HomeScene = "HomeScene";

    bool persistUnlockedScenes = false;

    static void NavigateTo(const std::string& sceneName, std::function<void()> onComplete = {});
    static void NavigateBack(std::function<void()> onComplete = {});
    static void ReloadCurrentScene(std::function<void()> onComplete = {});
    static void ClearNavigationHistory();
    static float GetLoadProgress();

    static bool IsSceneUnlocked(const std::string& sceneName);
    static void UnlockScene(const std::string& sceneName);
    static void LockScene(const std::string& sceneName);
    static void ResetUnlockedScenes();
    static std::vector<std::string> GetUnlockedScenes();

    static const std::string& CurrentScene();
    static const std::string& PreviousScene();
    static bool IsLoading();
    static pb::Event<const std::string&>& BeforeSceneLoad();
    static pb::Event<const std::string&>& AfterSceneLoad();

    // The history from the bottom entry to the top one.
    static std::vector<std::string> History();
    static SceneNavigator* Instance();

  protected:
    void Awake() override;
    void OnApplicationQuit() override;

  private:
    pb::Routine LoadSceneAsync(std::string sceneName, std::function<void()> onComplete, bool addToHistory);
    void LoadUnlockedScenes();
    static void SaveUnlockedScenes();
    static void SaveIfPersisting();
};

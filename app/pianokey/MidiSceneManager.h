// The controller of the piano-key scene: the song selection screen, the live song object (its
// player and its MidiKeySpawn), the how-to overlay once per launch, the celebration after each
// round, the banner, and the way home.
#pragma once

#include <functional>
#include <vector>

#include "app/shell/SplashManager.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"

class MidiSceneManager : public pb::Component {
    PB_COMPONENT(MidiSceneManager)
  public:
    static constexpr const char* SectionName = "PianoKey";
    // Reset to 0 by the splash at every launch.
    static constexpr const char* HowToShownPrefKey = SplashManager::HowToShownPrefKey;
    static constexpr float HowToSeconds = 3;

    std::vector<pb::Handle<pb::SceneNode>> templatesToSpawn;  // one song object per song
    pb::Handle<pb::SceneNode> canvasTransform;                // parent of song objects and celebrations
    std::vector<pb::Handle<pb::SceneNode>> spawnedTemplates;
    int currentTemplateIndex = 0;
    bool hasSpawned = false;
    pb::RoutineHandle hideHowToRoutine;
    pb::Handle<pb::SceneNode> selectionCanvas;
    pb::Handle<pb::SceneNode> howTo;
    // Scene objects (shown for a while) or templates (created for a while); empty entries allowed.
    std::vector<pb::Handle<pb::SceneNode>> celebrationAnimations;
    float celebrationDuration = 3;
    bool isPlayingCelebration = false;

    void SpawnTemplateByIndex(int index);
    pb::SceneNode* SpawnTemplate(int randomIndex);
    void ClearSpawnedTemplates();
    void PlayCelebrationThen(std::function<void()> onComplete);
    void GoBackHome();
    int GetCurrentIndex() const { return currentTemplateIndex; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    pb::Routine WarmUpSynthesizer();
    void ShowHowToIfNeeded();
    pb::Routine HideHowToAfter(float delay);
    pb::Routine Celebrate(std::function<void()> onComplete);
    pb::SceneNode* ChooseCelebration() const;
};

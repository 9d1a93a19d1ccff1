// The colour match: each round shows a yellow, a red and a purple fruit and three boxes of those
// colours; the child drags each fruit onto its box. Three right drops end the round, and after
// the last round the game plays its completion sound and hands back to the hub's tiles.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"

#include "engine/ui/RectTransform.h"

namespace pb {
class AudioSource;
class Puppet;
}  // namespace pb
class RigAnimationHandler;

class BasicFruitGame : public pb::Component {
    PB_COMPONENT(BasicFruitGame)
  public:
    std::vector<pb::Handle<pb::SceneNode>> yellowFruits, redFruits, purpleFruits;
    pb::Handle<pb::SceneNode> fruitsContainer;
    pb::Handle<pb::RectTransform> yellowBox, redBox, purpleBox;
    std::shared_ptr<pb::AudioClip> correctSound, wrongSound, completedSound;
    float horizontalSpacing = 300;
    int totalRounds = 6;
    pb::Handle<pb::Puppet> catAnimation, unicornAnimation;
    pb::Handle<pb::Puppet> yellowBoxAnimation, redBoxAnimation, purpleBoxAnimation;
    std::vector<pb::Handle<pb::SceneNode>> spawnedFruits;
    pb::Handle<pb::AudioSource> audioSource;
    int currentRound = 0;
    int correctPlacements = 0;

    void OnFruitPlacedCorrectly(pb::SceneNode* fruit);
    void PlaySound(bool isCorrect);
    // The cat and the unicorn play one of the two names (the same for both), then rest.
    void Cheer(RigAnimationHandler* handler, const std::string& first, const std::string& second);
    void GoBackHome();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void StartNextRound();
    void SpawnFruits();
    void SpawnFruit(const pb::SceneNode& fruitTemplate, const std::string& color, pb::Vec2 position);
    pb::Routine RoundEnd();
};

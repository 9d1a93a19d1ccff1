// Owns the instruments of the free-play scene: the selection (selector buttons, their
// "GameController"-tagged fill highlight), the character on stage and the sound of each key.
// One per scene: Instance() is the live one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/haptics/HapticState.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"

namespace pb {
class Button;
}
class CharacterController;

class InstrumentManager : public pb::Component {
    PB_COMPONENT(InstrumentManager)
  public:
    struct Instrument {
        std::string name;
        std::vector<std::shared_ptr<pb::AudioClip>> keyboardSounds;  // entry k sounds for key k
        pb::Handle<pb::SceneNode> characterTemplate;
    };

    static constexpr float PlayingTimeout = 2.0f;  // seconds without notes before the character calms

    static InstrumentManager* Instance();

    std::vector<Instrument> instruments;
    std::vector<pb::Handle<pb::Button>> instrumentButtons;
    std::vector<pb::Handle<pb::Button>> keyboardButtons;
    pb::Handle<pb::SceneNode> characterContainer;
    bool enableHaptics = true;
    int hapticAmplitude = 80;
    int hapticDurationMs = 20;

    void Initialize(std::vector<Instrument> instrumentList,
                    std::vector<pb::Handle<pb::Button>> selectorButtons,
                    std::vector<pb::Handle<pb::Button>> keys, pb::Handle<pb::SceneNode> container);
    void SelectInstrument(int index);
    void PlayKey(int keyIndex);

    int currentInstrumentIndex() const { return currentInstrumentIndex_; }
    pb::SceneNode* currentCharacter() const { return currentCharacter_.Get(); }
    CharacterController* currentCharacterController() const;
    bool isInitialized() const { return isInitialized_; }
    bool isPlaying() const { return isPlaying_; }
    float lastPlayTime() const { return lastPlayTime_; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void ActivateInstrument(int index);
    void RefreshSelectorHighlights();
    pb::Routine PlayingStateMonitor();

    int currentInstrumentIndex_ = 0;
    pb::Handle<pb::SceneNode> currentCharacter_;
    pb::Handle<CharacterController> currentCharacterController_;
    bool isInitialized_ = false;
    bool isPlaying_ = false;
    float lastPlayTime_ = 0;
    pb::RoutineHandle playingStateRoutine_;
    bool isFirstTime_ = true;
    HapticState haptics_;
};

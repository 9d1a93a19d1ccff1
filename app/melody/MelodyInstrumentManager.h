// Turns touches into music on the melody stage. It owns one audio source and the figure of the
// selected character: a touch starts the character's melody (or resumes it where it paused) and
// sets a countdown of extendDuration seconds; every further touch resets the countdown. When it
// runs out the melody pauses and the figure leaves its melody animation; when the clip comes
// within 0.1 s of its end it stops, and the next touch starts it from the beginning.
// One per scene: Instance() is the live one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Texture.h"

namespace pb {
class AudioSource;
}
class IMelodyAnimationController;

// One selectable character of the melody stage.
struct CharacterData {
    std::string name;
    std::shared_ptr<const pb::Sprite> icon;       // shown on the character's selector button
    pb::Handle<pb::SceneNode> characterTemplate;  // its figure; carries a melody animation controller
    std::shared_ptr<pb::AudioClip> melodySound;
    bool isFree = false;  // the first free character is on stage when the scene opens
};

class MelodyInstrumentManager : public pb::Component {
    PB_COMPONENT(MelodyInstrumentManager)
  public:
    static constexpr float EndMargin = 0.1f;  // seconds before the clip's end that count as its end

    static MelodyInstrumentManager* Instance();

    float extendDuration = 3;
    std::vector<CharacterData> charactersData;
    pb::Handle<pb::SceneNode> characterContainer;
    pb::Handle<pb::AudioSource> audioSource;

    bool IsPlaying() const { return isPlaying_; }

    void Initialize(std::vector<CharacterData> data, pb::Handle<pb::SceneNode> container);
    void SelectCharacter(int index);
    void PlayOrExtend();
    void StartMelody();
    void StopMelody();

    int currentCharacterIndex() const { return currentCharacterIndex_; }
    pb::SceneNode* currentCharacter() const { return currentCharacter_.Get(); }
    IMelodyAnimationController* characterController() const;
    float timeUntilStop() const { return timeUntilStop_; }
    bool songEnded() const { return songEnded_; }

  protected:
    void Awake() override;

  private:
    pb::Routine Countdown();
    bool AtClipEnd() const;

    int currentCharacterIndex_ = 0;
    pb::Handle<pb::SceneNode> currentCharacter_;
    pb::Handle<pb::Component> characterController_;
    float timeUntilStop_ = 0;
    bool isPlaying_ = false;
    pb::RoutineHandle timerRoutine_;
    bool songEnded_ = false;
};

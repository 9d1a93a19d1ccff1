// The melody stage's controller: wires the touch buttons (a tap or a swipe onto another button
// plays the melody a little further, with a haptic tick and a star burst at the touch) and the
// character buttons, hands the character list to the melody manager and selects the first free
// character, shows the banner while the scene is open and leads back home. Digits 1-9 and 0 on a
// hardware keyboard play touch buttons 0-9.
#pragma once

#include <set>
#include <vector>

#include "app/haptics/HapticState.h"
#include "app/melody/MelodyInstrumentManager.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Vector.h"

namespace pb {
class Button;
struct PointerEventData;
}  // namespace pb
class TemplateSpawner;

class MelodyPlayerController : public pb::Component {
    PB_COMPONENT(MelodyPlayerController)
  public:
    static constexpr const char* SectionName = "Melody";

    pb::Handle<MelodyInstrumentManager> melodyManager;    // found in the scene when empty
    std::vector<pb::Handle<pb::Button>> keyboardButtons;  // the index is the button index
    pb::Handle<pb::SceneNode> characterContainer;
    std::vector<pb::Handle<pb::Button>> characterButtons;  // one per character, same order
    std::vector<CharacterData> charactersData;
    float swipeThreshold = 1;  // screen pixels between two events for a swipe to count
    bool enableHaptics = true;
    int hapticAmplitude = 80;
    int hapticDurationMs = 12;
    pb::Handle<TemplateSpawner> templateSpawner;  // found or added when empty
    std::vector<pb::Handle<pb::SceneNode>> starTemplates;

    bool IsPlaying() const;

    void GoBackHome();
    void PlayMelody();  // as if the middle of the screen were touched
    void SelectCharacter(int index);
    void PlayMelodyWithPosition(pb::Vec2 position);

    void OnButtonPointerDown(int buttonIndex, pb::PointerEventData& eventData);
    void OnButtonPointerUp(int buttonIndex, pb::PointerEventData& eventData);
    void OnButtonPointerEnter(int buttonIndex, pb::PointerEventData& eventData);
    void OnButtonPointerExit(int buttonIndex, pb::PointerEventData& eventData);

    bool isPointerDown() const { return isPointerDown_; }
    const std::set<int>& touchedButtons() const { return touchedButtons_; }
    const HapticState& hapticState() const { return haptics_; }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void WireTouchButtons();
    void WireCharacterButtons();
    void SetupMelodyManager();
    void HapticTick();

    bool isPointerDown_ = false;
    std::set<int> touchedButtons_;
    pb::Vec2 lastPointerPosition_{};
    HapticState haptics_;
};

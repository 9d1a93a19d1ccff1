// Turns touches on the on-screen keys into notes. A key plays when a finger comes down on it and
// when a finger that is already down glides onto it, so a child can sweep across the keyboard.
// Each played key ticks the haptic motor, flashes (colour and size), pops a decoration up
// above the touch and asks the instrument manager for its note. Digits 1-9 and 0 on a hardware
// keyboard play keys 0-9, and so do the white keys from middle C of a MIDI keyboard.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "app/haptics/HapticState.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Vector.h"

namespace pb {
class Button;
struct PointerEventData;
}  // namespace pb
class TemplateSpawner;

class KeyboardController : public pb::Component {
    PB_COMPONENT(KeyboardController)
  public:
    std::vector<pb::Handle<pb::Button>> keyButtons;  // a key's index is its place here
    pb::Color normalColor{1, 1, 1, 1};
    pb::Color pressedColor{1, 0.92156863f, 0.015686275f, 1};
    float animationDuration = 0.1f;
    float swipeThreshold = 1.0f;  // screen pixels a glide must cover to play a key
    bool enableHaptics = true;
    int hapticAmplitude = 80;
    int hapticDurationMs = 12;
    pb::Handle<TemplateSpawner> templateSpawner;
    std::vector<pb::Handle<pb::SceneNode>> keyPressTemplates;

    void Initialize(const std::vector<pb::Handle<pb::Button>>& keyboardButtons);
    void SetKeyPressTemplates(const std::vector<pb::Handle<pb::SceneNode>>& templates);

    void OnButtonPointerDown(int index, pb::PointerEventData& e);
    void OnButtonPointerUp(int index, pb::PointerEventData& e);
    void OnButtonPointerEnter(int index, pb::PointerEventData& e);
    void OnButtonPointerExit(int index, pb::PointerEventData& e);

    bool isInitialized() const { return isInitialized_; }
    bool isPointerDown() const { return isPointerDown_; }
    const std::set<int>& touchedButtons() const { return touchedButtons_; }
    const HapticState& hapticState() const { return haptics_; }

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void PlayButton(int index, pb::Vec2 position);
    void AnimatePress(int index);
    pb::Routine PressAnimation(int index);

    std::map<int, pb::RoutineHandle> buttonAnimations_;
    std::map<int, pb::Vec3> restingScales_;
    bool isInitialized_ = false;
    bool isPointerDown_ = false;
    std::set<int> touchedButtons_;
    pb::Vec2 lastPointerPosition_{};
    HapticState haptics_;
};

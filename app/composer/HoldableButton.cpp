#include "app/composer/HoldableButton.h"

#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"

using namespace pb;

bool HoldableButton::Interactable() const {
    Button* button = GetComponent<Button>();
    return button && button->IsInteractable();
}

void HoldableButton::OnPointerDown(PointerEventData&) {
    if (!Interactable()) return;
    pressTime = 0;
    isPressed = true;
    holdTriggered = false;
}

void HoldableButton::Update() {
    if (!isPressed) return;
    pressTime += Time::deltaTime();
    if (!holdTriggered && pressTime >= holdThreshold) {
        holdTriggered = true;
        OnHoldStart.Invoke();
    }
}

void HoldableButton::OnPointerUp(PointerEventData&) {
    if (!Interactable()) {
        // A hold outlives the button turning non-interactable under the finger (the rewind button
        // does at position 0): its release still ends the hold, or the hold would never stop.
        if (isPressed && holdTriggered) OnHoldStop.Invoke();
        isPressed = false;
        return;
    }
    isPressed = false;
    OnHoldStop.Invoke();
    if (!holdTriggered) OnClick.Invoke();
}

/*
 * Plays a haptic tick when the button on the same node is clicked. OnEnable adds one listener and
 * OnDisable removes it; the stored token prevents a second.
 */
#include "app/haptics/HapticButtonOnClick.h"

#include "app/haptics/HapticFeedbackService.h"
#include "engine/ui/Button.h"

void HapticButtonOnClick::Awake() {
    button = GetComponent<pb::Button>();
}

void HapticButtonOnClick::OnEnable() {
    if (!button) button = GetComponent<pb::Button>();
    if (!button || listener_) return;
    // Captured as a handle, so a click after this component is gone does nothing.
    pb::Handle<HapticButtonOnClick> self(this);
    listener_ = button->onClick.AddListener([self] {
        if (self) HapticFeedbackService::PlayLight(self->durationMs, self->amplitude);
    });
}

void HapticButtonOnClick::OnDisable() {
    if (listener_ && button) button->onClick.RemoveListener(*listener_);
    listener_.reset();
}

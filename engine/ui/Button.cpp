/*
 * Raises onClick for left-button clicks while the control is active and interactable.
 */
#include "engine/ui/Button.h"

namespace pb {

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace pb

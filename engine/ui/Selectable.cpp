/*
 * Works out whether a control is disabled, pressed, highlighted or normal and fades its graphic to
 * the matching colour. Pointer events update two flags and apply the state at once. Update
 * compares the state with the one last applied, which catches changes that arrive without a
 * pointer event, such as a CanvasGroup above being switched off.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneNode.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ComponentCast.h"

namespace pb {

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (SceneNode* n = node(); n; n = n->parent()) {
        bool stop = false;
        for (auto& c : n->components()) {
            auto* g = ComponentCast<CanvasGroup>(c.get());
            if (!g || !g->enabled()) continue;
            if (!g->interactable) return false;
            // Ends the walk only after this node's other groups are checked, so any of them can
            // still block.
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return true;
}

Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    // Holding the button while outside shows Normal; coming back in shows Pressed again.
    if (isPointerDown_ && isPointerInside_) return State::Pressed;
    if (isPointerInside_) return State::Highlighted;
    return State::Normal;
}

Graphic* Selectable::graphic() const {
    // Falls back only if no target was ever assigned. A target that was set but no longer resolves
    // gives null.
    if (targetGraphic.IsUnset()) return GetComponent<Graphic>();
    return targetGraphic.Get();
}

void Selectable::OnEnable() {
    ApplyState(true);
}

void Selectable::OnDisable() {
    isPointerDown_ = isPointerInside_ = false;
    if (Graphic* g = graphic(); g && transition == Transition::ColorTint)
        g->CrossFadeColor(Color::White(), 0);
    // Makes Update apply the state afresh even if it equals the last one, since the tint was just
    // reset to white.
    appliedOnce_ = false;
}

void Selectable::Update() {
    if (!appliedOnce_ || currentState() != applied_) ApplyState(false);
}

void Selectable::ApplyState(bool instant) {
    State s = currentState();
    applied_ = s;
    appliedOnce_ = true;
    Graphic* g = graphic();
    if (!g || transition != Transition::ColorTint) return;
    Color c = s == State::Disabled      ? colors.disabledColor
              : s == State::Pressed     ? colors.pressedColor
              : s == State::Highlighted ? colors.highlightedColor
                                        : colors.normalColor;
    g->CrossFadeColor(c * colors.colorMultiplier, instant ? 0 : colors.fadeDuration);
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    isPointerDown_ = true;
    ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    isPointerDown_ = false;
    ApplyState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    ApplyState(false);
}

}  // namespace pb

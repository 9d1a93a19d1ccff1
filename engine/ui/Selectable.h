// Base of the controls a child presses (Button, Slider): the interactable switch, the pointer
// state and the colour tint of the target graphic for normal, highlighted, pressed and disabled.
// A canvas group above that is not interactable makes the control not interactable.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace pb {

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  // seconds of unscaled time
};

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
  public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Handle<Graphic> targetGraphic;  // the graphic on the same node when unset

    bool IsInteractable() const;
    State currentState() const;
    Graphic* graphic() const;  // targetGraphic, or the node's graphic while it is unset

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

  protected:
    Selectable() = default;
    Selectable(const Selectable& o) = default;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void ApplyState(bool instant);

    bool isPointerInside_ = false;
    bool isPointerDown_ = false;

  private:
    State applied_ = State::Normal;
    bool appliedOnce_ = false;
};

}  // namespace pb

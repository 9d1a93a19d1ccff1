// Marks the on-screen back or close button of a panel, card or modal: the Escape key presses the
// newest one that is showing (the panel opened last is the one on top). Builders add it to the
// button, which keeps its own click bindings.
#pragma once

#include "engine/core/Component.h"

class EscapeButton : public pb::Component {
    PB_COMPONENT(EscapeButton)
  public:
    // The most recently shown marked button that is active and interactable, or null.
    static EscapeButton* Top();
    // Clicks the button on this node, as a tap would.
    void Press();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The keyboard's way back, for every scene: Escape does what the on-screen back does, and
// Ctrl+Q leads out the same way.
//
//   Escape       an open parental gate closes (a refusal); else the newest EscapeButton showing
//                is pressed (a card, modal or panel closes); else, in a section, the child goes
//                home through the paced flow (ShowTemplateThenAd, then NavigateBack); on the home
//                screen a grown-up is asked (the parental gate) before the app quits.
//   Ctrl+Q       the same, except that it leaves an open gate alone.
//
// One persistent handler lives with the app's services; in the start-up scene the keys only close
// a card (the consent panel has no way past it but consent).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class BackKeyHandler : public pb::Component {
    PB_COMPONENT(BackKeyHandler)
  public:
    // What Escape does (above), callable by scripts and tests.
    void Back();
    // Asks a grown-up through the scene's gate, then quits; without a gate it quits at once.
    void AskToQuit();

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void LeaveSection(const std::string& scene);

    std::string leaving_;  // the section on its way home (a second Escape waits for it)
    pb::ListenerToken loadToken_ = 0;
};

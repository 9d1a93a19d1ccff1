// Shows what the local ad network has on screen: the banner strip at the top while a banner is
// displayed, and the full-screen interstitial card with its close button while one is showing.
// Taps on them go back to the network (a banner click, a close). In headless runs the card
// closes itself after `autoCloseAfter` seconds so scripted tours go on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace pb {
class SceneNode;
}

class AdOverlay : public pb::Component {
    PB_COMPONENT(AdOverlay)
  public:
    pb::Handle<pb::SceneNode> bannerStrip;
    pb::Handle<pb::SceneNode> interstitialCard;
    float autoCloseAfter = -1;  // game seconds; < 0: only the close button closes it

    void CloseInterstitial();
    void ClickBanner();
    void ClickInterstitial();

  protected:
    void Update() override;

  private:
    float shownFor_ = 0;
};

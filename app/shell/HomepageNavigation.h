// Sits on a home tile: the first tap opens the tile's section (through the paced interstitial
// flow for free tiles); every later tap is ignored until the home scene loads again.
#pragma once

#include <string>

#include "engine/core/Component.h"

class HomepageNavigation : public pb::Component {
    PB_COMPONENT(HomepageNavigation)
  public:
    std::string sceneName;
    bool isFree = true;

    // Bound to the tile's click event by the home scene's builder.
    void GoToScene();
    bool clicked() const { return isClicked; }

  private:
    bool isClicked = false;
};

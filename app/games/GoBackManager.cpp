/*
 * Hooks the button on its own node to OnBack, which asks for the hub at each press rather than
 * once at the start.
 */
#include "app/games/GoBackManager.h"

#include "app/ads/AdFlow.h"
#include "app/moregames/MoreGamesManager.h"
#include "app/shell/SceneNavigator.h"
#include "engine/ui/Button.h"

using namespace pb;

void GoBackManager::Start() {
    backButton = GetComponent<Button>();
    if (Button* b = backButton.Get()) {
        // The listener holds a handle instead of a bare pointer, so a press after this component
        // is gone does nothing.
        Handle<GoBackManager> self(this);
        b->onClick.AddListener([self] {
            if (GoBackManager* m = self.Get()) m->OnBack();
        });
    }
}

void GoBackManager::OnBack() {
    if (MoreGamesManager* hub = MoreGamesManager::Find())
        hub->GoBackSubHome();
    else
        ThroughInterstitial([] { SceneNavigator::NavigateBack(); });
}

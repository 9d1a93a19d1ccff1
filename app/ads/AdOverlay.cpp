/*
 * Copies the local ad network's state onto the two nodes in each Update; taps go straight to the
 * network, and their effect shows up here in a later Update.
 */
#include "app/ads/AdOverlay.h"

#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/Services.h"

namespace {
// Null when another kind of network runs: both nodes are then hidden and taps do nothing.
pb::LocalAdNetwork* Local() {
    return dynamic_cast<pb::LocalAdNetwork*>(&pb::Services::Get().ads());
}
}  // namespace

void AdOverlay::Update() {
    pb::LocalAdNetwork* ads = Local();
    bool banner = ads && ads->displayedBanner();
    bool card = ads && ads->showingInterstitial();
    if (bannerStrip && bannerStrip->activeSelf() != banner) bannerStrip->SetActive(banner);
    if (interstitialCard && interstitialCard->activeSelf() != card) {
        interstitialCard->SetActive(card);
        // A change of visibility restarts the count, so each card gets its full time.
        shownFor_ = 0;
    }
    if (!card) return;
    shownFor_ += pb::Time::deltaTime();
    if (autoCloseAfter >= 0 && shownFor_ >= autoCloseAfter) CloseInterstitial();
}

void AdOverlay::CloseInterstitial() {
    if (pb::LocalAdNetwork* ads = Local()) ads->CloseInterstitial();
}

void AdOverlay::ClickBanner() {
    if (pb::LocalAdNetwork* ads = Local()) ads->ClickBanner();
}

void AdOverlay::ClickInterstitial() {
    if (pb::LocalAdNetwork* ads = Local()) ads->ClickInterstitial();
}

// The interstitial flow that every change of screen content goes through: the pacing decides
// whether an ad shows first, then `then` runs (at once when there is no pacing service).
#pragma once

#include <functional>
#include <utility>

#include "app/ads/InterstitialAdManager.h"

inline void ThroughInterstitial(std::function<void()> then, bool forceShowAd = false) {
    if (InterstitialAdManager* pacing = InterstitialAdManager::Instance())
        pacing->ShowTemplateThenAd(std::move(then), forceShowAd, false);
    else if (then)
        then();
}

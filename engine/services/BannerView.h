// A banner ad view. Calls come from the main thread; events may be raised on any thread (the
// ad network's own), as a real SDK does. The state getters are safe on any thread.
#pragma once

#include "engine/services/AdTypes.h"
#include "engine/services/SdkEvent.h"

namespace pb {

class BannerView {
  public:
    virtual ~BannerView() = default;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;

    virtual bool isLoaded() const = 0;
    // Loaded, not hidden and not destroyed: what the screen shows.
    virtual bool isVisible() const = 0;
    virtual bool isDestroyed() const = 0;
    virtual AdPosition position() const = 0;
    virtual AdSize size() const = 0;
    virtual AdResponseInfo responseInfo() const = 0;

    SdkEvent<> OnBannerAdLoaded;
    SdkEvent<AdError> OnBannerAdLoadFailed;
    SdkEvent<AdValue> OnAdPaid;
    SdkEvent<> OnAdImpressionRecorded;
    SdkEvent<> OnAdClicked;
    SdkEvent<> OnAdFullScreenContentOpened;
    SdkEvent<> OnAdFullScreenContentClosed;
};

}  // namespace pb

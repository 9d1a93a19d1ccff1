// A loaded full-screen interstitial ad. Calls come from the main thread; events may be raised on
// any thread. An ad is shown at most once.
#pragma once

#include "engine/services/AdTypes.h"
#include "engine/services/SdkEvent.h"

namespace pb {

class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;

    virtual void Show() = 0;
    virtual void Destroy() = 0;
    // On screen: from Show until it closes, fails or is destroyed.
    virtual bool isShowing() const = 0;
    virtual AdResponseInfo responseInfo() const = 0;

    SdkEvent<AdValue> OnAdPaid;
    SdkEvent<> OnAdImpressionRecorded;
    SdkEvent<> OnAdClicked;
    SdkEvent<> OnAdFullScreenContentOpened;
    SdkEvent<> OnAdFullScreenContentClosed;
    SdkEvent<AdError> OnAdFullScreenContentFailed;
};

}  // namespace pb

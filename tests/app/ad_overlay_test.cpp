// The ad stand-in as a child sees it: the banner strip while a section shows it, and the
// full-screen card that a grown-up closes.
#include <gtest/gtest.h>

#include "app/ads/AdManager.h"
#include "app/ads/InterstitialAdManager.h"
#include "app/shell/SceneNavigator.h"
#include "tests/support/AppFixture.h"

namespace pb::test {
namespace {

class Overlay : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        Launch();
        Settle();
    }
    bool Visible(const char* name) { return SceneNode::Find(name) != nullptr; }
};

TEST_F(Overlay, TheBannerStripShowsWhileTheBannerIsUpAndHidesWithIt) {
    EXPECT_FALSE(Visible("Banner Ad"));
    AdManager::Instance()->ShowBannerAd();
    Settle(4);
    EXPECT_TRUE(Visible("Banner Ad"));
    Rect r;
    SceneNode::Find("Banner Ad")->transform().ScreenRect(r);
    EXPECT_NEAR(r.y + r.height, 1080, 1) << "at the top of the screen";
    TapNode("Banner Ad");
    Settle();
    EXPECT_EQ(CountEvents("banner_ad_clicked"), 1);
    AdManager::Instance()->HideBannerAd();
    runner.Step();
    EXPECT_FALSE(Visible("Banner Ad"));
}

TEST_F(Overlay, TheInterstitialCardCoversTheScreenUntilClosedAndThenTheFlowGoesOn) {
    int done = 0;
    InterstitialAdManager::Instance()->ShowTemplateThenAd([&] { ++done; }, true, false);
    Settle(4);
    ASSERT_TRUE(Visible("Interstitial Ad"));
    TapNode("Privacy Panel(Clone)");  // under the card: nothing reaches it
    ASSERT_TRUE(TapNode("Close"));
    Settle();
    EXPECT_FALSE(Visible("Interstitial Ad"));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(log.Contains("Interstitial ad full screen content closed"));
}

}  // namespace
}  // namespace pb::test

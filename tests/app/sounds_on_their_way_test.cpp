// The humming songbird that tells a child the sounds are on their way: it shows in its corner
// only once the scene's sounds have been pending a moment, is drawn where it stands, leaves once
// they are in, and never shows on a visit whose sounds come at once. The pool's hold keeps the
// sounds pending for as long as a test needs. Pictures go to out/waiting/ (or
// $PLAYBAND_SHOTS_DIR) to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/content/SoundPool.h"
#include "app/shared/SoundsOnTheirWay.h"
#include "app/shell/SceneNavigator.h"
#include "engine/backend/Renderer.h"
#include "engine/core/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/AppFixture.h"

namespace pb::test {
namespace {

class SoundsOnTheirWayTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        Launch();
        runner.Step(2);
    }
    void TearDown() override {
        SoundPool::Get().Hold(false);
        AppTest::TearDown();
    }
    bool Open(const std::string& scene) {
        SceneNavigator::NavigateTo(scene);
        return runner.RunUntil([&] { return engine.scenes().activeSceneName() == scene; }, 2);
    }
    static SoundsOnTheirWay* Sign() { return SceneNode::FindObjectOfType<SoundsOnTheirWay>(); }
    static bool Showing() { return Sign() && Sign()->showing(); }
    // Seconds (of 1/60 s frames) until the sign shows; -1 when it doesn't within `limit`.
    double SecondsUntilShown(double limit) {
        for (int f = 0; f <= int(limit * 60); ++f) {
            if (Showing()) return f / 60.0;
            runner.Step();
        }
        return -1;
    }
    // The sounds arrive: the hold ends and what the workers make reaches the scene's clips.
    void SoundsArrive() {
        SoundPool::Get().Hold(false);
        SoundPool::Get().WaitUntilReady();
        runner.Step();
    }
    // Pixels of the songbird's yellow inside the sign's corner, on a frame drawn at quarter size
    // (saved as `shot` when given, at full size).
    int YellowInTheCorner(const std::string& shot = "") {
        const int w = shot.empty() ? 480 : 1920, h = w * 9 / 16;
        auto renderer = Renderer::CreateSoftware(w, h);
        if (!renderer) return -1;
        renderer->Attach(engine);
        runner.Step();
        Rect corner;
        int yellow = 0;
        if (Sign() && Sign()->transform().ScreenRect(corner)) {
            const Color sun = Color::Hex(0xFFD23F);
            for (int y = int(corner.y); y < int(corner.y + corner.height); ++y)
                for (int x = int(corner.x); x < int(corner.x + corner.width); ++x) {
                    const Color c = Texture::Unpack(renderer->PixelAt(x, y));
                    yellow += std::abs(c.r - sun.r) + std::abs(c.g - sun.g) + std::abs(c.b - sun.b) < 0.2f;
                }
        }
        if (!shot.empty()) {
            const char* dir = std::getenv("PLAYBAND_SHOTS_DIR");  // else out/waiting/ here
            auto path = (dir && *dir ? std::filesystem::path(dir)
                                     : std::filesystem::current_path() / "out" / "waiting") /
                        shot;
            std::filesystem::create_directories(path.parent_path());
            EXPECT_TRUE(renderer->SaveScreenshot(path.string()));
        }
        renderer->Detach();
        return yellow;
    }
};

// The scenes whose sounds the pool makes, on a first visit whose sounds are all still being made.
class EachScene : public SoundsOnTheirWayTest, public ::testing::WithParamInterface<const char*> {};
class EverySoundScene : public EachScene {};

TEST_P(EachScene, ShowsTheHummingBirdAfterAMomentAndLetsItGoOnceTheSoundsAreIn) {
    const std::string scene = GetParam();
    SoundPool::Get().Hold(true);
    ASSERT_TRUE(Open(scene));
    ASSERT_NE(Sign(), nullptr);
    ASSERT_GT(SoundPool::Get().pending(scene), 0);
    EXPECT_EQ(YellowInTheCorner(), 0) << "nothing drawn while it waits to show";

    const double shown = SecondsUntilShown(1);
    EXPECT_GE(shown, 0.25) << "a short wait never flashes it";
    EXPECT_LE(shown, 0.4);
    runner.RunFor(0.5);
    EXPECT_FLOAT_EQ(Sign()->alpha(), 1) << "faded in";
    EXPECT_GT(YellowInTheCorner(scene + ".png"), 60) << "the songbird is drawn in its corner";
    runner.RunFor(3);
    EXPECT_TRUE(Showing()) << "it stays as long as the sounds are on their way";

    SoundsArrive();
    EXPECT_EQ(SoundPool::Get().pending(scene), 0);
    runner.RunFor(0.5);
    EXPECT_FALSE(Showing()) << "faded out once every sound is in";
    EXPECT_EQ(YellowInTheCorner(), 0);
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The part of `node`'s rectangle `r` that shows (what a scroll view or a mask clips away doesn't);
// false when none does.
bool Visible(SceneNode* node, Rect& r) {
    for (SceneNode* up = node->parent(); up; up = up->parent()) {
        Rect clip;
        auto* scroll = up->GetComponent<ScrollView>();
        const bool clips = up->GetComponent<RectMask>() ? up->transform().ScreenRect(clip)
                           : scroll && scroll->viewport ? scroll->viewport->ScreenRect(clip)
                                                        : false;
        if (!clips) continue;
        if (!Overlap(r, clip)) return false;
        const float x0 = std::max(r.x, clip.x), y0 = std::max(r.y, clip.y);
        const float x1 = std::min(r.x + r.width, clip.x + clip.width),
                    y1 = std::min(r.y + r.height, clip.y + clip.height);
        r = {x0, y0, x1 - x0, y1 - y0};
    }
    return true;
}

// The corner it takes covers no button the child can see.
TEST_P(EverySoundScene, StandsClearOfEveryButton) {
    ASSERT_TRUE(Open(GetParam()));
    runner.Step(2);
    Rect corner, button;
    ASSERT_TRUE(Sign() && Sign()->transform().ScreenRect(corner));
    int checked = 0;
    for (Button* b : SceneNode::FindObjectsOfType<Button>()) {
        if (!b->node()->activeInHierarchy() || !b->transform().ScreenRect(button) ||
            !Visible(b->node(), button))
            continue;
        EXPECT_FALSE(Overlap(corner, button)) << b->node()->name();
        ++checked;
    }
    EXPECT_GT(checked, 3);
}

INSTANTIATE_TEST_SUITE_P(Scenes, EachScene, ::testing::Values("Instruments", "PlayAlong", "Lullaby"));
INSTANTIATE_TEST_SUITE_P(Scenes, EverySoundScene,
                         ::testing::Values("Instruments", "Melody", "PlayAlong", "PianoKey", "Composer",
                                           "Lullaby"));

// Sounds that come within the moment (a warm cache, or sounds kept from the last visit) never
// show it, not even for a frame.
TEST_F(SoundsOnTheirWayTest, AVisitWhoseSoundsComeQuicklyNeverShowsIt) {
    SoundPool::Get().Hold(true);
    ASSERT_TRUE(Open("Instruments"));
    runner.Step(12);  // a fifth of a second of waiting
    ASSERT_GT(SoundPool::Get().pending("Instruments"), 0);
    SoundsArrive();
    EXPECT_EQ(SecondsUntilShown(2), -1);

    // Back again: headless frames wait for what the scene asks, as a warm cache answers at once.
    ASSERT_TRUE(Open("HomeScene"));
    ASSERT_TRUE(Open("Instruments"));
    EXPECT_EQ(SecondsUntilShown(2), -1);
}

// The piano-key game plays its notes live: what an earlier scene still has on its way is no
// reason to wait there.
TEST_F(SoundsOnTheirWayTest, ASceneWhoseSoundsAreReadyIgnoresThoseAnEarlierSceneStillWaitsFor) {
    SoundPool::Get().Hold(true);
    ASSERT_TRUE(Open("Instruments"));
    ASSERT_TRUE(Open("PianoKey"));
    ASSERT_GT(SoundPool::Get().pending(), 0) << "the instruments' sounds are still being made";
    EXPECT_EQ(SoundPool::Get().pending("PianoKey"), 0);
    EXPECT_EQ(SecondsUntilShown(1.5), -1);
}

}  // namespace
}  // namespace pb::test

// The melody stage's scenery and extras: the strip and its copy drift at the speed the canvas
// sets and wrap every segment, and the random extra clips play only while the melody does.
#include <gtest/gtest.h>

#include "app/content/UiKit.h"
#include "app/melody/MelodyLoopingHorizontalMover.h"
#include "app/melody/MelodyRandomMusicPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "tests/app/melody_fixture.h"

namespace pb::test {
namespace {

// Strip tests make a canvas of their own and need no Build, since the mover works without a
// melody; the extras tests below do call Build.
class MelodyScenery : public MelodyStageTest {
  protected:
    // A strip of `width` and its copy on a 1920-wide canvas, configured while asleep.
    MelodyLoopingHorizontalMover* Strip(float width, int direction, bool copy = true) {
        SceneNode* canvas = UiKit::MainCanvas("Scenery Canvas");
        // The canvas sleeps while the mover gets its copy, direction and pause setting, because
        // the mover checks and uses them when it wakes. On an active canvas it would come up
        // before its copy was set.
        canvas->SetActive(false);
        SceneNode* strip = UiKit::Node(canvas, "Strip", {0, 0, width, 300});
        auto* mover = strip->AddComponent<MelodyLoopingHorizontalMover>();
        // The copy is a sibling at the same place as the strip. The mover itself shifts it one
        // segment back on waking, which the first test checks.
        if (copy) mover->loopCopyTransform = UiKit::Node(canvas, "Strip Copy", {0, 0, width, 300});
        mover->direction = direction;
        mover->startPaused = false;
        canvas->SetActive(true);
        return mover;
    }
};

TEST_F(MelodyScenery, TheCanvasSetsTheSpeedAndTheStripWrapsEverySegment) {
    // The expected speeds come from a three second cycle. A 2400 wide strip exceeds the 1920
    // canvas, so its own width counts: 2400 / 3 = 800 a second, wrapping after 3 seconds. A 1200
    // wide strip leaves 1920 - 1200 = 720 free: 720 / 3 = 240 a second, and 1200 / 240 = 5 seconds
    // to a wrap. Direction -1 only flips the sign.
    struct Case {
        float width;
        int direction;
        float speed, wrapSeconds;
    };
    // Wider than the canvas: the segment sets the cycle; narrower: the free space does.
    for (Case c : {Case{2400, 1, 800, 3}, Case{1200, 1, 240, 5}, Case{1200, -1, -240, 5}}) {
        SCOPED_TRACE(std::to_string(c.width) + " wide, direction " + std::to_string(c.direction));
        MelodyLoopingHorizontalMover* mover = Strip(c.width, c.direction);
        SceneNode* copy = mover->loopCopyTransform.Get();
        // Read after the mover has woken, so later positions are measured from where the motion
        // really began.
        const float x0 = mover->transform().position().x;
        EXPECT_FLOAT_EQ(copy->transform().position().x - x0, -c.width * c.direction)
            << "the copy trails by a segment";
        EXPECT_FLOAT_EQ(mover->Speed(), c.speed);
        runner.RunFor(1);
        EXPECT_NEAR(mover->transform().position().x - x0, c.speed, 1);
        EXPECT_NEAR(copy->transform().position().x - x0, c.speed - c.width * c.direction, 1)
            << "both move together";
        // One second has already run, so this ends 0.1 seconds past the wrap. The 2400 strip
        // should then stand 80 from its start; without the wrap it would be 2480 away.
        runner.RunFor(c.wrapSeconds - 1 + 0.1);
        EXPECT_NEAR(mover->transform().position().x - x0, c.speed * 0.1f, 2)
            << "back at the start after one segment";
        mover->PauseMotion();
        const float held = mover->transform().position().x;
        runner.RunFor(0.5);
        // Exact equality is meant here: a paused strip gets no movement at all, not just a small
        // one.
        EXPECT_EQ(mover->transform().position().x, held);
        // The strip's parent is the whole canvas. Removing it keeps the next case from running
        // beside this one under the same canvas name.
        DestroyImmediate(mover->node()->parent());
    }
}

TEST_F(MelodyScenery, AStripWithoutACopyOrWithACopyInsideItIsReportedAndAMissingCopyStaysPut) {
    // No copy is assigned, so waking logs the message and the strip holds still even though
    // startPaused is false.
    MelodyLoopingHorizontalMover* mover = Strip(1200, 1, false);
    EXPECT_TRUE(log.Contains("Loop copy transform is missing on Strip. Endless movement is disabled."));
    const float x = mover->transform().position().x;
    runner.RunFor(0.5);
    EXPECT_EQ(mover->transform().position().x, x);

    SceneNode* canvas = UiKit::MainCanvas("Nested");
    canvas->SetActive(false);
    SceneNode* strip = UiKit::Node(canvas, "Hills", {0, 0, 600, 300});
    auto* nested = strip->AddComponent<MelodyLoopingHorizontalMover>();
    SceneNode* inner = UiKit::Node(strip, "Hills Copy", {0, 0, 600, 300});
    // A mover on the copy is reported even when it is disabled; being disabled, it does not move
    // the copy itself.
    inner->AddComponent<MelodyLoopingHorizontalMover>()->SetEnabled(false);
    // One wrong setup draws both messages: the copy is a child of the strip, and it carries a
    // mover.
    nested->loopCopyTransform = inner;
    canvas->SetActive(true);
    EXPECT_TRUE(
        log.Contains("Loop copy 'Hills Copy' should not be parent/child of 'Hills'. Keep both as siblings so "
                     "they can recycle independently."));
    EXPECT_TRUE(log.Contains(
        "Loop copy 'Hills Copy' also has MelodyLoopingHorizontalMover. Keep the mover only on the "
        "primary object."));
}

class MelodyExtras : public MelodyScenery {
  protected:
    // As with the strip, the node sleeps until the clips and bounds are set. The source must not
    // play on awake, or a sound could come from something other than the random player.
    MelodyRandomMusicPlayer* Extras(float minSeconds, float maxSeconds) {
        SceneNode* node = SceneNode::Create("Extras");
        node->SetActive(false);
        node->AddComponent<AudioSource>()->SetPlayOnAwake(false);
        auto* extras = node->AddComponent<MelodyRandomMusicPlayer>();
        extras->audioClips = {Tone("Extra A", 0.5f), Tone("Extra B", 0.5f)};
        extras->minIntervalSeconds = minSeconds;
        extras->maxIntervalSeconds = maxSeconds;
        node->SetActive(true);
        return extras;
    }
    // Looks for the "Extra" prefix among the clips now sounding, so test clips for the random
    // player must start with it and the stage's "Melody <i>" tunes never match.
    static bool ExtraSounding() {
        for (auto& [clip, n] : Sounding())
            if (clip.rfind("Extra", 0) == 0) return true;
        return false;
    }
};

TEST_F(MelodyExtras, AnExtraClipStopsInTheFrameTheMelodyStops) {
    Build({.clipSeconds = 60});
    MelodyRandomMusicPlayer* extras = Extras(2, 5);
    runner.RunFor(1);
    EXPECT_FALSE(ExtraSounding()) << "nothing before the melody";
    // At 30 seconds this clip far outlasts the three seconds one tap plays, so it can only fall
    // silent because the melody stopped, not by running out.
    extras->audioClips = {Tone("Extra Long", 30)};
    input.Tap(PadCenter(0));
    runner.Step();
    // The first clip comes with the melody: the 2 to 5 second pause is not waited for beforehand.
    EXPECT_TRUE(ExtraSounding());
    // Compared after each frame, so an extra that trails the melody by a single frame fails. The
    // loop ends by itself because no further tap comes.
    while (player->IsPlaying()) {
        runner.Step();
        EXPECT_EQ(ExtraSounding(), player->IsPlaying());
    }
    EXPECT_FALSE(ExtraSounding());
}

TEST_F(MelodyExtras, NoPauseMeansTheNextClipAtOnceAndAnEditKeepsTheBoundsInOrder) {
    Build({.clipSeconds = 60});
    // A fixed seed makes the random choices the same on each run.
    Random::InitState(7);
    MelodyRandomMusicPlayer* extras = Extras(0, 0);
    // Keep the melody going with a tap a second and note each extra clip's start.
    std::vector<double> starts;
    bool was = false;
    for (int f = 0; f < 60 * 4; ++f) {
        if (f % 60 == 0) input.Tap(PadCenter(0));
        runner.Step();
        const bool now = ExtraSounding();
        // Only the change from silent to sounding counts as a start, so one clip is not noted
        // again in each frame it lasts.
        if (now && !was) starts.push_back(f / 60.0);
        was = now;
    }
    // Half-second clips with up to three frames between them start about every 0.55 seconds,
    // roughly seven in four seconds. Asking for six also keeps the loop below from passing on an
    // empty list.
    ASSERT_GE(starts.size(), 6u);
    for (size_t i = 1; i < starts.size(); ++i)
        EXPECT_LE(starts[i] - starts[i - 1], 0.5 + 3.0 / 60) << "clip " << i;

    extras->minIntervalSeconds = 3;
    extras->maxIntervalSeconds = 1;
    // Called by hand, standing in for an edit of the fields. With 3 and 1 the minimum wins and the
    // maximum follows it up to 3.
    extras->OnValidate();
    EXPECT_EQ(extras->minIntervalSeconds, 3);
    EXPECT_EQ(extras->maxIntervalSeconds, 3) << "max raised to min";
}

}  // namespace
}  // namespace pb::test

// Tracks, entries and their completion events, driven frame by frame through a Puppet.
#include <gmock/gmock.h>

#include "tests/anim/AnimFixture.h"

namespace pb::test {
namespace {

using Anim = AnimTest;

// After 3.5 s the one-second spin has passed its end at 1, 2 and 3 s and is half way round again,
// hence three events and 180 degrees. The same completion reaches the listeners of the entry and
// those of the state.
TEST_F(Anim, LoopingEntryRaisesCompleteOncePerLoop) {
    Puppet* p = MakePuppet();
    auto e = p->animationState()->SetAnimation(0, "spin", true);
    int entryCount = 0, stateCount = 0;
    e->complete.AddListener([&](TrackEntry& done) {
        EXPECT_EQ(&done, e.get());
        ++entryCount;
    });
    p->animationState()->complete.AddListener([&](TrackEntry&) { ++stateCount; });
    runner.RunFor(3.5);
    EXPECT_EQ(entryCount, 3);
    EXPECT_EQ(stateCount, 3);
    EXPECT_NEAR(ArmRotation(p), 180, 4);
}

// The checks fall at 1.9, 2.1 and 5.1 s around the single end at 2 s. The entry stays on its track
// after that, so the pose holds without a second event.
TEST_F(Anim, NonLoopingEntryRaisesCompleteOnceAtItsEndAndHoldsTheLastPose) {
    Puppet* p = MakePuppet();
    auto e = p->animationState()->SetAnimation(0, "lift", false);  // 2 s
    int n = 0;
    e->complete.AddListener([&](TrackEntry&) { ++n; });
    runner.RunFor(1.9);
    EXPECT_EQ(n, 0);
    runner.RunFor(0.2);
    EXPECT_EQ(n, 1);
    runner.RunFor(3);
    EXPECT_EQ(n, 1);
    EXPECT_FLOAT_EQ(ArmY(p), 3);  // setup 1 + the last key's 2
    EXPECT_GE(e->trackTime(), e->animationEnd());
}

// The first entry is replaced at 0.5 s of its 1 s. Even with the 0.3 s mix it could only get to
// 0.8 s while fading out, so its end is not reached. The second plays for 2 s and completes once,
// at 1 s, as it doesn't loop.
TEST_F(Anim, EntryReplacedBeforeItsEndNeverRaisesComplete) {
    for (float mix : {0.0f, 0.3f}) {
        Puppet* p = MakePuppet();
        auto first = p->animationState()->SetAnimation(0, "pose0", false);
        int n = 0;
        first->complete.AddListener([&](TrackEntry&) { ++n; });
        runner.RunFor(0.5);
        auto second = p->animationState()->SetAnimation(0, "pose90", false);
        // Set before the next frame runs, so this replacement already fades with the given
        // duration.
        second->SetMixDuration(mix);
        int m = 0;
        second->complete.AddListener([&](TrackEntry&) { ++m; });
        runner.RunFor(2);
        EXPECT_EQ(n, 0) << "mix " << mix;
        EXPECT_EQ(m, 1) << "mix " << mix;
        EXPECT_TRUE(first->disposed());
    }
}

// Listeners run in the order they were added. The first removes itself and the second during the
// first completion, so the second is not called at all, while the third still gets both
// completions, at 1 s and 2 s.
TEST_F(Anim, HandlersMayUnsubscribeAndChangeTheStateWhileRaised) {
    Puppet* p = MakePuppet();
    AnimationState* state = p->animationState();
    auto e = state->SetAnimation(0, "spin", true);
    int once = 0, every = 0, later = 0;
    // Declared ahead of the handler and captured by reference, because the handler needs both
    // tokens and they are only known once AddListener has returned.
    ListenerToken self = 0, other = 0;
    self = e->complete.AddListener([&](TrackEntry& done) {
        ++once;
        done.complete.RemoveListener(self);
        done.complete.RemoveListener(other);  // a handler not yet called this time
    });
    other = e->complete.AddListener([&](TrackEntry&) { ++later; });
    e->complete.AddListener([&](TrackEntry&) { ++every; });
    runner.RunFor(2.5);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(every, 2);

    // Replacing and clearing from inside a handler.
    auto f = state->SetAnimation(0, "pose0", false);
    // Runs when pose0 ends at 1 s. It replaces the entry that is raising the event, clears
    // everything and starts another track, so only what was set last, on track 1, may be left
    // afterwards.
    f->complete.AddListener([&](TrackEntry&) {
        state->SetAnimation(0, "spin", true);
        state->ClearTracks();
        state->SetAnimation(1, "pose90", true);
    });
    runner.RunFor(1.5);
    EXPECT_EQ(state->GetCurrent(0), nullptr);
    ASSERT_NE(state->GetCurrent(1), nullptr);
    EXPECT_FLOAT_EQ(ArmRotation(p), 90);
}

// A loop takes the remainder, so 7.3 on the one-second spin gives 0.3 and exactly 2.0 gives 0, not
// the end. Without a loop the time is held at the duration: 7.3 on the two-second lift gives 2.
TEST_F(Anim, TrackTimeWrittenBeyondTheDurationWrapsForLoopsAndHoldsOtherwise) {
    struct Case {
        const char* animation;
        bool loop;
        float written, animationTime;
    };
    for (Case c : {Case{"spin", true, 7.3f, 0.3f}, Case{"spin", true, 2.0f, 0.0f},
                   Case{"lift", false, 7.3f, 2.0f}, Case{"lift", false, 1.5f, 1.5f}}) {
        Puppet* p = MakePuppet();
        auto e = p->animationState()->SetAnimation(0, c.animation, c.loop);
        int n = 0;
        e->complete.AddListener([&](TrackEntry&) { ++n; });
        e->SetTrackTime(c.written);
        // The track time keeps the value as written; only the animation time derived from it is
        // wrapped or held.
        EXPECT_FLOAT_EQ(e->trackTime(), c.written);
        EXPECT_NEAR(e->animationTime(), c.animationTime, 1e-4) << c.animation << " " << c.written;
        // A tick of zero applies the pose without moving time on.
        p->Tick(0);
        EXPECT_EQ(n, 0) << "writing the time is not playing through an end";
    }
    Puppet* p = MakePuppet();
    // 7.25 is a quarter turn into the eighth loop, so the arm stands at 90.
    p->animationState()->SetAnimation(0, "spin", true)->SetTrackTime(7.25f);
    p->Tick(0);
    EXPECT_NEAR(ArmRotation(p), 90, 1e-3);
}

// Two fades run side by side: track 0 goes from one pose to another, track 1 from a pose to
// nothing. Half way through their 1 s the arm is at 45 degrees and its height has lost half of the
// 1 unit that lift adds to the setup height.
TEST_F(Anim, MixCrossFadesBothPosesOverItsDuration) {
    Puppet* p = MakePuppet();
    AnimationState* state = p->animationState();
    state->SetAnimation(0, "pose0", true);
    auto lift = state->SetAnimation(1, "lift", true);
    lift->SetTrackTime(1);  // y = 2, held while it fades out
    lift->SetTimeScale(0);
    // One frame shows the old poses before the switch, so the fades have something to start from.
    runner.Step();
    auto to = state->SetAnimation(0, "pose90", true);
    to->SetMixDuration(1);
    state->SetEmptyAnimation(1, 1);
    runner.RunFor(0.5);
    EXPECT_NEAR(ArmRotation(p), 45, 2);
    EXPECT_NEAR(ArmY(p), 2 - 0.5f, 0.1);
    ASSERT_NE(to->mixingFrom(), nullptr);
    // 1.1 s in all, past the end of both fades: the values must now be exact and the faded entry
    // released.
    runner.RunFor(0.6);
    EXPECT_FLOAT_EQ(ArmRotation(p), 90);
    EXPECT_FLOAT_EQ(ArmY(p), 1);
    EXPECT_EQ(to->mixingFrom(), nullptr);
}

// With an empty animation on top, track 1 gives way to the 0 degrees of track 0, at once or over
// the mix.
TEST_F(Anim, EmptyAnimationOnTrackOneUncoversTrackZero) {
    for (float mix : {0.0f, 0.4f}) {
        Puppet* p = MakePuppet();
        AnimationState* state = p->animationState();
        state->SetAnimation(0, "pose0", true);
        state->SetAnimation(1, "pose90", true);
        runner.Step();
        EXPECT_FLOAT_EQ(ArmRotation(p), 90);
        state->SetEmptyAnimation(1, mix);
        // Just over half the mix: for 0.4 s that is about 0.217 s, which leaves roughly 41 of the
        // 90 degrees, within the tolerance. With no mix there is no half-way pose to check.
        runner.RunFor(mix / 2 + 1 / 60.0);
        if (mix > 0) {
            EXPECT_NEAR(ArmRotation(p), 45, 5);
        }
        // Once the mix is over the empty entry leaves the track by itself, so the track has no
        // current entry.
        runner.RunFor(mix / 2 + 0.05);
        EXPECT_FLOAT_EQ(ArmRotation(p), 0) << "mix " << mix;
        EXPECT_EQ(state->GetCurrent(1), nullptr);
        ASSERT_NE(state->GetCurrent(0), nullptr);
    }
}

// A positive delay counts from the start of the entry before it. Zero or less counts from that
// entry's end, or the end of its first loop: with the one-second pose0, -0.25 starts at 0.75 s. On
// an empty track the delay simply counts from now.
TEST_F(Anim, QueuedAnimationsStartAfterTheirDelay) {
    struct Case {
        const char* first;  // null: the track is empty
        bool firstLoops;
        float delay, startsAt;
    };
    for (Case c :
         {Case{"pose0", false, 0, 1}, Case{"pose0", false, -0.25f, 0.75f}, Case{"pose0", true, 0.5f, 0.5f},
          Case{"pose0", true, 0, 1}, Case{nullptr, false, 0.3f, 0.3f}}) {
        Puppet* p = MakePuppet();
        AnimationState* state = p->animationState();
        if (c.first) state->SetAnimation(0, c.first, c.firstLoops);
        auto q = state->AddAnimation(0, "pose90", true, c.delay);
        ASSERT_NE(q, nullptr);
        // The pose is read 0.05 s before and 0.05 s after the expected start, which is also why
        // the new entry's track time is then about 0.05.
        runner.RunFor(c.startsAt - 0.05);
        EXPECT_NE(ArmRotation(p), 90) << "delay " << c.delay;
        runner.RunFor(0.1);
        EXPECT_EQ(state->GetCurrent(0), q) << "delay " << c.delay;
        EXPECT_FLOAT_EQ(ArmRotation(p), 90) << "delay " << c.delay;
        EXPECT_NEAR(q->trackTime(), 0.05, 0.02);
    }
}

// Spin turns 360 degrees a second, so 0.25 s gives 90 at normal speed. The state's 2 doubles that,
// the entry's 0.5 halves it, and a zero in either one stops the arm.
TEST_F(Anim, TimeScalesOfTheStateAndTheEntryMultiply) {
    struct Case {
        float state, entry, expectedDegrees;  // after 0.25 s
    };
    for (Case c : {Case{1, 1, 90}, Case{2, 1, 180}, Case{1, 0.5f, 45}, Case{2, 0, 0}, Case{0, 1, 0}}) {
        Puppet* p = MakePuppet();
        p->animationState()->SetTimeScale(c.state);
        p->animationState()->SetAnimation(0, "spin", true)->SetTimeScale(c.entry);
        runner.RunFor(0.25);
        EXPECT_NEAR(ArmRotation(p), c.expectedDegrees, 1) << c.state << " x " << c.entry;
    }
}

// Each track changes only what its animation keys: lift still sets the height while pose90 sets
// the rotation. When a track is cleared, values no other track drives return to the setup pose,
// here rotation 0 and height 1.
TEST_F(Anim, HigherTracksLayerOverLowerOnesAndClearingATrackUncoversIt) {
    Puppet* p = MakePuppet();
    AnimationState* state = p->animationState();
    state->SetAnimation(0, "lift", true)->SetTrackTime(1);
    state->SetAnimation(1, "pose90", true);
    runner.Step();
    EXPECT_FLOAT_EQ(ArmRotation(p), 90);
    // Setup 1 plus 1 from lift; the slack covers the one frame that has played.
    EXPECT_NEAR(ArmY(p), 2, 0.02);
    state->ClearTrack(1);
    runner.Step();
    EXPECT_FLOAT_EQ(ArmRotation(p), 0);
    state->ClearTracks();
    runner.Step();
    EXPECT_FLOAT_EQ(ArmY(p), 1);
}

// Names are case sensitive and the list keeps the order of the JSON. Lift states no duration
// there, so its 2 s come from the last key. A request that can't be met returns null; tracks run
// from 0 to kMaxTracks - 1.
TEST_F(Anim, LookupsAndBadRequests) {
    Puppet* p = MakePuppet();
    const SkeletonData& data = p->animationState()->data();
    ASSERT_NE(data.FindAnimation("lift"), nullptr);
    EXPECT_FLOAT_EQ(data.FindAnimation("lift")->duration, 2);
    EXPECT_EQ(data.FindAnimation("Lift"), nullptr);
    std::vector<std::string> names;
    for (const Animation& a : data.animations) names.push_back(a.name);
    EXPECT_THAT(names, ::testing::ElementsAre("spin", "pose0", "pose90", "lift", "fade"));

    EXPECT_EQ(p->animationState()->SetAnimation(0, "missing", true), nullptr);
    EXPECT_EQ(p->animationState()->SetAnimation(-1, "spin", true), nullptr);
    EXPECT_EQ(p->animationState()->AddAnimation(AnimationState::kMaxTracks, "spin", true, 0), nullptr);
    EXPECT_TRUE(log.Contains("AnimationState.SetAnimation: track -1 is out of range (0 to 31)"));
    EXPECT_EQ(p->animationState()->GetCurrent(5), nullptr);
}

// Colour is interpolated between keys, so alpha is 0.75 at 0.25 s. Attachments switch at their
// key: bar, index 0, shows until 0.5 s and dot, index 1, from then on.
TEST_F(Anim, SlotColourAndAttachmentTimelines) {
    Puppet* p = MakePuppet();
    p->animationState()->SetAnimation(0, "fade", false)->SetTrackTime(0.25f);
    p->Tick(0);
    const Slot& slot = p->skeleton()->slots()[0];
    EXPECT_NEAR(slot.color.a, 0.75, 1e-3);
    EXPECT_EQ(slot.attachment, 0);
    p->animationState()->GetCurrent(0)->SetTrackTime(0.75f);
    p->Tick(0);
    EXPECT_EQ(slot.attachment, 1);
}

}  // namespace
}  // namespace pb::test

// The section fixture keeps its promises: each known animation lasts what its table says, and
// the speakers hear what a source plays.
#include "tests/support/SectionFixture.h"

#include <gmock/gmock.h>

namespace pb {
namespace {

// Adds nothing to its base; it only gives these tests a suite name of their own.
class SectionFixture : public test::SectionTest {};

TEST_F(SectionFixture, EveryKnownAnimationEndsWithinAFrameOfItsLength) {
    Puppet* puppet = AddPuppet(SceneNode::Create("Tester"));
    runner.Step();
    for (const test::KnownAnimation& a : test::kKnownAnimations) {
        SCOPED_TRACE(a.name);
        const Animation* found = puppet->skeletonData()->FindAnimation(a.name);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->duration, a.seconds);
        EXPECT_EQ(Seconds(a.name), a.seconds);

        int completions = 0;
        TrackEntryPtr e = puppet->animationState()->SetAnimation(0, a.name, a.loops);
        e->complete.AddListener([&](TrackEntry&) { ++completions; });
        // Stops one frame short of the end. The two frames stepped next reach one frame beyond it,
        // which leaves room for rounding on either side.
        runner.RunFor(a.seconds - 1.0 / 60);
        EXPECT_EQ(completions, 0) << "a frame before its end";
        runner.Step(2);
        EXPECT_EQ(completions, 1) << "a frame after its end";
        // A second full length brings a loop to its second end, while a one-shot must not complete
        // again.
        runner.RunFor(a.seconds);
        EXPECT_EQ(completions, a.loops ? 2 : 1) << "a loop goes round again, a one-shot holds";
        // A finished one-shot is not removed from its track: the same entry stays current.
        EXPECT_EQ(puppet->animationState()->GetCurrent(0), e);
    }
    // An unknown name gives 0 and not an error, so a misspelt name yields no waiting time.
    EXPECT_EQ(Seconds("no such animation"), 0);
}

TEST_F(SectionFixture, TheSpeakersHearAToneOnlyWhileItPlays) {
    auto* source = SceneNode::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(Tone("beep", 0.5f));
    runner.Step(3);
    EXPECT_EQ(HeardRms(), 0) << "nothing plays yet";
    EXPECT_TRUE(Sounding().empty());

    // Marks the output position, so the loudness below is measured from here on and the silent
    // frames before do not dilute it.
    const int64_t mark = HeardFrames();
    source->Play();
    runner.RunFor(0.25);
    EXPECT_EQ(Sounding(), (std::map<std::string, int>{{"beep", 1}}));
    EXPECT_GT(HeardRms(mark), 0.05);
    runner.RunFor(0.5);
    EXPECT_TRUE(Sounding().empty());
    // By now 0.75 seconds have passed since Play and the clip lasts 0.5, so the newest frames all
    // lie behind its end.
    EXPECT_LT(HeardRms(HeardFrames() - 4800), 1e-6) << "silent after the clip's end";
}

}  // namespace
}  // namespace pb

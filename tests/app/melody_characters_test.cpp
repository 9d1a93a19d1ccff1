// The melody figures: the simple one's resume rule, the bands' per-part stop behaviours (a track
// returning to idle and resuming at its saved time, a frozen track or animator going on where it
// stood), the animator state that isn't there, and the songbird's three notes a second apart.
#include <gtest/gtest.h>

#include "app/content/UiKit.h"
#include "app/melody/MelodyAdvancedCharacterController.h"
#include "app/melody/MelodyCharacterController.h"
#include "app/melody/RigTrackController.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "tests/support/SectionFixture.h"

namespace pb::test {
namespace {

using Advanced = MelodyAdvancedCharacterController;
using Stop = Advanced::StopBehavior;

class MelodyFigures : public SectionTest {
  protected:
    static TrackEntryPtr Current(Puppet* p, int track = 0) { return p->animationState()->GetCurrent(track); }
    // An empty track gives an empty name, so a comparison fails with a readable message instead of
    // crashing.
    static std::string Playing(Puppet* p, int track = 0) {
        auto e = Current(p, track);
        return e ? e->animation().name : "";
    }

    // A band: one puppet with the given track, and an animator with "idle" and "playing" states.
    Advanced* Band(Advanced::RigTrackConfig track, Stop animatorStop,
                   const std::string& melodyState = "playing") {
        SceneNode* root = SceneNode::Create("Band");
        root->SetActive(false);  // configured while asleep, as a builder does
        puppet = AddPuppet(SceneNode::Create("Lead", root));
        SceneNode* prop = SceneNode::Create("Prop", root);
        animator = prop->AddComponent<Animator>();
        // Built once and shared by the tests of this process, which works because it is const from
        // then on; speed and position belong to each Animator. "idle" is added first and is the
        // state the animator stands in until a melody starts.
        static auto controller = [] {
            auto c = std::make_shared<AnimatorController>();
            c->AddLayer("Base Layer");
            for (auto [name, seconds] : {std::pair{"idle", 2.0f}, {"playing", 1.0f}}) {
                auto clip = std::make_shared<AnimationClip>();
                clip->name = name;
                clip->length = seconds;
                clip->Add("", ClipProperty::Rotation, AnimationCurve::Linear(0, 0, seconds, 90));
                c->AddState(0, name, clip);
            }
            return std::shared_ptr<const AnimatorController>(c);
        }();
        animator->controller = controller;
        auto* band = root->AddComponent<Advanced>();
        band->rigSources = {{"lead", puppet->node(), {track}}};
        // The animator part has its own stop behaviour beside that of the puppet's track, so a
        // test can mix the two in one band.
        Advanced::AnimatorSourceConfig part;
        part.sourceName = "prop";
        part.animator = animator;
        part.melodyStateName = melodyState;
        part.stopBehavior = animatorStop;
        band->animatorSources = {part};
        // Woken only when both source lists are filled; the step then lets the band put its parts
        // into idle before a test looks at them.
        root->SetActive(true);
        runner.Step();
        return band;
    }
    static Advanced::RigTrackConfig Track(const char* melody, bool loop, Stop stop) {
        Advanced::RigTrackConfig t;
        t.melodyAnimationName = melody;
        t.loopMelodyAnimation = loop;
        t.stopBehavior = stop;
        return t;
    }

    // Set by Band and owned by the scene; they stay null in the tests that build their own figure.
    Puppet* puppet = nullptr;
    Animator* animator = nullptr;
};

TEST_F(MelodyFigures, AValidTrackTimeWrapsLoopsAndKeepsOneShotsJustShortOfTheirEnd) {
    struct Case {
        float saved, duration;
        bool loops;
        float expected;
    };
    // A loop keeps the remainder, so 7.3 of 2 gives 7.3 - 6 = 1.3. A one-shot at or past its end,
    // 4 or 9 of 4, is held at 3.999 so that it doesn't complete the moment it is set. Negative
    // times and a duration of zero give 0.
    const Case cases[] = {
        {7.3f, 2, true, 1.3f}, {4.0f, 4, false, 3.999f}, {2.5f, 4, false, 2.5f}, {9, 4, false, 3.999f},
        {-1, 4, false, 0},     {3, 0, true, 0},          {4, 2, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Advanced::GetValidTrackTime(c.saved, c.duration, c.loops), c.expected, 1e-4)
            << c.saved << " of " << c.duration << (c.loops ? " looping" : " once");
    // Each of these would poison the position an animator is replayed at, so they all become the
    // start.
    for (float bad : {-0.5f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
        EXPECT_EQ(Advanced::SanitizeNormalizedTime(bad), 0);
    EXPECT_EQ(Advanced::SanitizeNormalizedTime(2.5f), 2.5f) << "past one loop stays as it is";
}

TEST_F(MelodyFigures, ALoopingTrackPausedAtSevenPointThreeSecondsResumesAtOnePointThree) {
    Advanced* band = Band(Track("playing", true, Stop::ReturnToIdle), Stop::ReturnToIdle);
    EXPECT_EQ(Playing(puppet), "idle");
    band->StartMelodyAnimation();
    runner.RunFor(7.3);
    band->PauseMelodyAnimation();
    EXPECT_EQ(Playing(puppet), "idle");
    band->StartMelodyAnimation();
    EXPECT_EQ(Playing(puppet), "playing");
    // Six seconds of whole loops fall away from 7.3. The tolerance is little more than one frame
    // of a sixtieth of a second.
    EXPECT_NEAR(Current(puppet)->trackTime(), 1.3, 0.02);
}

TEST_F(MelodyFigures, AOneShotPausedAtItsEndResumesJustBeforeItAndRestartsWhenItCompletesWhilePlaying) {
    Advanced* band = Band(Track("celebration", false, Stop::ReturnToIdle), Stop::ReturnToIdle);
    band->StartMelodyAnimation();
    runner.RunFor(Seconds("celebration") - 0.2);
    band->PauseMelodyAnimation();
    // Moves the idle entry's time away from the saved one, so the resumed time can only come from
    // what the pause stored for the melody.
    Current(puppet)->SetTrackTime(0);  // idle plays on
    band->StartMelodyAnimation();
    EXPECT_NEAR(Current(puppet)->trackTime(), Seconds("celebration") - 0.2, 0.02);
    // Two frames past the end: the one-shot has completed and must already have begun again.
    runner.RunFor(0.2 + 2.0 / 60);
    EXPECT_EQ(Playing(puppet), "celebration");
    EXPECT_LT(Current(puppet)->trackTime(), 0.1) << "completed while the melody plays: from the top";
    // The pause and second start have not left an extra handler behind; two of them would answer
    // one completion twice.
    EXPECT_EQ(band->completionHandlerCount(), 1u);

    band->PauseMelodyAnimation();
    EXPECT_EQ(band->completionHandlerCount(), 0u);
    runner.RunFor(Seconds("celebration") + 0.1);
    EXPECT_EQ(Playing(puppet), "idle") << "after a pause a completion changes nothing";
}

TEST_F(MelodyFigures, PauseMelodyFreezesTheSameEntryAndGoesOnWithItOrSetsItAnewWhenReplaced) {
    Advanced* band = Band(Track("playing", true, Stop::PauseMelody), Stop::PauseMelody);
    band->StartMelodyAnimation();
    runner.RunFor(0.5);
    // Kept so that the later comparisons can tell whether the very same entry goes on or an equal
    // one was set in its place.
    TrackEntryPtr entry = Current(puppet);
    band->PauseMelodyAnimation();
    const float frozenAt = entry->trackTime();
    runner.RunFor(1);
    EXPECT_EQ(Current(puppet), entry);
    EXPECT_FLOAT_EQ(entry->trackTime(), frozenAt) << "frozen in place";
    EXPECT_EQ(animator->speed, 0);
    const float animatorAt = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;

    band->StartMelodyAnimation();
    EXPECT_EQ(Current(puppet), entry) << "the same entry goes on";
    // Freezing is undone by putting the speeds back to 1, on the track as well as on the animator;
    // a melody resumed with either at 0 would stand still.
    EXPECT_EQ(entry->timeScale(), 1);
    EXPECT_EQ(animator->speed, 1);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, animatorAt, 1e-4)
        << "replayed at its saved time";
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("playing"));

    runner.RunFor(0.25);
    band->PauseMelodyAnimation();
    // The frozen entry is no longer on the track, so setting its speed would move nothing. The
    // band has to notice this and start "playing" anew at about 0.75 seconds, the sum of both
    // stretches.
    puppet->animationState()->SetAnimation(0, "dance", true);  // something else took the track
    band->StartMelodyAnimation();
    EXPECT_NE(Current(puppet), entry);
    EXPECT_EQ(Playing(puppet), "playing");
    EXPECT_NEAR(Current(puppet)->trackTime(), frozenAt + 0.25, 0.03) << "set anew from the saved time";
}

TEST_F(MelodyFigures, AMissingAnimatorStateIsWarnedOnceAndTheStopBehaviourStillApplies) {
    // The controller has no "sing" state, while the puppet's track is valid, so only the animator
    // part meets the problem.
    Advanced* band = Band(Track("playing", true, Stop::ReturnToIdle), Stop::PauseMelody, "sing");
    const std::string warning = "Animator state 'sing' not found on layer 0 for Prop";
    band->StartMelodyAnimation();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle")) << "left unchanged";
    band->PauseMelodyAnimation();
    EXPECT_EQ(animator->speed, 0) << "frozen from the first pause";
    // With the start above that makes four starts of the melody, and the log must still hold a
    // single warning.
    for (int i = 0; i < 3; ++i) {
        band->StartMelodyAnimation();
        band->PauseMelodyAnimation();
    }
    EXPECT_EQ(log.Count(warning), 1);
}

TEST_F(MelodyFigures, TheSimpleFigureResumesWithinTheFirstCycleAndLoopsTracksBeyondItsFlags) {
    SceneNode* root = SceneNode::Create("Cow");
    Puppet* p = AddPuppet(SceneNode::Create("Body", root));
    auto* cow = root->AddComponent<MelodyCharacterController>();
    cow->melodyAnimationNames = {"playing", "dance"};
    cow->loopMelodyAnimations = {true};  // shorter than the names: track 1 loops
    runner.Step();
    EXPECT_TRUE(log.Contains("Found Puppet for melody character: Cow"));
    EXPECT_EQ(Playing(p), "idle");

    cow->StartMelodyAnimation();
    EXPECT_TRUE(Current(p, 1)->loop());
    runner.RunFor(1.2);
    cow->PauseMelodyAnimation();
    EXPECT_EQ(Playing(p), "idle");
    cow->StartMelodyAnimation();
    // 1.2 seconds lie within the first cycle, so the time is taken up again.
    EXPECT_NEAR(Current(p)->trackTime(), 1.2, 0.03);
    EXPECT_NEAR(Current(p, 1)->trackTime(), 1.2, 0.03) << "track 0's time applies to every track";

    runner.RunFor(1.5);  // past the first cycle of "playing"
    cow->PauseMelodyAnimation();
    cow->StartMelodyAnimation();
    // 1.2 and 1.5 make 2.7 seconds, more than one cycle. Unlike the bands, which keep the
    // remainder, this figure goes back to 0.
    EXPECT_EQ(Current(p)->trackTime(), 0) << "starts over";

    auto* lost = SceneNode::Create("Lost")->AddComponent<MelodyCharacterController>();
    // No step has run since the component was added, so the search for the puppet happens at that
    // moment. Without one, starting the melody must do nothing and not crash.
    EXPECT_TRUE(log.Contains("Puppet component not found on character or its children: Lost"));
    lost->StartMelodyAnimation();  // ignored
}

TEST_F(MelodyFigures, TheSongbirdSingsThreeNotesASecondApartAndStartsOverWhenAskedAgain) {
    SceneNode* bird = SceneNode::Create("Songbird");
    Puppet* p = AddPuppet(SceneNode::Create("Figure", bird));
    auto* rig = bird->AddComponent<RigTrackController>();
    // The names of a set go onto tracks by their place in the list: "happy" on 0, "dance" on 1.
    // The null clip among the notes must be skipped without ending the song.
    rig->puppetConfigs = {
        {p, {"idle"}, {"happy", "dance"}, {Tone("Do", 0.5f), nullptr, Tone("Mi", 0.5f), Tone("Sol", 0.5f)}}};
    rig->PlayPlayAnimationOnIndex(0);
    EXPECT_EQ(Playing(p, 0), "happy");
    EXPECT_EQ(Playing(p, 1), "dance");
    EXPECT_FALSE(Current(p, 1)->loop()) << "play sets run once";
    ASSERT_NE(rig->generatedAudioSource(), nullptr);
    EXPECT_EQ(rig->generatedAudioSource()->node()->name(), "RigTrackController_AudioSource");

    // What sounds at each moment: note, a second of silence, note, silence, note.
    std::string heard;
    // Four seconds cover the whole song: three notes of half a second and two silences of one
    // second make 3.5, which leaves a closing silence to record.
    for (int f = 0; f < 60 * 4; ++f) {
        auto now = Sounding();
        std::string note = now.empty() ? "-" : now.begin()->first;
        // Adds a name only when it differs from the last one, found after the last space, so
        // thirty frames of "Do" give one entry. Each entry brings its own space, hence the leading
        // one in the expected text.
        if (heard.empty() || heard.substr(heard.rfind(' ') + 1) != note) heard += " " + note;
        runner.Step();
    }
    EXPECT_EQ(heard, " Do - Mi - Sol -");

    rig->PlayPlayAnimationOnIndex(0);
    runner.RunFor(1.0);
    rig->PlayPlayAnimationOnIndex(0);  // in the gap after "Do"
    // Asked without a step in between: the first note sounds at once, and exactly one clip plays,
    // so the interrupted song adds nothing.
    EXPECT_EQ(Sounding(), (std::map<std::string, int>{{"Do", 1}})) << "from the first note again";

    rig->PlayIdleAnimationOnIndex(0);
    EXPECT_EQ(Playing(p), "idle");
    EXPECT_TRUE(Current(p)->loop());
    // There is a single config, at index 0; an index beyond it brings a warning and no access
    // outside the list.
    rig->PlayIdleAnimationOnIndex(3);
    EXPECT_TRUE(log.Contains("RigTrackController: invalid skeleton config at index 3 on Songbird"));
    // A config that is there but has no play set gets a warning of its own, apart from the one for
    // a bad index.
    rig->puppetConfigs[0].playAnimations = {};
    rig->PlayPlayAnimationOnIndex(0);
    EXPECT_TRUE(log.Contains("RigTrackController: playAnimations is empty at index 0 on Songbird"));
}

}  // namespace
}  // namespace pb::test

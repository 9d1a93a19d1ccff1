// The talking mascot: greeting, then lines and moves, each step 0.2 s after the longer of its
// animation and its voice clip; stopping keeps the last pose; the real mascot has every line.
#include <gtest/gtest.h>

#include <memory>

#include "app/content/AssetPaths.h"
#include "app/content/HomeSounds.h"
#include "app/content/SampleCast.h"
#include "app/homepage/HomepageUnicorn.h"
#include "engine/anim/CharacterKit.h"
#include "engine/anim/Puppet.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/backend/HeadlessAudioDevice.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace pb::test {
namespace {

// One bone and four animations: a greeting and a line of 1 s, a move and a jump of 0.5 s.
std::shared_ptr<SkeletonData> TinySkeleton() {
    auto data = std::make_shared<SkeletonData>();
    data->name = "tiny";
    data->bones.push_back(BoneData{.name = "root"});
    for (auto [name, seconds] : {std::pair{"greet", 1.0f}, {"line", 1.0f}, {"move", 0.5f}, {"jump", 0.5f}}) {
        Animation a;
        a.name = name;
        a.duration = seconds;
        data->animations.push_back(a);
    }
    data->Finish();
    return data;
}

std::shared_ptr<AudioClip> Voice(float seconds) {
    return AudioClip::Create("voice", int(seconds * 8000), 1, 8000);
}

class Mascot : public EngineTest {
  protected:
    // The mascot with one greeting, one line and one move; the greeting's clip lasts
    // `greetingClip` seconds (0: no clip). A voice of `volume` is on the node when given.
    HomepageUnicorn* Make(float greetingClip, std::vector<std::string> greetings = {"greet"},
                          float volume = -1) {
        SceneNode* manager = SceneNode::Create("Unicorn Manager");
        if (volume >= 0) manager->AddComponent<AudioSource>()->SetVolume(volume);
        auto* puppet = SceneNode::Create("Unicorn", manager)->AddComponent<Puppet>();
        puppet->SetSkeletonData(TinySkeleton());
        auto* unicorn = manager->AddComponent<HomepageUnicorn>();
        unicorn->puppet = puppet;
        unicorn->greetings = std::move(greetings);
        if (greetingClip > 0) unicorn->greetingsSounds = {Voice(greetingClip)};
        unicorn->randomTalks = {"line"};
        unicorn->betweenAnimation = {"move"};
        unicorn->tapAnimation = "jump";
        state = puppet->animationState();
        return unicorn;
    }

    // Runs `seconds` and records when each animation started on track 0.
    struct Start {
        std::string name;
        float time;
    };
    std::vector<Start> Watch(float seconds) {
        std::vector<Start> starts;
        const TrackEntry* last = state->GetCurrent(0).get();
        for (int i = 0, n = int(seconds * 60); i < n; ++i) {
            runner.Step();
            TrackEntryPtr e = state->GetCurrent(0);
            if (e && e.get() != last) starts.push_back({e->animation().name, Time::time()});
            last = e.get();
        }
        return starts;
    }

    AnimationState* state = nullptr;
    HeadlessAudioDevice audio{engine, false};
};

TEST_F(Mascot, EachStepStartsJustAfterTheLongerOfItsAnimationAndItsVoice) {
    struct Case {
        const char* what;
        float clip;    // seconds of the greeting's voice; 0 = none
        float volume;  // of the voice
        float gap;     // greeting start to the line's start
    };
    const Case cases[] = {
        {"no clip: the animation decides", 0, 1, 1.2f},
        {"a clip longer than the animation", 2, 1, 2.2f},
        {"a clip shorter than the animation", 0.5f, 1, 1.2f},
        {"silenced by the About panel: same timing", 2, 0, 2.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HomepageUnicorn* unicorn = Make(c.clip, {"greet"}, c.volume);
        std::vector<Start> starts = Watch(c.gap + 1.2f + 3 * 0.7f + 0.5f);
        ASSERT_GE(starts.size(), 6u);
        const char* order[] = {"greet", "line", "move", "move", "move", "line"};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(starts[i].name, order[i]) << i;
        const float t0 = starts[0].time;
        EXPECT_NEAR(starts[1].time - t0, c.gap, 0.04f);
        EXPECT_NEAR(starts[2].time - starts[1].time, 1.2f, 0.04f) << "a line without a clip";
        EXPECT_NEAR(starts[3].time - starts[2].time, 0.7f, 0.04f) << "moves are silent";
        Destroy(unicorn->node());
        runner.Step();
    }
}

TEST_F(Mascot, WhileTheVoiceOutlastsItsLineTheTalkMotionGoesOnThenStops) {
    Make(2.5f);
    runner.Step();
    TrackEntryPtr line = state->GetCurrent(0);
    ASSERT_EQ(line->animation().name, "greet");
    runner.RunFor(1.5);
    TrackEntryPtr talk = state->GetCurrent(HomepageUnicorn::kTalkTrack);
    ASSERT_TRUE(talk) << "the line's animation is over, its voice is not";
    EXPECT_EQ(talk->animation().name, "greet");
    EXPECT_TRUE(talk->loop());
    EXPECT_EQ(state->GetCurrent(0), line) << "track 0 keeps the line";
    runner.RunFor(1.3);  // the voice ended at 2.5 s
    EXPECT_FALSE(state->GetCurrent(HomepageUnicorn::kTalkTrack)) << "the mouth rests with the voice";
}

TEST_F(Mascot, ATapGigglesWithAJumpAsAStepOfItsOwnThenTheTalkLoopGoesOn) {
    HomepageUnicorn* unicorn = Make(3);
    unicorn->tapSound = Voice(0.8f);
    runner.RunFor(0.5);  // greeting
    unicorn->OnTapped();
    runner.Step();
    const float jumpAt = Time::time();
    ASSERT_EQ(state->GetCurrent(0)->animation().name, "jump");
    EXPECT_EQ(unicorn->audioSource->clip(), unicorn->tapSound) << "the giggle instead of the greeting";
    EXPECT_TRUE(unicorn->isReacting());
    TrackEntryPtr jump = state->GetCurrent(0);
    unicorn->OnTapped();  // a second tap in the giggle changes nothing
    runner.Step();
    EXPECT_EQ(state->GetCurrent(0), jump);
    // The giggle (0.8 s) outlasts the jump (0.5 s): the loop's next line 0.2 s after it.
    std::vector<Start> starts = Watch(1.2f);
    ASSERT_FALSE(starts.empty());
    EXPECT_EQ(starts[0].name, "line");
    EXPECT_NEAR(starts[0].time - jumpAt, 1.0f, 0.04f);
    EXPECT_TRUE(unicorn->playAnimationRandomly);

    unicorn->StopRandomAnimations();
    unicorn->OnTapped();
    runner.Step();
    EXPECT_EQ(state->GetCurrent(0)->animation().name, "jump") << "a stopped mascot still giggles";
    EXPECT_TRUE(Watch(3).empty()) << "and then stays still";
}

TEST_F(Mascot, StoppingDuringAMoveKeepsThatMoveAndPlaysNothingMore) {
    HomepageUnicorn* unicorn = Make(0);
    runner.RunUntil([&] { return state->GetCurrent(0) && state->GetCurrent(0)->animation().name == "move"; },
                    5);
    TrackEntryPtr move = state->GetCurrent(0);
    ASSERT_EQ(move->animation().name, "move");
    unicorn->StopRandomAnimations();
    EXPECT_FALSE(unicorn->playAnimationRandomly);
    EXPECT_TRUE(Watch(10).empty()) << "nothing further plays";
    EXPECT_EQ(state->GetCurrent(0), move) << "the move's animation stays on track 0";
    EXPECT_FALSE(unicorn->animationRoutine.running());
}

TEST_F(Mascot, AMissingAnimationIsSkippedWithAWarning) {
    Make(0, {"Home/En QN4 Home 99"});
    std::vector<Start> starts = Watch(1);
    EXPECT_EQ(log.Count("Animation not found: Home/En QN4 Home 99"), 1);
    ASSERT_FALSE(starts.empty());
    EXPECT_EQ(starts[0].name, "line") << "the talk loop goes on at once";
}

TEST_F(Mascot, ASkeletonWithoutAnyOfTheAnimationsDoesNotHang) {
    HomepageUnicorn* unicorn = Make(0, {"nothing"});
    unicorn->randomTalks = {"none"};
    unicorn->betweenAnimation = {"neither"};
    runner.RunFor(0.5);
    EXPECT_GE(log.Count("Animation not found: none"), 20) << "tried once a frame, not in a busy loop";
}

// The mascot of the home scene: every line and move the component names is in its skeleton
// file and in the kit's unicorn, and every spoken line has its voice.
TEST(HomepageMascotAssets, EveryLineAndMoveExistsAndEveryLineIsSpoken) {
    LogCapture log;
    SkeletonLoadResult loaded = SkeletonJson::Load(AssetPaths::Find("characters/unicorn.json"));
    ASSERT_TRUE(loaded) << loaded.error;
    auto file = loaded.data;
    auto kit = CharacterKit::Build(SampleCast::Unicorn());
    HomepageUnicorn defaults;
    std::vector<std::string> lines = defaults.greetings;
    lines.insert(lines.end(), defaults.randomTalks.begin(), defaults.randomTalks.end());
    EXPECT_EQ(defaults.randomTalks.size(), 21u);
    for (const auto& list : {lines, defaults.betweenAnimation})
        for (const auto& name : list) {
            EXPECT_NE(file->FindAnimation(name), nullptr) << name;
            EXPECT_NE(kit->FindAnimation(name), nullptr) << name;
        }
    for (const auto& name : lines) {
        auto voice = HomeSounds::VoiceLine(name);
        ASSERT_NE(voice, nullptr) << name;
        EXPECT_GT(voice->length(), 0.5f) << name;
        EXPECT_LT(voice->length(), 6.0f) << name;
    }
}

}  // namespace
}  // namespace pb::test

// The lullaby scene: which lullaby opens, choosing another, the music, and the characters'
// calm loop and their reaction to a touch anywhere on the screen.
#include <gtest/gtest.h>

#include <set>

#include "app/lullaby/LullabyAnimationController.h"
#include "app/lullaby/LullabyManager.h"
#include "engine/anim/Puppet.h"
#include "engine/core/Random.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/InputDriver.h"
#include "tests/app/moregames_fixture.h"

namespace pb::test {
namespace {

// A bare engine with lullabies made of known-length characters.
class LullabyCharacter : public SectionTest {
  protected:
    // The rig is in place before the controller is added, and the names are set before the step,
    // because the controller picks its first animation, and warns about missing names, in that
    // first frame.
    LullabyAnimationController* Character(std::vector<std::string> idles, std::vector<std::string> touches) {
        SceneNode* c = SceneNode::Create("Sleepy");
        AddPuppet(SceneNode::Create("Rig", c));
        auto* calm = c->AddComponent<LullabyAnimationController>();
        calm->idleAnimationNames = std::move(idles);
        calm->touchAnimationNames = std::move(touches);
        runner.Step();
        return calm;
    }
    static std::string Playing(LullabyAnimationController* c) {
        // Track 0 carries both the calm loop and the reaction; an empty track gives an empty name,
        // so comparisons fail instead of crashing.
        auto entry = c->puppet->animationState()->GetCurrent(0);
        return entry ? entry->animation().name : "";
    }
    InputDriver input{engine};
};

TEST_F(LullabyCharacter, ATouchAnywhereRestartsTheReactionAndTheLoopComesBackAfterTheLast) {
    LullabyAnimationController* c = Character({"idle"}, {"happy"});
    EXPECT_EQ(Playing(c), "idle");
    // The two taps lie near opposite corners of the screen; the reaction does not depend on
    // hitting the character.
    input.Tap({1800, 100});
    EXPECT_EQ(c->currentState, LullabyAnimationController::AnimationState::TouchReaction);
    EXPECT_EQ(Playing(c), "happy");
    runner.RunFor(0.3);
    input.Tap({100, 900});  // again, before the first reaction is over
    auto entry = c->puppet->animationState()->GetCurrent(0);
    EXPECT_EQ(entry->animation().name, "happy");
    // Without a restart the entry would stand at about 0.3 seconds by now.
    EXPECT_LT(entry->trackTime(), 0.1f);
    // This moment lies 0.2 seconds after the first reaction would have ended and 0.1 before the
    // end of the second. Still being in the reaction shows that the first tap's end no longer
    // counts; the next 0.15 seconds cross the real end.
    runner.RunFor(Seconds("happy") - 0.1);
    EXPECT_EQ(c->currentState, LullabyAnimationController::AnimationState::TouchReaction);
    runner.RunFor(0.15);
    EXPECT_EQ(c->currentState, LullabyAnimationController::AnimationState::Idle);
    EXPECT_EQ(Playing(c), "idle");
}

TEST_F(LullabyCharacter, EmptyNamesFallBackToIdleAndTouchAndMissingOnesAreRetried) {
    LullabyAnimationController* c = Character({}, {});
    EXPECT_TRUE(log.Contains("No idle animations specified for character: Sleepy"));
    EXPECT_TRUE(log.Contains("No touch animations specified for character: Sleepy"));
    // The fallback name "touch" is tried and not found, so the tap brings a warning and the
    // character stays in its loop instead of being stuck in a reaction.
    input.Tap({960, 540});  // the known skeleton has no "touch"
    EXPECT_TRUE(log.Contains("Animation 'touch' not found for character: Sleepy"));
    EXPECT_EQ(c->currentState, LullabyAnimationController::AnimationState::Idle);
    EXPECT_EQ(Playing(c), "idle");

    LullabyAnimationController* d = Character({"yawn"}, {"happy"});
    // Both characters are called "Sleepy", but the first never asks for "yawn", so the count
    // belongs to the second alone.
    const std::string warning = "Animation 'yawn' not found for character: Sleepy";
    EXPECT_EQ(log.Count(warning), 1);
    // The wait is tested from both sides: after 0.95 seconds there has been no new try, after 1.05
    // exactly one. A retry in each frame would flood the log.
    runner.RunFor(0.95);
    EXPECT_EQ(log.Count(warning), 1);
    runner.RunFor(0.1);
    EXPECT_EQ(log.Count(warning), 2);  // a second later, another pick
    (void)d;
}

TEST_F(LullabyCharacter, TheSceneOpensOnOneOfTheFirstThreeLullabies) {
    std::set<std::string> opened;
    // Fixed seeds make the picks the same on every run, and twelve of them are enough for each of
    // the three to turn up.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        Random::InitState(seed);
        SceneNode* root = SceneNode::Create("Lullaby Manager");
        auto* m = root->AddComponent<LullabyManager>();
        // Five songs are offered though only three may open, so a pick from the whole list would
        // show up as "Song 3" or "Song 4". They must be in the list before the step, when the
        // manager spawns its first lullaby.
        for (int i = 0; i < 5; ++i)
            m->templatesToSpawn.emplace_back(
                TemplateLibrary::Add(SceneNode::CreateDetached("Song " + std::to_string(i))));
        runner.Step();
        ASSERT_EQ(m->spawnedTemplates.size(), 1u);
        opened.insert(m->spawnedTemplates[0]->name());
        // Removed at once, so that no earlier manager is still at work when the next seed is
        // tried.
        DestroyImmediate(root);
    }
    // Equality of the sets proves both halves: each of the first three opens for some seed, and
    // the last two for none of these.
    EXPECT_EQ(opened, (std::set<std::string>{"Song 0(Clone)", "Song 1(Clone)", "Song 2(Clone)"}));
}

class LullabyScene : public MoreGamesTest {
  protected:
    void SetUp() override {
        // The qualified call goes straight to this base, so a SetUp of MoreGamesTest itself would
        // not run; launching and opening the scene are done here instead.
        SectionTestOn<AppTest>::SetUp();
        Launch();
        Open("Lullaby");
        manager = SceneNode::FindObjectOfType<LullabyManager>();
        ASSERT_NE(manager, nullptr);
    }
    LullabyManager* manager = nullptr;
};

TEST_F(LullabyScene, ALullabyPlaysAndAnotherOneReplacesIt) {
    ASSERT_EQ(manager->spawnedTemplates.size(), 1u);
    const auto sounding = Sounding();
    // Which lullaby opens is left to chance, so any of the three tunes will do.
    EXPECT_TRUE(sounding.count("brahms_lullaby") || sounding.count("twinkle_twinkle") ||
                sounding.count("au_clair_de_la_lune"))
        << (sounding.empty() ? "silence" : sounding.begin()->first);
    EXPECT_EQ(SceneNode::FindObjectsOfType<LullabyAnimationController>().size(), 2u);

    ASSERT_TRUE(TapNode("Lullaby 3"));
    runner.Step(2);
    // Still one: the new lullaby takes the place of the old instead of being added to it.
    ASSERT_EQ(manager->spawnedTemplates.size(), 1u);
    EXPECT_EQ(manager->spawnedTemplates[0]->name(), "Lullaby Au Clair de la Lune(Clone)");
    EXPECT_EQ(Sounding().count("au_clair_de_la_lune"), 1u);
    EXPECT_EQ(Sounding().size(), 1u);  // the old tune went with its lullaby
    // Takes the level of the last 800 frames heard, 48000 / 60, so the tune must really reach the
    // output and not merely be marked as playing.
    EXPECT_GT(HeardRms(HeardFrames() - 48000 / 60), 0.0);
}

}  // namespace
}  // namespace pb::test

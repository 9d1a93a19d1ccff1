// The instrument manager and the players: the happy and very happy sequences, the reaction that
// ends by time when no track can tell, the calm after two quiet seconds, selecting instruments,
// and notes that are out of range. Reaction lengths: "happy" 0.5 s, "very happy" 0.8 s.
#include <gtest/gtest.h>

#include "app/ads/InterstitialAdManager.h"
#include "engine/platform/Platform.h"
#include "tests/app/instruments_fixture.h"
#include "tests/support/FakeAndroidDevice.h"

namespace pb::test {
namespace {

using State = CharacterController::AnimationState;

// Adds a way to play notes by touch and a way to read what the player on stage is animating. The
// character is looked up anew on each call, so both keep working after a selection replaces it.
class Characters : public InstrumentsTest {
  protected:
    // Goes through real input at the key's centre, unlike PlayKey. The note has been played when
    // this returns, since the tests check the player's state without another step.
    void Note(int key = 0) { input.Tap(KeyCenter(key)); }
    // Gives an empty string for a track with nothing on it, but needs a current character with a
    // "Body" child that has a Puppet.
    std::string Playing(int track = 0) {
        auto* puppet = manager->currentCharacter()->FindChild("Body")->GetComponent<Puppet>();
        auto entry = puppet->animationState()->GetCurrent(track);
        return entry ? entry->animation().name : "";
    }
};

TEST_F(Characters, FourNotesEachAfterTheLastReactionGiveTheVeryHappyOne) {
    Build();
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(Playing(), "idle");
    for (int i = 1; i <= 3; ++i) {
        Note();
        EXPECT_EQ(Player()->currentState(), State::Happy) << "note " << i;
        EXPECT_EQ(Playing(), "happy");
        EXPECT_EQ(Player()->playCounter(), i);
        // Just past the 0.5 s reaction and well under the two quiet seconds that would reset the
        // counter, so the count carries over to the next note.
        runner.RunFor(0.52);
        EXPECT_EQ(Player()->currentState(), State::Idle) << "the happy track's end brings idle back";
    }
    // With the counter at 3, this note picks the bigger reaction and sets the counter back to 0,
    // so a new round begins.
    Note();
    EXPECT_EQ(Player()->currentState(), State::VeryHappy);
    EXPECT_EQ(Playing(), "very happy");
    EXPECT_EQ(Player()->playCounter(), 0);
    runner.RunFor(0.85);
    EXPECT_EQ(Player()->currentState(), State::Idle);
    EXPECT_EQ(Playing(), "idle");
}

TEST_F(Characters, TenQuickNotesDuringOneReactionCountOnce) {
    Build();
    // All ten calls fall within one frame. The first makes the player happy, and the other nine
    // arrive during that reaction and leave the counter at 1.
    for (int i = 0; i < 10; ++i) manager->PlayKey(i);
    EXPECT_EQ(Player()->currentState(), State::Happy);
    EXPECT_EQ(Player()->playCounter(), 1);
    EXPECT_EQ(Sounding().size(), 10u) << "every note sounds, even if the player doesn't count it";
}

TEST_F(Characters, APauseOfThreeSecondsStartsTheCountAgain) {
    Build();
    auto threeNotes = [&] {
        for (int i = 0; i < 3; ++i) {
            Note();
            EXPECT_NE(Player()->currentState(), State::VeryHappy);
            runner.RunFor(0.55);
        }
    };
    threeNotes();
    EXPECT_EQ(Player()->playCounter(), 3);
    runner.RunFor(3);
    EXPECT_FALSE(manager->isPlaying());
    EXPECT_EQ(Player()->playCounter(), 0) << "two quiet seconds calm the player";
    // Had the count stayed at 3, the first note here would bring VeryHappy and fail the check
    // inside the lambda.
    threeNotes();
    EXPECT_EQ(Player()->playCounter(), 3);
}

TEST_F(Characters, WithoutACompletionTrackTheReactionEndsByItsLength) {
    struct Case {
        const char* what;
        bool loop;
        double stillHappyAt, idleBy;
    };
    const Case cases[] = {
        {"a 0.5 s happy track", false, 0.45, 0.55},
        {"only looping tracks: 0.5 s", true, 0.45, 0.55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build({.player = [&](int, CharacterController& p) {
            auto& happy = p.happySkeletonTracks[0];
            happy.tracks = {Track{{"happy"}, c.loop, 0}, Track{{"wave"}, c.loop, 0}};
            // Only indices 0 and 1 exist, so there is no track to subscribe to and the timed
            // fallback has to end the reaction.
            happy.completionTrackIndex = 4;  // past the tracks
        }});
        Note();
        EXPECT_EQ(Player()->completionSubscriptionCount(), 0u);
        EXPECT_TRUE(Player()->fallbackRunning());
        // At 0.45 s the 0.3 s "wave" is already over, so still being happy shows that the longer
        // "happy" sets the length, looping or not.
        runner.RunFor(c.stillHappyAt);
        EXPECT_EQ(Player()->currentState(), State::Happy);
        runner.RunFor(c.idleBy - c.stillHappyAt);
        EXPECT_EQ(Player()->currentState(), State::Idle);
        EXPECT_EQ(Player()->playCounter(), 1) << "the count is kept";
    }
}

TEST_F(Characters, TheFirstSkeletonThatMayEndTheReactionDoes) {
    // A second skeleton whose "wave" (0.3 s) must not end the 0.5 s reaction.
    Build({.player = [](int, CharacterController& p) {
        // A copy, so clearing its completion flag leaves the original entry able to end the
        // reaction. It goes in at the front, so taking simply the first entry would choose the
        // wrong one.
        Tracks buddy = p.happySkeletonTracks[0];
        buddy.tracks = {Track{{"wave"}, false, 0}};
        buddy.useForCompletion = false;
        p.happySkeletonTracks.insert(p.happySkeletonTracks.begin(), buddy);
    }});
    Note();
    EXPECT_EQ(Player()->completionSubscriptionCount(), 1u);
    // "wave" ended at 0.3 s. The single subscription belongs to the original entry, which brings
    // idle back at 0.5 s, before the second check at 0.55 s.
    runner.RunFor(0.4);
    EXPECT_EQ(Player()->currentState(), State::Happy);
    runner.RunFor(0.15);
    EXPECT_EQ(Player()->currentState(), State::Idle);
}

TEST_F(Characters, AMissingAnimationIsNamedAndTheOtherTracksPlay) {
    Build({.player = [](int, CharacterController& p) {
        // The second track's only non-empty name is unknown to the skeleton. The problem must stay
        // with that track: "happy" still plays on track 0 and the state still changes.
        p.happySkeletonTracks[0].tracks = {Track{{"happy"}, false, 0}, Track{{"", "moonwalk", ""}, false, 0}};
    }});
    Note();
    EXPECT_TRUE(
        log.Contains("Animation 'moonwalk' not found on skeleton 'Body' in character 'Player 0(Clone)'."));
    EXPECT_EQ(Playing(0), "happy");
    EXPECT_EQ(Player()->currentState(), State::Happy);
}

TEST_F(Characters, KeysOutsideTheKeyboardDoNothing) {
    Build();
    // Keys run from 0 to 9, so these are the nearest values outside either end. They have no spot
    // to tap, hence the direct PlayKey calls.
    for (int key : {10, -1}) {
        manager->PlayKey(key);
        EXPECT_TRUE(Sounding().empty()) << key;
        EXPECT_FALSE(manager->isPlaying()) << key;
        EXPECT_EQ(Player()->currentState(), State::Idle) << key;
    }
}

TEST_F(Characters, ASelectorTapTicksAndBringsItsPlayerOnStage) {
    auto& device = Platform::Get().UseAndroid(std::make_unique<FakeAndroidDevice>());
    // Set before Build, so the whole scene sees this device. Android has createPredefined from API
    // level 29 on, so 33 allows the call counted below.
    device.apiLevel = 33;
    Build();
    SceneNode* first = manager->currentCharacter();
    EXPECT_EQ(first->name(), "Player 0(Clone)");
    input.Tap({400, 900});  // "Selector 1"
    runner.Step();
    EXPECT_EQ(manager->currentInstrumentIndex(), 1);
    EXPECT_EQ(manager->currentCharacter()->name(), "Player 1(Clone)");
    EXPECT_EQ(SceneNode::Find("Player 0(Clone)"), nullptr);
    // The ring's fill marks the selection: it must empty on the old selector as well as fill on
    // the new one.
    EXPECT_EQ(SceneNode::Find("Selector 0")->FindChild("Ring")->GetComponent<Image>()->fillAmount, 0);
    EXPECT_EQ(SceneNode::Find("Selector 1")->FindChild("Ring")->GetComponent<Image>()->fillAmount, 1);
    EXPECT_EQ(device.CountOf("createPredefined(2)"), 1);
    Note(4);
    EXPECT_EQ(Sounding().count("I1 4"), 1u) << "the new instrument's sound";
}

TEST_F(Characters, SelectingTheSelectedInstrumentGoesThroughThePacingAndBuildsThePlayerAnew) {
    auto* services = SceneNode::Create("Services");
    DontDestroyOnLoad(services);
    // Added before Build so that it is already there for the first selection; otherwise the zero
    // count below would prove nothing.
    services->AddComponent<InterstitialAdManager>();  // no ad is loaded: the flow completes at once
    Build();
    const std::string asked =
        "[InterstitialAdManager] ShowTemplateThenAd called. Force show ad: False, Show template: False";
    EXPECT_EQ(log.Count(asked), 0) << "the first selection never involves an ad";
    // A handle turns false once its node is destroyed, whereas a raw pointer would dangle and
    // could not be tested.
    Handle<SceneNode> before = manager->currentCharacter();
    // Leaves the old player in mid-reaction, so the idle state and cleared playing flag further
    // down can only come from a fresh start.
    Note();
    manager->SelectInstrument(0);
    EXPECT_EQ(log.Count(asked), 1);
    runner.Step(2);
    EXPECT_FALSE(before) << "the old player is gone";
    ASSERT_NE(manager->currentCharacter(), nullptr);
    EXPECT_EQ(manager->currentInstrumentIndex(), 0);
    EXPECT_EQ(Player()->currentState(), State::Idle);
    EXPECT_TRUE(Player()->idleRunning());
    EXPECT_FALSE(manager->isPlaying());
    // There are two instruments here, so 2 is one past the last. The count staying at 1 shows that
    // such an index is dropped before the ad flow is asked.
    for (int bad : {-1, 2}) manager->SelectInstrument(bad);
    EXPECT_EQ(log.Count(asked), 1) << "indices out of range are ignored";
}

TEST_F(Characters, APlayerWithoutControllerIsReportedAndKeysStaySilent) {
    Build();
    auto bare = SceneNode::CreateDetached("Bare Player");
    // Ownership of the detached node moves to the library; the returned pointer is what the
    // instrument refers to from then on.
    SceneNode* templ = TemplateLibrary::Add(std::move(bare));
    manager->instruments[1].characterTemplate = templ;
    manager->SelectInstrument(1);
    EXPECT_TRUE(log.Contains("Character template does not have CharacterController component!"));
    Note();
    EXPECT_TRUE(Sounding().empty());
}

TEST_F(Characters, TheSceneControllerShowsIconsAndReportsMissingParts) {
    auto icon = std::make_shared<Sprite>();
    Build({.instruments = 3});
    // A fresh controller over the same scene: 3 instruments, 2 buttons, the second without icon.
    auto* game = SceneNode::Find("Game Manager")->GetComponent<Instruments::GameManager>();
    // Shortened before the lists are copied, so the second controller gets three data entries but
    // two buttons. Entry 2 has an icon and no button to show it on, and must be passed over.
    game->instrumentButtons.pop_back();
    std::shared_ptr<const Sprite> own = SceneNode::Find("Selector 1")->GetComponent<Image>()->sprite;
    game->instrumentsData[0].icon = icon;
    game->instrumentsData[2].icon = icon;
    // The fields are filled in after AddComponent but before the next step, in which the
    // controller uses them.
    auto* copy = SceneNode::Create("Second Manager")->AddComponent<Instruments::GameManager>();
    copy->instrumentManager = game->instrumentManager;
    copy->instrumentButtons = game->instrumentButtons;
    copy->instrumentsData = game->instrumentsData;
    runner.Step();
    EXPECT_EQ(SceneNode::Find("Selector 0")->GetComponent<Image>()->sprite, icon);
    EXPECT_EQ(SceneNode::Find("Selector 1")->GetComponent<Image>()->sprite, own)
        << "no icon keeps the picture";

    SceneNode::Create("Empty")->AddComponent<Instruments::GameManager>()->instrumentManager = nullptr;
    runner.Step();
    // Exactly one message: the controller above, with its references in place, must not report
    // anything.
    EXPECT_EQ(log.Count("Cannot setup instrument manager: missing references"), 1);
}

}  // namespace
}  // namespace pb::test

namespace pb::test {
namespace {

// A plain TEST, because it creates its engines itself. The newest engine is the current one, and
// both SceneNode::Create and Instance() work on that.
TEST(SceneSingletons, AreOnePerEngineSoAnotherEnginesManagerNeverStandsIn) {
    Engine outer;
    auto* first = SceneNode::Create("Instrument Manager")->AddComponent<InstrumentManager>();
    EXPECT_EQ(InstrumentManager::Instance(), first);
    {
        Engine inner;  // a second app run, as a test makes one
        EXPECT_EQ(InstrumentManager::Instance(), nullptr) << "the outer engine's manager is not this one's";
        auto* own = SceneNode::Create("Instrument Manager")->AddComponent<InstrumentManager>();
        EXPECT_EQ(InstrumentManager::Instance(), own) << "and it does not refuse this engine's own";
    }
    // The inner engine was destroyed at the closing brace, which makes the outer one current again
    // with its manager still registered.
    EXPECT_EQ(InstrumentManager::Instance(), first);
}

}  // namespace
}  // namespace pb::test

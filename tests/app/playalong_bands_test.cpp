// The play-along bands, played with a finger: slides across the xylophone, the waves that grow
// and shrink, the duo whose figures go back to idle together, the surprise button's clips that
// never repeat too soon, and the dancer whose moves layer on tracks of their own. Figures show
// the known skeleton ("idle" 1.0 s, "playing" 2.0 s, "happy" 0.5 s, "celebration" 3.0 s…).
#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "app/content/UiKit.h"
#include "app/playalong/PlayAlongEightManager.h"
#include "app/playalong/PlayAlongFiveManager.h"
#include "app/playalong/PlayAlongNineManater.h"
#include "app/playalong/PlayAlongOneManager.h"
#include "app/playalong/PlayAlongSixManager.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputDriver.h"
#include "tests/support/SectionFixture.h"

namespace pb::test {
namespace {

// Builds each band from plain buttons, named tones and puppets in a small scene, plays it with
// presses, slides and keys, and reads back how often a clip sounds and which animation runs on
// which track. Build loads the scene at once and then steps two frames, so the lambda must have
// wired the controller completely before the first of them; tests copy the pointers they need out
// of it. Buttons lays the bars on a fixed grid, and Centre gives the point to press for an index.
// Count works by clip name, which is why Clips numbers its names.
class Bands : public SectionTest {
  protected:
    // Bar i starts at 100 + 200 * i and is 150 wide, which leaves a gap of 50 before the next.
    // Centre(2) is therefore 575, 250.
    static constexpr float kLeft = 100, kStep = 200, kWidth = 150, kY = 100, kHeight = 300;

    // Builds a band under "Main Canvas": `make` adds the controller and wires it to the pieces.
    void Build(const std::function<void(SceneNode* band)>& make) {
        // The function is captured by copy because the registration stays with the engine after
        // Build has returned.
        engine.scenes().Register("Band", [this, make] {
            SceneNode* canvas = UiKit::MainCanvas();
            SceneNode* band = UiKit::FillNode(canvas, "Band");
            make(band);
        });
        engine.scenes().LoadSceneNow("Band");
        runner.Step(2);
    }
    std::vector<Handle<Button>> Buttons(SceneNode* band, int n) {
        std::vector<Handle<Button>> out;
        for (int i = 0; i < n; ++i)
            out.emplace_back(UiKit::BigButton(band, "Bar " + std::to_string(i), "",
                                              {kLeft + kStep * i, kY, kWidth, kHeight}, Color::White()));
        return out;
    }
    std::vector<std::shared_ptr<AudioClip>> Clips(const std::string& prefix, int n) {
        std::vector<std::shared_ptr<AudioClip>> out;
        for (int i = 0; i < n; ++i) out.push_back(Tone(prefix + " " + std::to_string(i), 1));
        return out;
    }
    Puppet* Figure(SceneNode* band, const std::string& name) {
        Puppet* p = AddPuppet(UiKit::Node(band, name, {900, 500, 300, 400}));
        p->fitToRect = true;
        return p;
    }
    static Vec2 Centre(int i) { return {kLeft + kStep * i + kWidth / 2, kY + kHeight / 2}; }
    static std::string Track(Puppet* p, int track) {
        TrackEntryPtr e = p->animationState()->GetCurrent(track);
        // A track that has ended may hold an empty animation instead of no entry at all; both read
        // as "" here, so tests needn't tell them apart.
        return !e || e->isEmptyAnimation() ? "" : e->animation().name;
    }
    // A name that isn't in the map gets a fresh zero, so a clip that never sounded counts 0.
    static int Count(const std::string& clip) { return Sounding()[clip]; }

    InputDriver input{engine};
};

TEST_F(Bands, EightSoundsEachBarOnceASlideAndAgainOnlyAfterANewPress) {
    PlayAlongEightManager* eight = nullptr;
    Puppet* player = nullptr;
    Build([&](SceneNode* band) {
        eight = band->AddComponent<PlayAlongEightManager>();
        eight->xyloButtons = Buttons(band, 5);
        eight->buttonSounds = Clips("Bar", 5);
        eight->puppet = player = Figure(band, "Player");
        auto star = SceneNode::CreateDetached("Star");
        UiKit::Place(star.get(), {-20, -20, 40, 40});
        // The burst appears where the finger is; as a raycast target it could take the touch away
        // from the bars beneath.
        star->AddComponent<Image>()->raycastTarget = false;
        eight->templatesToSpawn = {TemplateLibrary::Add(std::move(star))};
    });
    EXPECT_EQ(Track(player, 0), "idle");

    input.Press(Centre(0));
    // The slide covers 800 units in 24 moves of about 33, far less than a bar's width of 150, so
    // no bar can be jumped over.
    input.Glide(Centre(0), Centre(4), 24);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Count("Bar " + std::to_string(i)), 1) << "bar " << i;
    // The finger is still down, so the way back belongs to the same slide and adds no sound.
    input.Glide(Centre(4), Centre(0), 24);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Count("Bar " + std::to_string(i)), 1) << "back over bar " << i;
    input.Release(Centre(0));
    input.Tap(Centre(2));
    EXPECT_EQ(Count("Bar 2"), 2) << "a new press plays it again";

    // Bursts hang directly under the canvas and not under the band. Five come from the slide and
    // one from the later tap, and none has been removed yet.
    int stars = 0;
    for (SceneNode* child : SceneNode::Find("Main Canvas")->children())
        stars += child->name() == "Star(Clone)";
    EXPECT_EQ(stars, 6) << "a burst for every note";
    EXPECT_TRUE(log.Contains("Star burst at y 250.0"));

    EXPECT_EQ(Track(player, 0), "playing");
    EXPECT_TRUE(eight->isPlaying());
    // The extra frame lets the finished animation be noticed and idle be set in its place.
    runner.RunFor(Seconds("playing") + 1.0 / 60);
    EXPECT_EQ(Track(player, 0), "idle") << "once, then idle";
    EXPECT_FALSE(eight->isPlaying());
}

TEST_F(Bands, EightWithOneOfFourBurstTemplatesEmptyShowsNoBurstForAboutAQuarterOfTheNotes) {
    PlayAlongEightManager* eight = nullptr;
    Build([&](SceneNode* band) {
        eight = band->AddComponent<PlayAlongEightManager>();
        eight->xyloButtons = Buttons(band, 2);
        eight->puppet = Figure(band, "Player");
        for (int i = 0; i < 3; ++i) {
            auto star = SceneNode::CreateDetached("Star " + std::to_string(i));
            UiKit::Place(star.get(), {-20, -20, 40, 40});
            eight->templatesToSpawn.emplace_back(TemplateLibrary::Add(std::move(star)));
        }
        // The empty entry stays in the draw, so a note that picks it shows nothing; it isn't
        // skipped in favour of another template.
        eight->templatesToSpawn.emplace_back(nullptr);
        // Long enough that no burst is removed before the count.
        eight->templateDestroyTime = 100;
    });
    for (int i = 0; i < 80; ++i) eight->TriggerButton(i % 2);
    int stars = 0;
    for (SceneNode* child : SceneNode::Find("Main Canvas")->children())
        stars += child->name().rfind("Star ", 0) == 0;
    // Three of four templates show something, so 80 notes give 60 bursts on average with a
    // standard deviation of about 3.9. The limits lie 15 to either side, which leaves room for
    // chance but would catch a choice that ignores the empty entry, with its 80.
    EXPECT_GT(stars, 45);
    EXPECT_LT(stars, 75);
}

TEST_F(Bands, EightsWavesStayFullWhileNotesComeAndShrinkAMomentAfterTheLast) {
    PlayAlongEightManager* eight = nullptr;
    Puppet* waves = nullptr;
    Build([&](SceneNode* band) {
        eight = band->AddComponent<PlayAlongEightManager>();
        eight->xyloButtons = Buttons(band, 3);
        eight->buttonSounds = Clips("Bar", 3);
        eight->puppet = Figure(band, "Player");
        eight->wavesAnimation = waves = Figure(band, "Waves");
    });
    auto scale = [&] { return waves->transform().localScale().x; };
    EXPECT_EQ(scale(), 0) << "small until the first note";
    for (int note = 0; note < 6; ++note) {
        eight->TriggerButton(note % 3);
        runner.RunFor(0.5);
        // The first note starts from 0 and is still growing, so the check begins with the second,
        // by when each new note must keep the size up and not start it over.
        if (note > 0) {
            EXPECT_GT(scale(), 83) << "about full after note " << note;
        }  // each note tweens on
    }
    // Half a second has already passed since the last note, so this stops one frame short of 1.2 s
    // after it, the last moment at full size.
    runner.RunFor(1.2 - 0.5 - 1.0 / 60);
    EXPECT_FLOAT_EQ(scale(), 85) << "full, and still so 1.2 s after the last note";
    // Now 1.5 s after the last note: the shrinking began at 1.2 s and takes 0.6 s, so half of 85
    // is left. The tolerance covers a frame or two either way.
    runner.RunFor(0.3 + 1.0 / 60);
    EXPECT_NEAR(scale(), 85 * 0.5f, 85 * 0.05f) << "half-way down";
    // This reaches 1.85 s, past the end of the shrinking at 1.8 s.
    runner.RunFor(0.35);
    EXPECT_FLOAT_EQ(scale(), 0);
}

TEST_F(Bands, FiveWithOneFigureMissingItsPlayingAnimationReturnsBothToIdleWhenTheOtherEnds) {
    PlayAlongFiveManager* five = nullptr;
    Puppet *left = nullptr, *right = nullptr;
    Build([&](SceneNode* band) {
        five = band->AddComponent<PlayAlongFiveManager>();
        five->buttons = Buttons(band, 4);
        five->buttonSounds = Clips("Pad", 4);
        five->primaryPuppet = left = Figure(band, "Left");
        five->secondaryPuppet = right = Figure(band, "Right");
        five->primaryPlayingAnimationName = "happy";
        // The skeleton has no such animation, so the right figure never starts and no end of its
        // own can be waited for.
        five->secondaryPlayingAnimationName = "drum roll";
    });
    input.Tap(Centre(1));
    EXPECT_EQ(Count("Pad 1"), 1);
    EXPECT_TRUE(log.Contains("Secondary playing animation 'drum roll' not found!"));
    EXPECT_EQ(Track(left, 0), "happy");
    EXPECT_EQ(Track(right, 0), "idle");
    EXPECT_TRUE(five->isPlaying());
    // The left figure's end alone must finish the round; waiting for both would keep isPlaying
    // true for good.
    runner.RunFor(Seconds("happy") + 1.0 / 60);
    EXPECT_EQ(Track(left, 0), "idle");
    EXPECT_EQ(Track(right, 0), "idle");
    EXPECT_FALSE(five->isPlaying());
}

TEST_F(Bands, OneRestartsTheButtonsOwnFigureAndPlaysTheSharedOneOnceAtATime) {
    PlayAlongOneManager* one = nullptr;
    Puppet* lead = nullptr;
    std::vector<Puppet*> own;
    Build([&](SceneNode* band) {
        one = band->AddComponent<PlayAlongOneManager>();
        auto buttons = Buttons(band, 3);
        one->buttonDataArray.resize(3);
        for (int i = 0; i < 3; ++i) {
            own.push_back(Figure(band, "Friend " + std::to_string(i)));
            // In order: the button, its clip, its own figure, that figure's idle name and its
            // playing name.
            one->buttonDataArray[i] = {buttons[i], Tone("Friend " + std::to_string(i), 1), own[i], "idle",
                                       "happy"};
        }
        one->universalPuppet = lead = Figure(band, "Lead");
    });
    input.Tap(Centre(0));
    EXPECT_EQ(Track(own[0], 0), "happy");
    EXPECT_EQ(Track(lead, 0), "playing");
    runner.RunFor(0.3);
    // The name reads "happy" before and after a restart, so the entry itself is kept to tell the
    // two apart.
    auto first = own[0]->animationState()->GetCurrent(0);
    input.Tap(Centre(0));
    EXPECT_NE(own[0]->animationState()->GetCurrent(0), first) << "restarted while it played";
    EXPECT_EQ(Count("Friend 0"), 2);
    // Counted from the second tap, which gave "happy" its full half second again.
    runner.RunFor(Seconds("happy") + 1.0 / 60);
    EXPECT_EQ(Track(own[0], 0), "idle");
    // The shared figure's 2.0 s began with the first tap, about 0.8 s ago, so it's still at it
    // while the friend has gone back to idle.
    EXPECT_TRUE(one->isUniversalPlaying());
    runner.RunFor(Seconds("playing"));
    EXPECT_EQ(Track(lead, 0), "idle");
    EXPECT_FALSE(one->isUniversalPlaying());
}

TEST_F(Bands, SixsClipsNeverRepeatWithinFourPressesAndWithoutHistoryTheFirstAlwaysPlays) {
    for (int history : {3, 0}) {
        SCOPED_TRACE("history " + std::to_string(history));
        PlayAlongSixManager* six = nullptr;
        Build([&](SceneNode* band) {
            six = band->AddComponent<PlayAlongSixManager>();
            six->mainButton = Buttons(band, 1)[0];
            // Five clips with three barred by the history leave two to choose from at any press.
            six->audioClips = Clips("Clip", 5);
            six->historySize = history;
            six->puppet = Figure(band, "Player");
        });
        std::deque<std::string> played;
        for (int press = 0; press < 10; ++press) {
            auto before = Sounding();
            // Taps and the space bar alternate, so both ways in must share one history.
            if (press % 2)
                input.Key(KeyCode::Space);
            else
                input.Tap(Centre(0));
            std::string clip;
            // Counts are compared, not names: without history the presses follow each other with
            // no wait, and another "Clip 0" may start over one still sounding.
            for (auto& [name, n] : Sounding())
                if (n > before[name]) clip = name;
            ASSERT_FALSE(clip.empty()) << "press " << press;
            if (history == 0) {
                EXPECT_EQ(clip, "Clip 0");
                continue;
            }
            // The last three clips are kept here, so any four presses in a row must give four
            // different ones.
            for (const std::string& recent : played) EXPECT_NE(clip, recent) << "press " << press;
            played.push_back(clip);
            if (played.size() > 3) played.pop_front();
            runner.RunFor(1.1);  // the clip ends
        }
    }
}

TEST_F(Bands, NineLayersEachButtonsMoveOnItsOwnTrackAndEachEndsOnItsOwn) {
    PlayAlongNineManater* nine = nullptr;
    Puppet* dancer = nullptr;
    Build([&](SceneNode* band) {
        nine = band->AddComponent<PlayAlongNineManater>();
        dancer = Figure(band, "Dancer");
        nine->buttons = Buttons(band, 4);
        // Names go with buttons by index, and button i plays on track i + 1: "happy" of button 1
        // runs on track 2, "celebration" of button 3 on track 4. Track 0 is left to idle.
        nine->buttonAnimationNames = {"dance", "happy", "playing2", "celebration"};
        nine->buttonSounds = Clips("Move", 4);
    });
    EXPECT_EQ(nine->puppet.Get(), dancer) << "found among its children";
    EXPECT_EQ(Track(dancer, 0), "idle");
    input.Tap(Centre(1));
    input.Tap(Centre(3));
    EXPECT_EQ(Track(dancer, 2), "happy");
    EXPECT_EQ(Track(dancer, 4), "celebration");
    EXPECT_EQ(Count("Move 1") + Count("Move 3"), 2);
    // The short move ends at 0.5 s while the other lasts 3.0 s, so its end must clear its own
    // track and no other.
    runner.RunFor(Seconds("happy") + 1.0 / 60);
    EXPECT_EQ(Track(dancer, 2), "") << "the short move is done";
    EXPECT_EQ(Track(dancer, 4), "celebration");
    EXPECT_EQ(Track(dancer, 0), "idle") << "the default shows underneath";
    runner.RunFor(Seconds("celebration"));
    EXPECT_EQ(Track(dancer, 4), "");
}

TEST_F(Bands, NineWithThreeNamesForFourButtonsWiresNone) {
    Puppet* dancer = nullptr;
    Build([&](SceneNode* band) {
        auto* nine = band->AddComponent<PlayAlongNineManater>();
        dancer = Figure(band, "Dancer");
        nine->buttons = Buttons(band, 4);
        // With one name short even the first three buttons stay silent on their tracks: the lists
        // are checked as a whole before anything is wired.
        nine->buttonAnimationNames = {"dance", "happy", "celebration"};
    });
    EXPECT_TRUE(log.Contains("Not enough animation names provided for all buttons."));
    for (int i = 0; i < 4; ++i) input.Tap(Centre(i));
    for (int t = 1; t <= 4; ++t) EXPECT_EQ(Track(dancer, t), "") << "track " << t;
}

}  // namespace
}  // namespace pb::test

// The timed music player: the shuffle, the 5- and 15-minute countdowns in playing time, pause,
// stop with and without the fade, and the buttons that show in each state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/homepage/HomepageManager.h"
#include "app/homepage/JustMusic.h"
#include "engine/backend/HeadlessAudioDevice.h"
#include "engine/ui/Button.h"
#include "tests/support/EngineFixture.h"

namespace pb::test {
namespace {

// Silent clips are enough: what counts is their length.
std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
    // At 1000 frames a second and one channel, 0.3 s is 300 frames and even the 400 s clip is just
    // 400,000, so long songs stay cheap.
    return AudioClip::Create(name, int(seconds * 1000), 1, 1000);
}

// Builds a player with its buttons, clicks them and moves time on with the runner, so minutes of
// music pass without waiting. Tests read the result from the player's fields, from its audio
// source, from the log (which clip started, when the timer ran) and, after Listen, from the
// samples themselves.
class MusicPlayer : public EngineTest {
  protected:
    // A player with `clips` and the transport and option buttons it wires itself.
    JustMusic* Make(std::vector<std::shared_ptr<AudioClip>> clips) {
        SceneNode* modal = SceneNode::Create("Modal");
        auto button = [&](const char* name) {
            return SceneNode::Create(name, modal)->AddComponent<Button>();
        };
        auto option = [&](const char* name) {
            SceneNode* n = SceneNode::Create(name, modal);
            n->AddComponent<Button>();
            // The child node stands for the option's mark: whether it is active says if the option
            // is chosen.
            SceneNode::Create(JustMusic::NoSelectedName, n);
            return n;
        };
        // Fields are set before the player wakes, as a template copy has them.
        modal->SetActive(false);
        player = modal->AddComponent<JustMusic>();
        player->audioClips = std::move(clips);
        player->playButton = button("Play");
        player->pauseButton = button("Pause");
        player->stopButton = button("Stop");
        player->selectionOne = option("Always");
        player->selectionTwo = option("Five");
        player->selectionThree = option("Fifteen");
        // Waking comes last: the player wires the clicks of the buttons it finds in its fields, so
        // one assigned after this would do nothing when clicked. The step then gives it a first
        // frame.
        modal->SetActive(true);
        runner.Step();
        return player;
    }
    // Valid after Make, since the player creates its own source when it wakes without one.
    AudioSource& source() { return *player->audioSource; }
    // Clip names in the order they started, from the log.
    std::vector<std::string> Played() {
        std::vector<std::string> names;
        // "Playing clip: " is 14 characters long, so substr(14) leaves the bare name.
        for (const std::string& t : log.texts())
            if (t.rfind("Playing clip: ", 0) == 0) names.push_back(t.substr(14));
        return names;
    }
    // Invokes the click directly, without a tap on the screen, so a test can also press a button
    // that is hidden at the moment.
    void Click(const Handle<Button>& b) { b->onClick.Invoke(); }
    void Click(const Handle<SceneNode>& option) { option->GetComponent<Button>()->onClick.Invoke(); }

    // From now on, keeps what is heard (a long test would keep too much).
    void Listen() {
        // The old device goes before the new one is made; a plain assignment would build the new
        // one first and have two on the engine for a moment.
        audio.reset();
        audio = std::make_unique<HeadlessAudioDevice>(engine, true);
    }
    // The largest jump between two neighbouring samples heard after frame `from` (a click).
    float LargestStep(size_t from = 0) const {
        const auto& p = audio->played();
        float step = 0;
        // Samples are interleaved in stereo, so i - 2 is the same channel one frame earlier.
        // Starting at 2 * from + 2 makes the first comparison the one between frame `from` and the
        // next.
        for (size_t i = 2 * from + 2; i < p.size(); ++i) step = std::max(step, std::fabs(p[i] - p[i - 2]));
        return step;
    }

    JustMusic* player = nullptr;
    std::unique_ptr<HeadlessAudioDevice> audio = std::make_unique<HeadlessAudioDevice>(engine, false);
};

// A song-like tone: 300 Hz at 0.5 with a soft 10 ms start. Its own largest step is 0.02, and at
// every frame boundary (800 samples, five whole periods) it stands at its peak.
std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds) {
    const int rate = 48000, n = int(seconds * rate);
    auto clip = AudioClip::Create(name, n, 1, rate);
    // The cosine begins at its peak, so without the ramp the first sample would jump straight to
    // 0.5 and count as a click. The ramp reaches 1 at sample 480, which is 10 ms. After it the
    // steepest step is 0.5 * 2π * 300 / 48000, about 0.02.
    for (int i = 0; i < n; ++i)
        clip->data()[size_t(i)] =
            std::min(1.0f, i / 480.0f) * 0.5f * std::cos(2 * 3.14159265f * 300 * i / rate);
    return clip;
}

constexpr float kClickStep = 0.05f;  // well above the tone's own steps, well below a cut at 0.5

TEST_F(MusicPlayer, EveryCycleOfTheShuffleIsAPermutationOfTheClips) {
    Make({Clip("a", 0.3f), Clip("b", 0.3f), Clip("c", 0.3f)});
    EXPECT_EQ(log.Count("Creating AudioSource component"), 1);
    Click(player->playButton);
    // A clip takes 0.3 s plus the 0.5 s gap and a frame or so, and 0.85 s leaves room for that.
    // Twelve such turns make sure of the nine clips needed below.
    runner.RunFor(12 * 0.85);
    std::vector<std::string> played = Played();
    ASSERT_GE(played.size(), 9u);
    // Cycles start at clips 0, 3 and 6. Sorting each three hides the order, which is random, and
    // leaves the rule: no clip repeats before all have played.
    for (size_t cycle = 0; cycle + 3 <= 9; cycle += 3) {
        std::vector<std::string> three(played.begin() + long(cycle), played.begin() + long(cycle) + 3);
        std::sort(three.begin(), three.end());
        EXPECT_EQ(three, (std::vector<std::string>{"a", "b", "c"})) << "cycle from clip " << cycle;
    }
}

TEST_F(MusicPlayer, FiveMinutesCountOnlyPlayingTimeThenTheMusicFadesOut) {
    // Longer than the 300 s countdown, so no gap between songs falls inside the test.
    Make({Clip("long", 400)});
    Click(player->selectionTwo);
    Click(player->playButton);
    EXPECT_TRUE(log.Contains("Timer started with 300 seconds remaining"));
    runner.RunFor(100);
    Click(player->pauseButton);
    EXPECT_NEAR(player->remainingTime, 200, 1);
    runner.RunFor(50);
    EXPECT_TRUE(source().isPaused());
    EXPECT_NEAR(player->remainingTime, 200, 1) << "paused time does not count";

    Click(player->playButton);
    EXPECT_TRUE(source().isPlaying()) << "the same clip resumes";
    // With the 100 s before the pause this makes 298 s, just short of the end; the 4 s allowed
    // below then cover the last 2.
    runner.RunFor(198);
    EXPECT_TRUE(player->isPlaying);
    EXPECT_FALSE(log.Contains("Timer completed, stopping playback"));
    ASSERT_TRUE(runner.RunUntil([&] { return !player->isPlaying; }, 4));
    EXPECT_TRUE(log.Contains("Timer completed, stopping playback"));
    // The player counts as stopped as soon as the fade begins, while its source sounds on until
    // the fade is over.
    EXPECT_TRUE(source().isPlaying()) << "fading, not cut";
    // Half of the 0.5 s fade, so the volume should be near 0.5. The 0.3 s that follow carry it
    // past the end.
    runner.RunFor(0.25);
    EXPECT_GT(source().volume(), 0.3f);
    EXPECT_LT(source().volume(), 0.7f);
    runner.RunFor(0.3);
    EXPECT_FALSE(source().isPlaying());
    EXPECT_EQ(source().volume(), 1) << "the volume is back for the next play";
    EXPECT_EQ(player->remainingTime, 0);
}

TEST_F(MusicPlayer, ChoosingFifteenMinutesWhilePlayingStartsAFreshShuffle) {
    Make({Clip("a", 60), Clip("b", 60)});
    Click(player->playButton);
    EXPECT_FALSE(log.Contains("Timer started with 300 seconds remaining")) << "until stopped: no countdown";
    runner.RunFor(2);
    Click(player->selectionThree);
    EXPECT_EQ(player->currentDuration, JustMusic::DurationOption::FifteenMinutes);
    EXPECT_TRUE(log.Contains("Timer started with 900 seconds remaining"));
    EXPECT_EQ(Played().size(), 2u) << "a new shuffle began";
    // The first song's index was forgotten along with the old shuffle; had it been carried over
    // there would be two.
    EXPECT_EQ(player->playedClipIndices.size(), 1u);
    EXPECT_TRUE(player->isPlaying);
    EXPECT_TRUE(source().isPlaying());
    EXPECT_EQ(source().volume(), 1);
    runner.RunFor(10);
    EXPECT_NEAR(player->remainingTime, 890, 1);
}

TEST_F(MusicPlayer, StopWhilePausedIsImmediateAndPlayDuringAFadeStartsAfresh) {
    Make({Clip("a", 60)});
    Click(player->playButton);
    runner.RunFor(1);
    Click(player->pauseButton);
    // A paused song makes no sound to fade, so stop takes effect within the click, with no step in
    // between.
    Click(player->stopButton);
    EXPECT_FALSE(source().isPlaying());
    EXPECT_FALSE(source().isPaused());
    EXPECT_FALSE(player->fadeRoutine.running()) << "no fade while paused";

    Click(player->playButton);
    runner.RunFor(1);
    Click(player->stopButton);
    ASSERT_TRUE(player->fadeRoutine.running());
    runner.RunFor(0.2);
    EXPECT_LT(source().volume(), 1);
    Click(player->playButton);
    EXPECT_FALSE(player->fadeRoutine.running()) << "the fade is cut";
    // The cut fade had already lowered the volume. Left there, the new song would play too softly.
    EXPECT_EQ(source().volume(), 1);
    EXPECT_TRUE(player->isPlaying);
    runner.RunFor(1);
    EXPECT_TRUE(source().isPlaying());
    // The old song, resumed instead of restarted, would stand at about 1 + 0.2 + 1 = 2.2 s.
    EXPECT_NEAR(source().time(), 1, 0.05) << "from the start of a clip";
}

TEST_F(MusicPlayer, APauseInTheGapBetweenSongsHoldsTheSequenceAndTheCountdown) {
    Make({Clip("a", 2), Clip("b", 2)});
    Click(player->selectionTwo);
    Click(player->playButton);
    ASSERT_TRUE(runner.RunUntil([&] { return !source().isPlaying(); }, 3));
    runner.RunFor(0.2);  // inside the 0.5 s gap
    Click(player->pauseButton);
    const float left = player->remainingTime;
    // Ten times the length of the gap, so a sequence that ignored the pause would have started the
    // next song long ago.
    runner.RunFor(5);
    EXPECT_EQ(Played().size(), 1u) << "no song starts while paused";
    EXPECT_FALSE(source().isPlaying());
    EXPECT_TRUE(player->playButton->node()->activeSelf());
    EXPECT_EQ(player->remainingTime, left) << "the countdown holds";

    Click(player->playButton);
    // One frame is enough: the rest of the gap is not waited out after a resume.
    runner.Step();
    ASSERT_EQ(Played().size(), 2u) << "resume starts the next song";
    EXPECT_TRUE(source().isPlaying());
    EXPECT_TRUE(player->pauseButton->node()->activeSelf());
    runner.RunFor(1.5);
    // Compared exactly because the countdown goes down by whole seconds: the 1.5 s since the
    // resume take off 1, not 1.5.
    EXPECT_EQ(player->remainingTime, left - 1) << "and the countdown runs again";
}

TEST_F(MusicPlayer, ClosingTheModalWhileMusicPlaysFadesItInsteadOfClicking) {
    Make({Tone("song", 30)});
    auto* home = SceneNode::Create("Homepage Manager")->AddComponent<HomepageManager>();
    // The player's close goes through the home manager, which must know the modal to remove it.
    // The field is a handle, so it reads as empty once the node is gone.
    home->_babyMusicModal = player->node();
    Listen();
    Click(player->playButton);
    runner.RunFor(1);
    const size_t closedAt = size_t(audio->framesPlayed());
    player->OnCloseModal();
    runner.Step(3);
    EXPECT_FALSE(home->_babyMusicModal) << "the modal is gone";
    // Looks from one frame (800 samples) before the close, so the boundary itself is included. The
    // tone stands at its peak there, so a hard cut would show as a step near 0.5.
    EXPECT_LT(LargestStep(closedAt - 800), kClickStep);
    const auto& p = audio->played();
    // The samples come in pairs, so size - 2 is the first channel of the last frame heard.
    EXPECT_EQ(p[p.size() - 2], 0.0f) << "and silent a frame later";
}

TEST_F(MusicPlayer, ChangingTheDurationWhileMusicPlaysFadesTheSongOut) {
    Make({Tone("a", 30), Tone("b", 30)});
    Listen();
    Click(player->playButton);
    runner.RunFor(1);
    const size_t changedAt = size_t(audio->framesPlayed());
    Click(player->selectionTwo);
    EXPECT_TRUE(source().isPlaying()) << "a fresh shuffle starts at once";
    runner.RunFor(0.25);
    EXPECT_LT(LargestStep(changedAt - 800), kClickStep);
    // Halfway through the 0.5 s fade the old song is still heard under the new one.
    std::vector<float> old(800);
    // 800 samples hold five whole periods of the tone, so the peak is sure to be among them. Both
    // tones have the same pitch and are in step, so they add up: about 0.25 from the fading song
    // and 0.5 from the new one, 0.75 together.
    player->audioSource->GetOutputData(old, 0);
    float peak = 0;
    for (float v : old) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.6f) << "two songs for a moment";
    // 0.25 + 0.4 = 0.65 s after the change, past the end of the 0.5 s fade.
    runner.RunFor(0.4);
    player->audioSource->GetOutputData(old, 0);
    peak = 0;
    for (float v : old) peak = std::max(peak, std::fabs(v));
    EXPECT_NEAR(peak, 0.5f, 0.01f) << "then only the new one";
}

TEST_F(MusicPlayer, TheButtonsShowWhatCanBeDoneInEachState) {
    Make({Clip("a", 60)});
    // Names the visible buttons in a fixed order, so one comparison catches a button missing as
    // well as one too many.
    auto shown = [&] {
        return std::string(player->playButton->node()->activeSelf() ? "play " : "") +
               (player->pauseButton->node()->activeSelf() ? "pause " : "") +
               (player->stopButton->node()->activeSelf() ? "stop" : "");
    };
    EXPECT_EQ(shown(), "play stop");
    Click(player->playButton);
    EXPECT_EQ(shown(), "pause stop");
    Click(player->pauseButton);
    EXPECT_EQ(shown(), "play stop");
    EXPECT_TRUE(log.Contains("Pause button pressed. isPlaying: True, isPaused: False"));
    Click(player->playButton);
    // A paused player still counts as playing; the two flags together tell a pause from a stop.
    // The line is logged before the press changes them.
    EXPECT_TRUE(log.Contains("Play button pressed. isPaused: True, isPlaying: True"));
    Click(player->stopButton);
    EXPECT_EQ(shown(), "play stop");
    EXPECT_TRUE(log.Contains("Stop button pressed. isPlaying: True"));
    // The button is hidden by now, so this click stands for one that arrives late.
    Click(player->pauseButton);
    EXPECT_TRUE(log.Contains("Pause button pressed. isPlaying: False, isPaused: False"))
        << "ignored when stopped";
}

TEST_F(MusicPlayer, WithoutClipsThePlayerWarnsAndStaysStopped) {
    Make({});
    Click(player->playButton);
    EXPECT_TRUE(log.Contains("No audio clips assigned to JustMusic"));
    EXPECT_FALSE(player->isPlaying);
    EXPECT_TRUE(player->playButton->node()->activeSelf());
    // No option has the index 7. The player ends up at until stopped, which is also where it
    // began.
    player->SetDurationOption(7);
    EXPECT_EQ(player->currentDuration, JustMusic::DurationOption::UntilStopped);
}

}  // namespace
}  // namespace pb::test

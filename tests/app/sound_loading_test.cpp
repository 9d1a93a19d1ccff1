// Sounds made while the child plays: a first visit with an empty audio cache shows its scene and
// moves at once while the workers make the sounds, a key tapped before its note is ready is heard
// once the note arrives, and a tapped note starts at once. The pool's hold keeps every sound
// pending for as long as a test needs, so nothing here depends on the machine's speed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>

#include "app/content/SoundPool.h"
#include "app/shared/SidebarManager.h"
#include "app/shell/SceneNavigator.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/HeadlessAudioDevice.h"
#include "engine/backend/Renderer.h"
#include "tests/support/AppFixture.h"

namespace pb::test {
namespace {

class SoundLoading : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        if (const char* shared = std::getenv("PLAYBAND_AUDIO_CACHE")) sharedCache = shared;
        SoundPool::Get().SetSettleEachFrame(false);  // as in a window: frames never wait for sounds
    }
    void TearDown() override {
        SoundPool::Get().Hold(false);
        SoundPool::Get().SetSettleEachFrame(true);
        if (sharedCache)
            ::setenv("PLAYBAND_AUDIO_CACHE", sharedCache->c_str(), 1);
        else
            ::unsetenv("PLAYBAND_AUDIO_CACHE");
        AppTest::TearDown();
    }
    // A first launch on this machine: nothing rendered yet.
    void EmptyCache() {
        const auto folder = dataDir / "audio-cache";
        std::filesystem::remove_all(folder);
        ::setenv("PLAYBAND_AUDIO_CACHE", folder.c_str(), 1);
    }
    // Goes to `scene` and counts the frames (1/60 s each) until it is the active one; -1 when it
    // isn't within two seconds.
    int FramesToOpen(const std::string& scene) {
        SceneNavigator::NavigateTo(scene);
        for (int f = 1; f <= 120; ++f) {
            runner.Step();
            if (engine.scenes().activeSceneName() == scene) return f;
        }
        return -1;
    }
    // Pixels that change over `frames` frames, on a small software picture.
    int PixelsMovingOver(int frames) {
        auto renderer = Renderer::CreateSoftware(480, 270);
        if (!renderer) return -1;
        renderer->Attach(engine);
        std::vector<uint32_t> before, after;
        runner.Step();
        renderer->ReadPixels(before);
        runner.Step(frames);
        renderer->ReadPixels(after);
        renderer->Detach();
        int moving = 0;
        for (size_t i = 0; i < before.size() && i < after.size(); ++i) moving += before[i] != after[i];
        return moving;
    }
    Vec2 Center(const std::string& name) {
        Rect r;
        SceneNode* n = SceneNode::Find(name);
        EXPECT_TRUE(n && n->transform().ScreenRect(r)) << name;
        return r.center();
    }
    static void MuteTheList() {
        if (auto* list = SceneNode::FindObjectOfType<SidebarManager>())
            for (auto& source : list->audioSource) source->SetMute(true);
    }
    static std::map<std::string, int> Sounding() {
        std::map<std::string, int> out;
        for (auto& s : AudioSource::Playing()) ++out[s.clip];
        return out;
    }
    static double Rms(const std::vector<float>& samples, size_t from = 0) {
        double sum = 0;
        for (size_t i = from; i < samples.size(); ++i) sum += double(samples[i]) * samples[i];
        return samples.size() > from ? std::sqrt(sum / double(samples.size() - from)) : 0;
    }
    // The sounds arrive: the hold ends and what the workers make reaches the scene's clips.
    void SoundsArrive() {
        SoundPool::Get().Hold(false);
        SoundPool::Get().WaitUntilReady();
        runner.Step();
    }

    std::optional<std::string> sharedCache;
};

// The scenes a child reaches first, each entered with an empty cache and no sound made yet.
TEST_F(SoundLoading, AFirstVisitShowsAndMovesAtOnceWhileItsSoundsAreMade) {
    EmptyCache();
    Launch();
    runner.Step(2);
    SoundPool::Get().Hold(true);  // no sound is ready in this test, however fast the machine
    for (const char* scene : {"HomeScene", "Instruments", "PlayAlong"}) {
        SCOPED_TRACE(scene);
        const int frames = FramesToOpen(scene);
        ASSERT_GT(frames, 0) << "never shown";
        EXPECT_LE(frames, 30) << "shown within half a second of simulated time";
        Settle(2);
        EXPECT_GT(SoundPool::Get().pending(), 0)
            << "its sounds are still being made: nothing waited for them";
        EXPECT_GT(PixelsMovingOver(20), 0) << "the scene moves while it waits";
    }
}

// The hold stands in for a slow first render: the notes are still being made when the keys are
// tapped.
TEST_F(SoundLoading, KeysTappedBeforeTheirNotesAreReadyAreEachHeardOnceWhenTheyArrive) {
    Launch();
    SoundPool::Get().Hold(true);
    ASSERT_GT(FramesToOpen("Instruments"), 0);
    Settle(2);
    MuteTheList();
    HeadlessAudioDevice speakers(engine);
    for (const char* key : {"Key 0", "Key 5"}) ASSERT_TRUE(TapNode(key));
    runner.Step(20);
    EXPECT_EQ(Sounding()["Piano 0"], 1) << "waiting for its note";
    EXPECT_EQ(Sounding()["Piano 5"], 1);
    EXPECT_LT(Rms(speakers.played()), 1e-4) << "nothing to hear yet, and no crash";

    const size_t arrival = speakers.played().size();
    SoundsArrive();
    runner.Step(10);
    EXPECT_GT(Rms(speakers.played(), arrival), 0.01) << "heard once ready";
    EXPECT_EQ(Sounding()["Piano 0"], 1) << "once, not lost and not doubled";
    EXPECT_EQ(Sounding()["Piano 5"], 1);
    for (const LogLine& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

// Every instrument's first key, on a warm cache: samples of the tap's frame that pass before the
// note is heard (above -60 dBFS).
TEST_F(SoundLoading, ATappedNoteIsHeardWithin32SamplesOfItsFrame) {
    SoundPool::Get().SetSettleEachFrame(true);
    Launch();
    ASSERT_GT(FramesToOpen("Instruments"), 0);
    Settle(2);
    MuteTheList();
    HeadlessAudioDevice speakers(engine);
    for (const char* instrument : {"Piano", "Xylophone", "Guitar", "Drums", "Trumpet", "Violin"}) {
        SCOPED_TRACE(instrument);
        ASSERT_TRUE(TapNode(std::string(instrument) + " Selector"));
        runner.Step(2);
        // The last instrument's note dies away first.
        runner.RunUntil([] { return Sounding().empty(); }, 5);
        speakers.Clear();
        runner.Step(2);
        ASSERT_LT(Rms(speakers.played()), 1e-4) << "quiet before the tap";
        speakers.Clear();
        const Vec2 at = Center("Key 0");
        input.Press(at);
        input.Release(at);
        const auto& heard = speakers.played();
        size_t first = 0;
        while (first < heard.size() && std::fabs(heard[first]) < 1e-3f) ++first;
        ASSERT_LT(first, heard.size()) << "heard nothing";
        EXPECT_LE(first / 2, 32u);
    }
}

}  // namespace
}  // namespace pb::test

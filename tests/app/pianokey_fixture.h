// The piano-key scene of the whole app, opened straight from the navigator, with a recording
// synthesizer (what the song and the taps sound is written down) and short songs made on the
// spot, so a round lasts a second or two.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/pianokey/MidiKeySpawn.h"
#include "app/pianokey/MidiSceneManager.h"
#include "app/shell/SceneNavigator.h"
#include "engine/midi/MidiFile.h"
#include "engine/midi/MidiWriter.h"
#include "engine/midi/SongDeck.h"
#include "engine/midi/SynthService.h"
#include "tests/midi/RecordingSynth.h"
#include "tests/support/AppFixture.h"

namespace pb::test {

class PianoKeyTest : public AppTest {
  protected:
    static constexpr int kTapChannel = 15;  // the StreamSynth's

    void SetUp() override {
        AppTest::SetUp();
        synth = std::make_shared<RecordingSynth>();
        engine.Service<SynthService>().SetSynthesizer(synth);
        Launch();
    }

    void Open() {
        SceneNavigator::NavigateTo("PianoKey");
        runner.RunUntil([&] { return engine.scenes().activeSceneName() == "PianoKey"; }, 5);
        ASSERT_EQ(engine.scenes().activeSceneName(), "PianoKey");
        Settle();
    }
    // Picks song `index` on the selection screen (while a song plays the selection is hidden:
    // then as the end of a round does) and lets its round start.
    void Pick(int index) {
        if (!TapNode("Song " + std::to_string(index))) Manager()->SpawnTemplateByIndex(index);
        runner.Step(3);
        ASSERT_NE(Spawn(), nullptr);
    }
    // A song of one moment per group of notes (a chord when a group has several), `stepMs`
    // apart, then `restMs` of silence before its end.
    static std::shared_ptr<const MidiFile> Song(const std::vector<std::vector<int>>& moments,
                                                int stepMs = 400, int restMs = 0) {
        MidiWriter w(480);
        int t = w.AddTrack("Melody");
        w.Tempo(0, 125);  // 480 ticks = 480 ms
        int64_t tick = 0;
        for (const auto& moment : moments) {
            for (int key : moment) w.Note(t, tick, stepMs * 9 / 10, 0, key, 90);
            tick += stepMs;
        }
        w.EndAt(t, tick + restMs);
        auto bytes = w.Bytes();
        std::string error;
        auto song = MidiFile::Parse(bytes.data(), bytes.size(), error);
        EXPECT_TRUE(song) << error;
        return std::make_shared<const MidiFile>(std::move(*song));
    }
    // Gives the live song object another tune and starts a round of it in `mode` (through the
    // mode selectors' own path, which clears the keys and starts the song from 0).
    void PlayIn(int mode, std::shared_ptr<const MidiFile> song) {
        Deck()->SetSong(std::move(song));
        Spawn()->ChangeType(mode);
        runner.Step();
    }

    static MidiKeySpawn* Spawn() { return SceneNode::FindObjectOfType<MidiKeySpawn>(); }
    static MidiSceneManager* Manager() { return SceneNode::FindObjectOfType<MidiSceneManager>(); }
    static SongDeck* Deck() { return Spawn() ? Spawn()->songDeck.Get() : nullptr; }

    // Taps the piano key of `lane` in the current mode.
    bool TapLane(int lane) {
        const int mode = Spawn()->type;
        SceneNode* key =
            SceneNode::FindWithTag("PianoKey" + std::to_string(mode) + "_" + std::to_string(lane + 1));
        Rect r;
        if (!key || !key->transform().ScreenRect(r)) return false;
        input.Tap(r.center());
        return true;
    }
    // Keys the stream synthesizer sounded for taps.
    std::vector<int> TappedNotes() const {
        std::vector<int> out;
        for (auto& m : synth->Of(0x90))
            if ((m.status & 0x0F) == kTapChannel && m.data2 > 0) out.push_back(m.data1);
        return out;
    }
    static bool Shown(const std::string& name) {
        SceneNode* n = SceneNode::Find(name);
        return n && n->activeInHierarchy();
    }
    static int FallingKeys() {
        int n = 0;
        for (SceneNode* r : SceneNode::LiveRoots())
            r->Walk([&](SceneNode* x) { n += x->name() == "Falling Key(Clone)" && x->activeInHierarchy(); });
        return n;
    }

    std::shared_ptr<RecordingSynth> synth;
};

}  // namespace pb::test

// SongDeck: the MIDI file player component. It plays a song against the game clock (it
// follows the time scale and stands still while its node is inactive), sends each event to a
// synthesizer as it falls due, and raises OnNoteEvents on the main thread, from its Update,
// with the list of events due at one moment of the song (a chord arrives as one list).
//
//   auto* deck = node->AddComponent<SongDeck>();
//   deck->Load("assets/midi/twinkle_twinkle.mid");
//   deck->OnNoteEvents.AddListener([](const std::vector<MidiEvent>& due) { ... });
//   deck->Play();
//
// States: stopped (position 0 after Stop) -> playing -> paused -> playing ... -> ended (not
// playing, position at the end). isPlaying() stays true while paused. Play after the end
// starts again from 0.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/midi/MidiEvent.h"
#include "engine/midi/MidiFile.h"

namespace pb {

class Synthesizer;

class SongDeck : public Component {
    PB_COMPONENT(SongDeck)
  public:
    bool playOnStart = false;  // start playing the loaded song at Start

    // Reads a song file. On failure logs an error and keeps no song.
    bool Load(const std::string& path);
    // Sets the song (shared, not copied); stops whatever played.
    void SetSong(std::shared_ptr<const MidiFile> song);
    const MidiFile* song() const { return song_.get(); }

    // The synthesizer that sounds the song; without one, the engine's SynthService's.
    void SetSynthesizer(std::shared_ptr<Synthesizer> synth) { synth_ = std::move(synth); }

    // Plays from the position, or resumes when paused.
    void Play();
    // Holds the song where it is, for as long as it takes; sounding notes are released.
    void Pause();
    // Silences every sounding note at once and rewinds to 0.
    void Stop();

    double position() const { return positionMs_; }  // milliseconds
    // Moves to `ms` (clamped to the song); events at exactly `ms` are still to come.
    void SetPosition(double ms);
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    double duration() const { return song_ ? song_->durationMs() : 0; }  // milliseconds
    // The latest event sent, if any.
    const std::optional<MidiEvent>& lastEvent() const { return lastEvent_; }

    Event<const std::vector<MidiEvent>&> OnNoteEvents;

  protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    Synthesizer* synth();
    void Dispatch();
    void Send(const MidiEvent& e);
    void ReleaseSounding();
    void RestoreChannelState();  // programs and controllers set before the position
    void Seek(double ms);

    std::shared_ptr<const MidiFile> song_;
    std::shared_ptr<Synthesizer> synth_;
    bool playing_ = false;
    bool paused_ = false;
    double positionMs_ = 0;
    size_t cursor_ = 0;                   // next event to send
    uint64_t startFrame_ = ~uint64_t(0);  // the frame Play was called in: no time passes in it
    unsigned generation_ = 0;             // bumped by every jump, so a dispatch in progress stops
    std::optional<MidiEvent> lastEvent_;
    std::vector<std::pair<uint8_t, uint8_t>> sounding_;  // (channel, key) of notes on
};

}  // namespace pb

/*
 * Plays a loaded song by moving a position in milliseconds forward with the engine clock and
 * sending the events it passes. Update advances the position, and Dispatch sends the due events
 * through Send and then tells the listeners. Seek keeps the position and the event cursor in step,
 * while the list of sounding notes lets a pause, a jump or the end release just what is on.
 * Listeners may call back into the deck, so calls that jump or change the song bump a generation
 * number that Dispatch checks before going on.
 */
#include "engine/midi/SongDeck.h"

#include <algorithm>

#include "engine/audio/Synthesizer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/midi/SynthService.h"

namespace pb {

namespace {
// Frame times summed in floating point fall a hair short of round numbers; an event is due
// when the position is within this of it.
constexpr double DueSlackMs = 1e-6;
}  // namespace

bool SongDeck::Load(const std::string& path) {
    std::string error;
    auto file = MidiFile::Load(path, error);
    if (!file) {
        Log::Error("SongDeck: " + error);
        SetSong(nullptr);
        return false;
    }
    SetSong(std::make_shared<const MidiFile>(std::move(*file)));
    return true;
}

// Stop runs while the old song is still set, and also for a paused one, since playing_ stays true
// then.
void SongDeck::SetSong(std::shared_ptr<const MidiFile> song) {
    if (playing_) Stop();
    song_ = std::move(song);
    positionMs_ = 0;
    cursor_ = 0;
    lastEvent_.reset();
    ++generation_;
}

Synthesizer* SongDeck::synth() {
    if (!synth_) {
        if (Engine* e = Engine::CurrentOrNull()) synth_ = e->Service<SynthService>().synthesizer();
    }
    return synth_.get();
}

void SongDeck::Play() {
    if (!song_) {
        Log::Warning("SongDeck: Play called with no song loaded");
        return;
    }
    if (playing_ && !paused_) return;
    startFrame_ = Engine::Current().clock().frameCount();
    ++generation_;
    // Resuming goes on from the cursor, so notes that Pause released are not struck again.
    if (playing_) {  // resume
        paused_ = false;
        return;
    }
    if (positionMs_ >= duration()) Seek(0);
    playing_ = true;
    paused_ = false;
    // This must follow the rewind above, as it replays the settings found before the cursor.
    RestoreChannelState();
}

void SongDeck::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    ReleaseSounding();
}

void SongDeck::Stop() {
    playing_ = false;
    paused_ = false;
    sounding_.clear();
    if (synth_) synth_->AllNotesOff();
    Seek(0);
}

void SongDeck::SetPosition(double ms) {
    Seek(ms);
    if (playing_) {
        ReleaseSounding();
        RestoreChannelState();
    }
}

void SongDeck::Seek(double ms) {
    ms = std::clamp(ms, 0.0, duration());
    positionMs_ = ms;
    ++generation_;
    if (!song_) {
        cursor_ = 0;
        return;
    }
    const auto& events = song_->events();
    // Finds the first event not earlier than the position, which relies on the events being sorted
    // by time. With events at 0, 500, 500 and 1000 ms, seeking to 500 sets the cursor to 1, so
    // both events at 500 are still sent.
    cursor_ = size_t(std::lower_bound(events.begin(), events.end(), ms,
                                      [](const MidiEvent& e, double t) { return e.timeMs < t; }) -
                     events.begin());
}

void SongDeck::Start() {
    if (playOnStart && song_) Play();
}

void SongDeck::Update() {
    if (!playing_ || paused_) return;
    Clock& clock = Engine::Current().clock();
    // The delta time of the frame in which Play was called covers time before the call, so adding
    // it would skip the song's opening. Events at the starting position still go out in that
    // frame.
    if (clock.frameCount() != startFrame_)
        positionMs_ = std::min(duration(), positionMs_ + clock.deltaTime() * 1000.0);
    Dispatch();
}

void SongDeck::Dispatch() {
    const unsigned generation = generation_;
    const auto keep = song_;  // listeners may replace the song: keep this one alive
    const auto& events = keep->events();
    while (playing_ && !paused_ && generation == generation_ && cursor_ < events.size() &&
           events[cursor_].timeMs <= positionMs_ + DueSlackMs) {
        // Events are grouped by their whole-number tick, so a chord stays together whatever
        // rounding its times in milliseconds carry.
        size_t end = cursor_;
        while (end < events.size() && events[end].tick == events[cursor_].tick) ++end;
        std::vector<MidiEvent> due(events.begin() + long(cursor_), events.begin() + long(end));
        // The cursor moves on before any listener runs; set afterwards, it would overwrite the
        // place a listener had jumped to.
        cursor_ = end;
        for (const MidiEvent& e : due) Send(e);
        lastEvent_ = due.back();
        OnNoteEvents.Invoke(due);
    }
    // The song ends only once its full duration has passed, so a closing rest is played out. The
    // generation test keeps a song that a listener has just restarted or replaced from being ended
    // here.
    if (playing_ && !paused_ && generation == generation_ && cursor_ >= events.size() &&
        positionMs_ + DueSlackMs >= duration()) {
        playing_ = false;
        positionMs_ = duration();
        ReleaseSounding();
    }
}

void SongDeck::Send(const MidiEvent& e) {
    if (e.isNoteOn()) {
        sounding_.emplace_back(uint8_t(e.channel()), e.data1);
    } else if (e.isNoteOff()) {
        // A key struck twice is listed twice, and each note-off removes one entry.
        auto it = std::find(sounding_.begin(), sounding_.end(),
                            std::pair<uint8_t, uint8_t>(uint8_t(e.channel()), e.data1));
        if (it != sounding_.end()) sounding_.erase(it);
    }
    if (Synthesizer* s = synth()) s->Send(e.status, e.data1, e.data2);
}

void SongDeck::ReleaseSounding() {
    // A moved-from vector has no guaranteed content, hence the explicit clear.
    auto notes = std::move(sounding_);
    sounding_.clear();
    if (!synth_) return;  // nothing was sent yet
    Synthesizer* s = synth_.get();
    for (auto [channel, key] : notes) s->NoteOff(channel, key);
}

// After a jump the synthesizer has missed the settings in the skipped part, so this scans from the
// start of the song up to the cursor and sends the last value of each. Notes begun before the
// position are not struck.
void SongDeck::RestoreChannelState() {
    if (!song_ || cursor_ == 0) return;
    Synthesizer* s = synth();
    if (!s) return;
    // The latest program, controllers (below the channel-mode ones) and bend of each channel.
    int program[16], bend[16][2], control[16][120];
    // -1 marks a setting the song has not touched; it is not sent, so the synthesizer keeps its
    // own value.
    std::fill_n(&program[0], 16, -1);
    std::fill_n(&bend[0][0], 16 * 2, -1);
    std::fill_n(&control[0][0], 16 * 120, -1);
    const auto& events = song_->events();
    for (size_t i = 0; i < cursor_; ++i) {
        const MidiEvent& e = events[i];
        int c = e.channel();
        if (e.command() == MidiEvent::ProgramChange)
            program[c] = e.data1;
        else if (e.command() == MidiEvent::ControlChange && e.data1 < 120)
            control[c][e.data1] = e.data2;
        else if (e.command() == MidiEvent::PitchBend)
            bend[c][0] = e.data1, bend[c][1] = e.data2;
    }
    for (int c = 0; c < 16; ++c) {
        if (program[c] >= 0) s->ProgramChange(c, program[c]);
        for (int k = 0; k < 120; ++k)
            if (control[c][k] >= 0) s->Send(uint8_t(0xB0 | c), uint8_t(k), uint8_t(control[c][k]));
        if (bend[c][0] >= 0) s->Send(uint8_t(0xE0 | c), uint8_t(bend[c][0]), uint8_t(bend[c][1]));
    }
}

// The playing state and position are left alone, so the song can go on from the same place when
// updates return.
void SongDeck::OnDisable() {
    ReleaseSounding();
}

}  // namespace pb

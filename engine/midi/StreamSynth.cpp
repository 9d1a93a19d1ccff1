/*
 * Plays single notes and events on a synthesizer as they are handed in, without a song. PlayNote
 * starts a note and puts its release time in a pending list, and Update sends the note-off once
 * the engine's time reaches it. Without regular updates, notes sound until ReleaseAll.
 */
#include "engine/midi/StreamSynth.h"

#include <algorithm>

#include "engine/audio/Synthesizer.h"
#include "engine/core/Engine.h"
#include "engine/midi/SynthService.h"

namespace pb {

Synthesizer* StreamSynth::synth() {
    if (!synth_) {
        if (Engine* e = Engine::CurrentOrNull()) synth_ = e->Service<SynthService>().synthesizer();
    }
    return synth_.get();
}

void StreamSynth::Play(const MidiEvent& event) {
    // PlayNote uses the channel and program set here, while other events keep the channel in their
    // status byte.
    if (event.isNoteOn()) {
        PlayNote(event.data1, event.data2, event.lengthMs > 0 ? event.lengthMs : defaultLengthMs);
    } else {
        Send(event.status, event.data1, event.data2);
    }
}

void StreamSynth::PlayNote(int key, int velocity, double lengthMs) {
    Synthesizer* s = synth();
    if (!s) return;
    const uint8_t ch = uint8_t(std::clamp(channel, 0, 15));
    const uint8_t k = uint8_t(std::clamp(key, 0, 127));
    // The program is sent again only when it or the channel changes. The unclamped value is
    // remembered, so one out of range doesn't count as a change at each note.
    if (program != sentProgram_ || ch != sentChannel_) {
        s->ProgramChange(ch, std::clamp(program, 0, 127));
        sentProgram_ = program;
        sentChannel_ = ch;
    }
    // The same key again restarts it: release the old one first.
    auto same = std::find_if(pending_.begin(), pending_.end(),
                             [&](const Pending& p) { return p.channel == ch && p.key == k; });
    if (same != pending_.end()) {
        s->NoteOff(ch, k);
        pending_.erase(same);
    }
    // Velocity is at least 1 because a note-on with 0 would mean note-off.
    s->NoteOn(ch, k, std::clamp(velocity, 1, 127));
    double length = lengthMs > 0 ? lengthMs : defaultLengthMs;
    // Release times are in seconds: 500 ms started at 2.0 ends at 2.5.
    pending_.push_back({ch, k, Time::timeAsDouble() + length / 1000.0});
}

void StreamSynth::Send(uint8_t status, uint8_t data1, uint8_t data2) {
    if (Synthesizer* s = synth()) s->Send(status, data1, data2);
}

void StreamSynth::Update() {
    if (pending_.empty() || !synth_) return;
    const double now = Time::timeAsDouble();
    for (size_t i = 0; i < pending_.size();) {
        if (pending_[i].releaseAt <= now + 1e-9) {
            synth_->NoteOff(pending_[i].channel, pending_[i].key);
            // Erasing moves the next entry into slot i, so i stays put.
            pending_.erase(pending_.begin() + long(i));
        } else {
            ++i;
        }
    }
}

void StreamSynth::ReleaseAll() {
    if (synth_)
        for (const Pending& p : pending_) synth_->NoteOff(p.channel, p.key);
    pending_.clear();
}

}  // namespace pb

/*
 * Collects, once a frame, the keys struck on an attached MIDI input. The constructor registers
 * Poll for the engine's input phase, and the destructor must remove it because the handler
 * captures this. Connect puts an input in place, and Poll then moves its waiting note-ons into a
 * list that lasts until the next Poll.
 */
#include "engine/midi/MidiKeyboard.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace pb {

namespace {
// A bound on what one frame reads, so a flood of messages can never hold the frame up.
constexpr int kMaxMessagesPerFrame = 256;
}  // namespace

MidiKeyboard::MidiKeyboard() : engine_(Engine::Current()) {
    token_ = engine_.AddPhaseHandler(Phase::Input, [this] { Poll(); });
}

MidiKeyboard::~MidiKeyboard() {
    engine_.RemovePhaseHandler(Phase::Input, token_);
}

MidiKeyboard& MidiKeyboard::Get() {
    return Engine::Current().Service<MidiKeyboard>();
}

void MidiKeyboard::Connect(std::unique_ptr<MidiInput> input) {
    input_ = std::move(input);
    connected_ = false;
    deviceName_.clear();
    notesDown_.clear();
    std::string reason;
    if (input_ && input_->Open(deviceName_, reason)) {
        connected_ = true;
        Log::Info("MIDI keyboard: " + deviceName_);
    } else {
        Log::Info("MIDI keyboard: none (" + (reason.empty() ? std::string("no MIDI input") : reason) + ")");
        input_.reset();
    }
}

void MidiKeyboard::Poll() {
    notesDown_.clear();
    if (!input_) return;
    // The count is tested before Read, so at the bound the next message stays in the queue for the
    // following frame instead of being lost.
    for (int n = 0; n < kMaxMessagesPerFrame && input_->Read(scratch_); ++n) {
        if (scratch_.size() >= 3 && (scratch_[0] & 0xF0) == 0x90 && scratch_[2] > 0)
            notesDown_.push_back(scratch_[1] & 0x7F);
    }
}

int MidiKeyboard::WhiteKeyFrom(int note, int firstWhite) {
    static constexpr int kWhiteIndex[12] = {0, -1, 1, -1, 2, 3, -1, 4, -1, 5, -1, 6};
    auto whiteNumber = [](int n) {
        const int octave = n >= 0 ? n / 12 : (n - 11) / 12;
        const int index = kWhiteIndex[n - octave * 12];
        return index < 0 ? -1 : octave * 7 + index;
    };
    // From C4 (60) to F4 (65): 60 is octave 5, index 0, so 35; 65 is octave 5, index 3, so 38; the
    // result is 3.
    const int from = whiteNumber(firstWhite), at = whiteNumber(note);
    if (from < 0 || at < 0 || at < from) return -1;
    return at - from;
}

}  // namespace pb

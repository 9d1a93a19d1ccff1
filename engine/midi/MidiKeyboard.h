// The MIDI keyboard plugged into the computer, as the app sees it: the note-ons that arrived
// before this frame, read in the input phase (see Engine.h) on the main thread. One per engine
// (Engine::Service<MidiKeyboard>()). Nothing is connected until a runner or a test calls Use;
// Use logs one information line: the device's name, or why there is none. Without a device
// notesDown() stays empty and nothing else changes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/midi/MidiInput.h"

namespace pb {

class Engine;

class MidiKeyboard {
  public:
    MidiKeyboard();
    ~MidiKeyboard();
    MidiKeyboard(const MidiKeyboard&) = delete;
    MidiKeyboard& operator=(const MidiKeyboard&) = delete;

    static MidiKeyboard& Get();  // the current engine's

    // Connects `input` (replacing the one before) and returns it typed, e.g. a FakeMidiInput.
    template <class T>
    T& Use(std::unique_ptr<T> input) {
        T& ref = *input;
        Connect(std::move(input));
        return ref;
    }
    void Connect(std::unique_ptr<MidiInput> input);

    bool connected() const { return connected_; }
    const std::string& deviceName() const { return deviceName_; }
    // Keys pressed (note-ons with a velocity) before this frame, in the order they came.
    const std::vector<int>& notesDown() const { return notesDown_; }

    // The white key a note is, counted from `firstWhite` (a white key): C4 from C4 is 0, D4 is 1;
    // -1 for black keys and for notes below it.
    static int WhiteKeyFrom(int note, int firstWhite);

  private:
    void Poll();

    Engine& engine_;
    ListenerToken token_ = 0;
    std::unique_ptr<MidiInput> input_;
    bool connected_ = false;
    std::string deviceName_;
    std::vector<int> notesDown_;
    std::vector<uint8_t> scratch_;
};

}  // namespace pb

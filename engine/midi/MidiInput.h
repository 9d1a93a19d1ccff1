// A source of MIDI messages from outside the app: a keyboard plugged into the computer
// (RtMidiInput), or FakeMidiInput in tests. The device's own threads only fill the input's
// queue; the main thread reads it (MidiKeyboard does, once a frame).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pb {

class MidiInput {
  public:
    virtual ~MidiInput() = default;
    // Connects to the first input device. False, with the reason, when there is none to use.
    virtual bool Open(std::string& deviceName, std::string& reason) = 0;
    // The next message received and not read yet (status and data bytes); false when none waits.
    virtual bool Read(std::vector<uint8_t>& message) = 0;
};

// The system's MIDI input (the ALSA sequencer on Linux), through RtMidi.
std::unique_ptr<MidiInput> CreateRtMidiInput();

}  // namespace pb

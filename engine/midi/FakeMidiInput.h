// A MIDI keyboard for tests: choose whether a device is there, then press keys; the messages
// wait until MidiKeyboard reads them in the next frame's input phase.
//
//   auto& keys = MidiKeyboard::Get().Use(std::make_unique<FakeMidiInput>());
//   keys.NoteOn(60);  // middle C, heard from the next frame on
#pragma once

#include <deque>

#include "engine/midi/MidiInput.h"

namespace pb {

class FakeMidiInput : public MidiInput {
  public:
    bool hasDevice = true;
    std::string deviceName = "Test Keys";
    std::string missingReason = "no MIDI device";

    void NoteOn(int key, int velocity = 100, int channel = 0);
    void NoteOff(int key, int channel = 0);
    void Send(std::vector<uint8_t> message) { queue_.push_back(std::move(message)); }

    bool Open(std::string& name, std::string& reason) override;
    bool Read(std::vector<uint8_t>& message) override;

  private:
    std::deque<std::vector<uint8_t>> queue_;
};

}  // namespace pb

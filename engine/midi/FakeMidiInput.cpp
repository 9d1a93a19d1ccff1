/*
 * Packs key presses into raw three-byte MIDI messages and queues them until Read takes them out,
 * oldest first.
 */
#include "engine/midi/FakeMidiInput.h"

namespace pb {

void FakeMidiInput::NoteOn(int key, int velocity, int channel) {
    // Masks keep each value inside its MIDI field: channel 16 wraps to 0 and key 128 to 0.
    Send({uint8_t(0x90 | (channel & 0x0F)), uint8_t(key & 0x7F), uint8_t(velocity & 0x7F)});
}

void FakeMidiInput::NoteOff(int key, int channel) {
    Send({uint8_t(0x80 | (channel & 0x0F)), uint8_t(key & 0x7F), 0});
}

bool FakeMidiInput::Open(std::string& name, std::string& reason) {
    if (!hasDevice) {
        reason = missingReason;
        return false;
    }
    name = deviceName;
    return true;
}

bool FakeMidiInput::Read(std::vector<uint8_t>& message) {
    if (queue_.empty()) return false;
    message = std::move(queue_.front());
    queue_.pop_front();
    return true;
}

}  // namespace pb

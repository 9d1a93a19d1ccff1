// MidiInput over RtMidi. RtMidi's own thread queues what the device sends (no callback is set),
// and Read takes the queue's messages on the caller's thread, so nothing of ours runs anywhere
// but the main thread.
#include <RtMidi.h>

#include <filesystem>
#include <string>

#include "engine/midi/MidiInput.h"

namespace pb {

namespace {

// Ports that only pass messages on (the sequencer's "Midi Through") are not keyboards.
bool IsKeyboardPort(const std::string& name) {
    return name.find("Through") == std::string::npos;
}

class RtMidiInput : public MidiInput {
  public:
    bool Open(std::string& deviceName, std::string& reason) override {
#ifdef __linux__
        // Without the ALSA sequencer RtMidi and ALSA would print their own errors: say it once here.
        std::error_code ec;
        if (!std::filesystem::exists("/dev/snd/seq", ec)) {
            reason = "no MIDI sequencer";
            return false;
        }
#endif
        try {
            in_ = std::make_unique<RtMidiIn>(RtMidi::UNSPECIFIED, "Playband", 256);
            in_->setErrorCallback([](RtMidiError::Type, const std::string&, void*) {}, nullptr);
            const unsigned ports = in_->getPortCount();
            for (unsigned p = 0; p < ports; ++p) {
                const std::string name = in_->getPortName(p);
                if (name.empty() || !IsKeyboardPort(name)) continue;
                in_->openPort(p, "Playband keys");
                if (!in_->isPortOpen()) continue;
                in_->ignoreTypes(true, true, true);  // no system-exclusive, timing or active sensing
                deviceName = name;
                return true;
            }
            reason = "no MIDI device";
        } catch (const RtMidiError& e) {
            reason = "no MIDI sequencer: " + e.getMessage();
        }
        in_.reset();
        return false;
    }

    bool Read(std::vector<uint8_t>& message) override {
        if (!in_) return false;
        message.clear();
        try {
            in_->getMessage(&message);
        } catch (const RtMidiError&) {
            return false;
        }
        return !message.empty();
    }

  private:
    std::unique_ptr<RtMidiIn> in_;
};

}  // namespace

std::unique_ptr<MidiInput> CreateRtMidiInput() {
    return std::make_unique<RtMidiInput>();
}

}  // namespace pb

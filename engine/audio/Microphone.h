// The microphone, as the app uses it: start a capture on a device into a clip that fills as
// sound arrives, read the write position, end it. A device name of "" means the default (first)
// device. Each engine has its own captures and backend; until a backend is set, the headless
// one is used (it hears silence until told otherwise).
//
//   auto clip = Microphone::Start("", true, 1, 44100);  // a 1 s looping buffer
//   int at = Microphone::GetPosition("");               // next frame to be written
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MicrophoneBackend.h"

namespace pb {

class Microphone {
  public:
    static constexpr int kMaxLengthSec = 3600;
    static constexpr int kMinFrequency = 1000;
    static constexpr int kMaxFrequency = 192000;

    static std::vector<std::string> devices();

    // A new mono clip "Microphone" of lengthSec × frequency samples, filled from the start as
    // sound arrives; with loop it wraps and keeps going, otherwise the capture ends when it is
    // full. A capture already running on the device is ended first. Null (with an error line)
    // for an unknown device, no device, or a length or rate out of range.
    static std::shared_ptr<AudioClip> Start(const std::string& device, bool loop, int lengthSec,
                                            int frequency);
    // Ends the device's capture; the clip keeps what was captured.
    static void End(const std::string& device);
    static bool IsRecording(const std::string& device);
    // Write position in the capture's clip; 0 when the device has no capture. A capture that
    // filled its clip without looping keeps reading the clip's length until ended.
    static int GetPosition(const std::string& device);

    // Ends every capture and replaces the backend.
    static void SetBackend(std::unique_ptr<MicrophoneBackend> backend);
    static MicrophoneBackend& backend();

  private:
    struct State;
    static State& Current();
};

}  // namespace pb

// Where microphone sound comes from: SDL capture on the desktop, a file or a generated signal
// in headless runs. The Microphone facade owns one backend per engine.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/MicrophoneCapture.h"

namespace pb {

class MicrophoneBackend {
  public:
    virtual ~MicrophoneBackend() = default;

    // Names of the capture devices, the default one first. Empty when there is no microphone.
    virtual std::vector<std::string> Devices() = 0;
    // Starts feeding `capture` (mono, at capture->frequency()) from `device`, one of Devices().
    // False when the device can't be opened.
    virtual bool Open(const std::string& device, std::shared_ptr<MicrophoneCapture> capture) = 0;
    // Stops feeding the capture; no Write to it happens after this returns.
    virtual void Close(const MicrophoneCapture& capture) = 0;
};

}  // namespace pb

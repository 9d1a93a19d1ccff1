// The desktop's microphone: SDL2 capture devices. Each capture opens its device at the
// capture's rate, mono float, and SDL's capture thread writes what arrives into the clip.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/MicrophoneBackend.h"

namespace pb {

class SdlMicrophone : public MicrophoneBackend {
  public:
    // Offered when SDL can't list capture devices but can open its default one.
    static constexpr const char* kDefaultDevice = "Default Microphone";

    SdlMicrophone();
    ~SdlMicrophone() override;  // closes every device still open

    std::vector<std::string> Devices() override;
    bool Open(const std::string& device, std::shared_ptr<MicrophoneCapture> capture) override;
    void Close(const MicrophoneCapture& capture) override;

  private:
    struct Stream {
        uint32_t device;
        std::shared_ptr<MicrophoneCapture> capture;
    };
    static void Callback(void* capture, uint8_t* stream, int bytes);

    bool ready_ = false;
    std::vector<std::unique_ptr<Stream>> streams_;
};

}  // namespace pb

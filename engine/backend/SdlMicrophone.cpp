/*
 * Opens one SDL capture device per MicrophoneCapture and passes the arriving samples to that
 * capture's Write. The list of streams ties each device to its capture, and Close finds the entry
 * by the capture's address. A failed audio start leaves the object usable: it lists no devices and
 * refuses to open any.
 */
#include "engine/backend/SdlMicrophone.h"

#include <SDL.h>

#include <algorithm>

#include "engine/backend/SdlAudioFormat.h"
#include "engine/core/Log.h"

namespace pb {

SdlMicrophone::SdlMicrophone() {
    ready_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!ready_) Log::Warning(std::string("No microphone access: ") + SDL_GetError());
}

SdlMicrophone::~SdlMicrophone() {
    while (!streams_.empty()) Close(*streams_.back()->capture);
    if (ready_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<std::string> SdlMicrophone::Devices() {
    std::vector<std::string> names;
    if (!ready_) return names;
    const int n = SDL_GetNumAudioDevices(1);
    if (n < 0) return {kDefaultDevice};  // the driver can't list them, but has a default
    for (int i = 0; i < n; ++i)
        if (const char* name = SDL_GetAudioDeviceName(i, 1)) names.emplace_back(name);
    return names;
}

bool SdlMicrophone::Open(const std::string& device, std::shared_ptr<MicrophoneCapture> capture) {
    if (!ready_ || !capture) return false;
    // A capture has at most one stream, so opening it again replaces the device it had.
    Close(*capture);
    auto stream = std::make_unique<Stream>(Stream{0, std::move(capture)});
    SdlAudioFormat want{};
    want.freq = stream->capture->frequency();
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &SdlMicrophone::Callback;
    // SDL holds only this raw pointer; the shared_ptr in the Stream keeps the capture alive until
    // its device is closed.
    want.userdata = stream->capture.get();
    SdlAudioFormat have{};
    stream->device =
        SDL_OpenAudioDevice(device == kDefaultDevice ? nullptr : device.c_str(), 1, &want, &have, 0);
    if (!stream->device) {
        Log::Warning("Could not open microphone " + device + ": " + SDL_GetError());
        return false;
    }
    SDL_PauseAudioDevice(stream->device, 0);
    streams_.push_back(std::move(stream));
    return true;
}

void SdlMicrophone::Close(const MicrophoneCapture& capture) {
    auto it =
        std::find_if(streams_.begin(), streams_.end(), [&](auto& s) { return s->capture.get() == &capture; });
    if (it == streams_.end()) return;
    SDL_CloseAudioDevice((*it)->device);  // returns once no callback runs
    // This may drop the last reference to the capture, so it comes after the device has closed and
    // the argument must not be used below it.
    streams_.erase(it);
}

void SdlMicrophone::Callback(void* capture, uint8_t* stream, int bytes) {
    static_cast<MicrophoneCapture*>(capture)->Write(reinterpret_cast<const float*>(stream),
                                                    bytes / int(sizeof(float)));
}

}  // namespace pb

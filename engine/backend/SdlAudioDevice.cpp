/*
 * Renders the mixer into SDL's output buffers from SDL's audio thread. Open requests the format,
 * computes the lateness limit and attaches the mixer before unpausing, so Pull finds them in place
 * at its first call. Close reverses this and does nothing on a closed device.
 */
#include "engine/backend/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/backend/SdlAudioFormat.h"
#include "engine/core/Log.h"

namespace pb {

SdlAudioDevice::SdlAudioDevice(AudioMixer& mixer) : mixer_(mixer) {}

SdlAudioDevice::~SdlAudioDevice() {
    Close();
}

bool SdlAudioDevice::Open(int bufferFrames) {
    if (device_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio output: ") + SDL_GetError());
        return false;
    }
    SdlAudioFormat want{};
    want.freq = AudioMixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixer::kChannels;
    want.samples = uint16_t(std::clamp(bufferFrames, 64, kMaxBufferFrames));
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SdlAudioFormat have{};
    // No changes allowed: SDL converts to whatever the hardware wants, and the buffer stays ours.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        Log::Warning(std::string("No audio output: ") + SDL_GetError());
        // Close returns early while device_ is 0, so the subsystem reference has to be given back
        // here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    bufferFrames_ = have.samples;
    const char* driver = SDL_GetCurrentAudioDriver();
    name_ = driver ? driver : "";
    const uint64_t ticksPerBuffer =
        SDL_GetPerformanceFrequency() * uint64_t(bufferFrames_) / AudioMixer::kSampleRate;
    // 512 frames at 48 kHz last about 10.7 ms, so a gap above 16 ms counts as late.
    lateAfter_ = ticksPerBuffer + ticksPerBuffer / 2;
    // Zero marks the next callback as the first, which keeps the time spent closed from counting
    // as an underrun.
    lastCallback_ = 0;
    mixer_.AttachDevice();
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::Close() {
    if (!device_) return;
    // Closing comes before DetachDevice so that no callback can still be rendering when the mixer
    // is detached.
    SDL_CloseAudioDevice(device_);  // waits for a running callback to return
    device_ = 0;
    mixer_.DetachDevice();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
    auto* d = static_cast<SdlAudioDevice*>(self);
    d->Pull(reinterpret_cast<float*>(stream), bytes / int(sizeof(float) * AudioMixer::kChannels));
}

void SdlAudioDevice::Pull(float* out, int frames) {
    uint64_t now = SDL_GetPerformanceCounter();
    if (lastCallback_ != 0 && now - lastCallback_ > lateAfter_) ++underruns_;
    lastCallback_ = now;
    mixer_.Render(out, frames);
    framesPulled_ += frames;
}

}  // namespace pb

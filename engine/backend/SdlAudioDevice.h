// The desktop's audio output: an SDL2 device at 48 kHz stereo float whose callback pulls the
// mixer on SDL's audio thread, with a buffer of at most 512 frames (about 11 ms), so a tap is
// heard within one buffer.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace pb {

class AudioMixer;

class SdlAudioDevice {
  public:
    static constexpr int kMaxBufferFrames = 512;

    // The mixer must outlive the device (close it before the engine goes).
    explicit SdlAudioDevice(AudioMixer& mixer);
    ~SdlAudioDevice();  // closes the device
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opens the default output device and starts pulling. bufferFrames is clamped to
    // [64, 512]. False, with a warning, when there is no usable device: the app then runs
    // silent and the mixer keeps time by itself.
    bool Open(int bufferFrames = kMaxBufferFrames);
    void Close();
    bool isOpen() const { return device_ != 0; }

    int bufferFrames() const { return bufferFrames_; }
    const std::string& deviceName() const { return name_; }
    // Callbacks that came later than one and a half buffers after the one before: times the
    // device likely ran dry.
    int underruns() const { return underruns_.load(); }
    int64_t framesPulled() const { return framesPulled_.load(); }

  private:
    static void Callback(void* self, uint8_t* stream, int bytes);
    void Pull(float* out, int frames);

    AudioMixer& mixer_;
    uint32_t device_ = 0;
    int bufferFrames_ = 0;
    std::string name_;
    std::atomic<int> underruns_{0};
    std::atomic<int64_t> framesPulled_{0};
    uint64_t lastCallback_ = 0;  // audio thread only
    uint64_t lateAfter_ = 0;
};

}  // namespace pb

/*
 * Turns the static microphone calls into work on a per-engine state object, which holds the
 * backend and one capture per device name. Start resolves the name, checks the ranges, ends any
 * capture on that device and records the new one only after the backend has opened it. The other
 * calls look the capture up by name, with "" going through the device list. Captures are closed
 * through the current backend before it is replaced.
 */
#include "engine/audio/Microphone.h"

#include <algorithm>
#include <map>

#include "engine/audio/HeadlessMicrophone.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace pb {

struct Microphone::State {
    // This body runs before the members are destroyed, so the backend still exists to be told of
    // each capture.
    ~State() { CloseAll(); }

    MicrophoneBackend& Backend() {
        if (!backend) backend = std::make_unique<HeadlessMicrophone>(Engine::Current());
        return *backend;
    }
    void Close(const std::string& device) {
        auto it = captures.find(device);
        if (it == captures.end()) return;
        // The backend lets go first, while the map still holds the capture it is given by
        // reference.
        if (backend) backend->Close(*it->second);
        // CloseAll passes a reference to this entry's own key, which is destroyed here, so
        // `device` must not be read afterwards.
        captures.erase(it);
    }
    void CloseAll() {
        while (!captures.empty()) Close(captures.begin()->first);
    }
    // The device a name means: "" is the first device. Empty when there is no such device.
    std::string Resolve(const std::string& name) {
        auto list = Backend().Devices();
        if (name.empty()) return list.empty() ? std::string() : list.front();
        return std::find(list.begin(), list.end(), name) != list.end() ? name : std::string();
    }
    // The device whose capture a name means; "" also finds a capture whose device has gone.
    std::string Captured(const std::string& name) {
        // A given name is not checked against the device list, so a capture can be ended or read
        // after its device has gone.
        if (!name.empty()) return name;
        std::string first = Resolve(name);
        return first.empty() && !captures.empty() ? captures.begin()->first : first;
    }
    const MicrophoneCapture* Find(const std::string& name) {
        auto it = captures.find(Captured(name));
        return it == captures.end() ? nullptr : it->second.get();
    }

    std::unique_ptr<MicrophoneBackend> backend;
    std::map<std::string, std::shared_ptr<MicrophoneCapture>> captures;
};

Microphone::State& Microphone::Current() {
    return Engine::Current().Service<State>();
}

std::vector<std::string> Microphone::devices() {
    return Current().Backend().Devices();
}

std::shared_ptr<AudioClip> Microphone::Start(const std::string& device, bool loop, int lengthSec,
                                             int frequency) {
    State& s = Current();
    std::string name = s.Resolve(device);
    if (name.empty()) {
        Log::Error(device.empty() ? std::string("Microphone: no recording device is available")
                                  : "Microphone: no recording device named " + device);
        return nullptr;
    }
    if (lengthSec <= 0 || lengthSec > kMaxLengthSec || frequency < kMinFrequency ||
        frequency > kMaxFrequency) {
        Log::Error(Format("Microphone: can't record {0} s at {1} Hz", lengthSec, frequency));
        return nullptr;
    }
    // Failed checks above leave a running capture alone; from here on it is gone, even if opening
    // the new one fails.
    s.Close(name);
    // The range check keeps the product within int: at most 3600 × 192000 = 691,200,000 samples.
    auto clip = AudioClip::Create("Microphone", lengthSec * frequency, 1, frequency);
    if (!clip) return nullptr;
    auto capture = std::make_shared<MicrophoneCapture>(name, clip, loop);
    if (!s.Backend().Open(name, capture)) {
        Log::Error("Microphone: could not open " + name);
        return nullptr;
    }
    s.captures[name] = std::move(capture);
    return clip;
}

void Microphone::End(const std::string& device) {
    State& s = Current();
    s.Close(s.Captured(device));
}

bool Microphone::IsRecording(const std::string& device) {
    const MicrophoneCapture* c = Current().Find(device);
    // A full capture stays in the map until it is ended, so being found is not enough.
    return c && !c->full();
}

int Microphone::GetPosition(const std::string& device) {
    const MicrophoneCapture* c = Current().Find(device);
    return c ? c->position() : 0;
}

void Microphone::SetBackend(std::unique_ptr<MicrophoneBackend> backend) {
    State& s = Current();
    s.CloseAll();
    s.backend = std::move(backend);
}

MicrophoneBackend& Microphone::backend() {
    return Current().Backend();
}

}  // namespace pb

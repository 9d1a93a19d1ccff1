/*
 * Keeps one recording per engine and measures how loud its latest samples are. The instances start
 * and stop that same recording, so disabling one of them ends it for every listener. After
 * StopMicrophone the clip is still held and only the initialized flag tells that it no longer
 * runs, which is why Loudness checks both.
 */
#include "app/moregames/voicejump/MicrophoneInput.h"

#include <cmath>
#include <string>

#include "engine/audio/Microphone.h"
#include "engine/core/Catalog.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"

using namespace pb;

namespace {

const std::string kDefaultDevice;

// Class-wide, one per engine.
struct SharedMicrophone {
    std::shared_ptr<AudioClip> clip;
    bool initialized = false;
};

SharedMicrophone& S() {
    return Engine::Current().Service<SharedMicrophone>();
}

}  // namespace

std::shared_ptr<AudioClip> MicrophoneInput::micClip() {
    return S().clip;
}
bool MicrophoneInput::micInitialized() {
    return S().initialized;
}

void MicrophoneInput::Start() {
    StartMicrophone();
}

void MicrophoneInput::OnApplicationFocus(bool hasFocus) {
    // Brings the capture back after a pause has ended it; the flag keeps a running one from being
    // started again.
    if (hasFocus && !S().initialized) StartMicrophone();
}

void MicrophoneInput::OnApplicationPause(bool paused) {
    if (paused) StopMicrophone();
}

void MicrophoneInput::OnDisable() {
    StopMicrophone();
}

void MicrophoneInput::StartMicrophone() {
    Platform& platform = Platform::Get();
    // Permission is asked about only on Android; elsewhere the device list alone decides.
    const bool allowed = !platform.isAndroid() ||
                         platform.android().HasUserAuthorizedPermission(AndroidFramework::kRecordAudio);
    if (!allowed || Microphone::devices().empty()) {
        Log::Error("No microphone detected!");
        ShowMessage(true);
        return;
    }
    auto clip = Microphone::Start(kDefaultDevice, true, 1, SampleRate);
    // A start that works also hides the message left by an earlier failure.
    ShowMessage(clip == nullptr);
    if (!clip) return;
    S().clip = std::move(clip);
    S().initialized = true;
}

void MicrophoneInput::StopMicrophone() {
    SharedMicrophone& s = S();
    if (!s.initialized) return;
    Microphone::End(kDefaultDevice);
    s.initialized = false;
}

void MicrophoneInput::ShowMessage(bool on) {
    if (Text* t = microphoneMessage.Get()) {
        t->text = Tr(NoMicrophoneText);
        t->node()->SetActive(on);
    }
}

float MicrophoneInput::Loudness() {
    SharedMicrophone& s = S();
    if (!s.clip || !s.initialized) return 0;
    const auto& data = s.clip->data();
    const int length = int(data.size());
    if (length <= 0) return 0;
    const int position = Microphone::GetPosition(kDefaultDevice);
    double sum = 0;
    // In C++ the remainder of a negative number is negative, hence the added length and second
    // modulo. At position 28 in 44100 samples, i = 0 gives -100 and then index 44000.
    for (int i = 0; i < LoudnessWindow; ++i) {
        // The buffer loops, so the samples before its start are those at its end.
        const int at = ((position - LoudnessWindow + i) % length + length) % length;
        sum += std::fabs(data[size_t(at)]);
    }
    return float(sum / LoudnessWindow);
}

/*
 * Records from the microphone in steps that share recordedClip: it first holds the capture buffer,
 * and shortly after the stop Trim replaces it with the cropped copy that PlayRecording then uses.
 */
#include "app/composer/RecordAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/Microphone.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

using namespace pb;

void RecordAudio::StartRecording() {
    if (isRecording) return;
    const auto devices = Microphone::devices();
    if (devices.empty()) return;
    device_ = devices.front();
    recordedClip = Microphone::Start(device_, false, CaptureSeconds, CaptureRate);
    if (!recordedClip) return;
    startSample = Microphone::GetPosition(device_);
    isRecording = true;
    Log::Info("Recording started");
}

void RecordAudio::StopRecording() {
    if (!isRecording) return;
    // Read before End, while the capture is still open.
    const int end = Microphone::GetPosition(device_);
    Microphone::End(device_);
    isRecording = false;
    Invoke([this, end] { Trim(end); }, 0.1f);
}

void RecordAudio::Trim(int endSample) {
    // An empty or reversed range leaves recordedClip as captured.
    if (!recordedClip || startSample >= endSample) {
        Log::Error("Invalid recording data");
        return;
    }
    const int channels = recordedClip->channels();
    // Each frame has one value per channel, so the buffer holds frames * channels floats: samples
    // 0 to 88200 in mono keep 88200 values, two seconds at 44100.
    const int frames = endSample - startSample;
    std::vector<float> kept(size_t(frames) * size_t(channels));
    recordedClip->GetData(kept.data(), kept.size(), startSample);
    croppedClip = AudioClip::Create("CroppedRecording", frames, channels, recordedClip->frequency());
    croppedClip->SetData(kept.data(), kept.size(), 0);
    recordedClip = croppedClip;
    Log::Info(Format("Recording cropped. Duration: {0:F2}s", recordedClip->length()));
}

void RecordAudio::PlayRecording() {
    AudioSource* source = audioSource.Get();
    // A source that is already playing isn't restarted.
    if (!source || !recordedClip || source->isPlaying()) return;
    source->SetClip(recordedClip);
    source->Play();
    Log::Info(Format("Playing audio clip: {0:F2}s", recordedClip->length()));
}

void RecordAudio::StopPlayback() {
    if (AudioSource* source = audioSource.Get(); source && source->isPlaying()) source->Stop();
}

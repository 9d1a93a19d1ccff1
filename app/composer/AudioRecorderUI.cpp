/*
 * Records a take from the microphone, lets the user play and crop it, and saves the cropped part
 * as a WAV file for the composer. Captured sound gathers in accumulatedSamples, one stretch per
 * pause, and StopRecording turns it into recordedClip, which playback, cropping and Save work
 * from. isRecording and isPausedRecording steer the capture side, while the audio source holds the
 * playback position. The crop sliders hold fractions of the take, so they are the only record of
 * the crop. UpdateButtons derives the controls from this state, and OnCloseModal returns
 * everything to idle.
 */
#include "app/composer/AudioRecorderUI.h"

#include <algorithm>
#include <cmath>

#include "app/composer/ComposerManager.h"
#include "app/composer/HoldableButton.h"
#include "app/composer/SavWav.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Microphone.h"
#include "engine/core/Catalog.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Paths.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace pb;

namespace {
const std::string kDefaultDevice;  // the first microphone

void SetInteractable(Selectable* s, bool on) {
    if (s) s->interactable = on;
}
}  // namespace

// Reuses an audio source already on the node; one added here must not start playing by itself.
void AudioRecorderUI::Awake() {
    AudioSource* source = GetComponent<AudioSource>();
    if (!source) {
        source = node()->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
    }
    audioSource = source;
}

void AudioRecorderUI::Start() {
    // Each control is paired with the method it triggers. Controls left unset in the scene are
    // skipped, so a panel with fewer controls still works.
    const std::pair<Handle<Button>*, void (AudioRecorderUI::*)()> buttons[] = {
        {&recordBtn, &AudioRecorderUI::StartRecording},
        {&stopBtn, &AudioRecorderUI::StopRecording},
        {&pauseBtn, &AudioRecorderUI::OnPauseClicked},
        {&playBtn, &AudioRecorderUI::OnPlayClicked},
        {&saveBtn, &AudioRecorderUI::Save}};
    // The init-capture copies the method pointer into the listener, because a structured binding
    // cannot be captured by name in C++17 and the loop variable ends with its iteration.
    for (auto& [button, action] : buttons)
        if (Button* b = button->Get()) b->onClick.AddListener([this, action = action] { (this->*action)(); });
    const std::pair<Handle<Slider>*, void (AudioRecorderUI::*)(float)> sliders[] = {
        {&playbackSlider, &AudioRecorderUI::OnPlaybackSlider},
        {&startCropSlider, &AudioRecorderUI::OnStartCrop},
        {&endCropSlider, &AudioRecorderUI::OnEndCrop}};
    for (auto& [slider, handler] : sliders)
        if (Slider* s = slider->Get())
            s->onValueChanged.AddListener([this, handler = handler](float v) { (this->*handler)(v); });
    if (HoldableButton* rewind = rewindBtnComponent.Get()) {
        rewind->OnClick.AddListener([this] { OnRewindJump(); });
        // Holding only sets a flag; Update does the actual scrubbing frame by frame, whereas a
        // click makes one jump.
        rewind->OnHoldStart.AddListener([this] { isRewinding = true; });
        rewind->OnHoldStop.AddListener([this] { isRewinding = false; });
    }
    ShowCropControls(false);
    SetInteractable(playbackSlider.Get(), false);
    UpdateCropOverlay();
    UpdateButtons();
}

// Without sliders the crop falls back to 0 and 1, so the whole take is played and saved.
float AudioRecorderUI::StartCrop() const {
    return startCropSlider ? startCropSlider->value() : 0;
}
float AudioRecorderUI::EndCrop() const {
    return endCropSlider ? endCropSlider->value() : 1;
}

// Begins a fresh capture after ending any earlier one on the device. It returns false when there
// is no microphone or it fails to start, and activeRecordingClip is then null. Callers decide what
// that means: StartRecording gives up, while a resume stays paused.
bool AudioRecorderUI::StartCapture() {
    Microphone::End(kDefaultDevice);
    activeRecordingClip = Microphone::devices().empty()
                              ? nullptr
                              : Microphone::Start(kDefaultDevice, false, maxRecordTime, sampleRate);
    return activeRecordingClip != nullptr;
}

void AudioRecorderUI::StartRecording() {
    Log::Info("Starting Recording...");
    accumulatedSamples.clear();
    // The take is dropped before the sliders move, since OnPlaybackSlider ignores changes while
    // there is none and so cannot seek the old sound.
    recordedClip.reset();
    isRecording = true;
    isPausedRecording = false;
    if (Slider* s = playbackSlider.Get()) s->SetValue(0);
    if (Slider* s = startCropSlider.Get()) s->SetValue(0);
    if (Slider* s = endCropSlider.Get()) s->SetValue(1);
    ShowCropControls(false);
    UpdateCropOverlay();
    if (AudioSource* source = audioSource.Get()) {
        source->Stop();
        source->SetClip(nullptr);
        source->SetTime(0);
    }
    const bool heard = StartCapture();
    ShowMicrophoneMessage(!heard);
    if (!heard) {
        // Nothing to record from: stay idle rather than pretend.
        Log::Warning("[AudioRecorderUI] No microphone to record from.");
        isRecording = false;
        UpdateButtons();
        return;
    }
    // A preview routine left from an earlier recording would otherwise draw alongside the new one.
    if (waveformUpdateRoutine) StopRoutine(waveformUpdateRoutine);
    waveformUpdateRoutine = StartRoutine(LiveWaveform());
    UpdateButtons();
}

// Redraws the preview about ten times a second from the stored stretches plus the capture in
// progress. It reads the microphone's clip without ending the capture.
Routine AudioRecorderUI::LiveWaveform() {
    while (isRecording) {
        co_await WaitForSeconds(0.1);
        // Recording may have stopped during the wait, and StopRecording has then already drawn the
        // final picture.
        if (!isRecording) break;
        // During a pause the last stretch is already in accumulatedSamples, so adding the clip
        // again would show it twice.
        if (isPausedRecording || !activeRecordingClip) continue;
        const int p = Microphone::GetPosition(kDefaultDevice);
        if (p <= 0) continue;
        // Works on a copy, so the preview never adds to the take itself; only AppendCapture does
        // that.
        std::vector<float> live = accumulatedSamples;
        // The position counts frames, each with one sample per channel: 8000 frames are 8000
        // samples in mono and 16000 in stereo.
        const size_t n = size_t(p) * size_t(activeRecordingClip->channels());
        live.resize(accumulatedSamples.size() + n);
        activeRecordingClip->GetData(live.data() + accumulatedSamples.size(), n, 0);
        DrawWaveform(live);
    }
}

// Moves the current stretch to the end of accumulatedSamples and frees the microphone. It must run
// once per stretch: on pausing, or on stopping when not paused.
void AudioRecorderUI::AppendCapture() {
    // Read before the capture ends, because it tells how much of the clip holds sound; the clip
    // was requested with room for maxRecordTime.
    const int p = Microphone::GetPosition(kDefaultDevice);
    Microphone::End(kDefaultDevice);
    if (p <= 0 || !activeRecordingClip) return;
    const size_t n = size_t(p) * size_t(activeRecordingClip->channels());
    const size_t at = accumulatedSamples.size();
    accumulatedSamples.resize(at + n);
    activeRecordingClip->GetData(accumulatedSamples.data() + at, n, 0);
}

// One button serves three situations. While recording, it closes the current stretch; while
// paused, it starts a new stretch that will be joined to the earlier ones; with no recording under
// way, it acts on playback.
void AudioRecorderUI::OnPauseClicked() {
    AudioSource* source = audioSource.Get();
    if (isRecording && !isPausedRecording) {
        AppendCapture();
        isPausedRecording = true;
    } else if (isRecording) {
        if (StartCapture()) {
            isPausedRecording = false;
        } else {
            // The recording stays paused rather than ending, so the stretches gathered so far can
            // still be turned into a take with Stop.
            ShowMicrophoneMessage(true);
        }
    } else if (source && source->clip()) {
        if (source->isPlaying())
            source->Pause();
        else
            source->UnPause();
    }
    UpdateButtons();
}

void AudioRecorderUI::StopRecording() {
    if (!isRecording) return;
    // A paused recording has already stored its last stretch, and storing it again would repeat
    // that sound.
    if (!isPausedRecording) AppendCapture();
    isRecording = isPausedRecording = false;
    if (waveformUpdateRoutine) StopRoutine(waveformUpdateRoutine);
    waveformUpdateRoutine = {};
    // With no samples captured, no take is made, and the play, save and crop controls stay off.
    if (!accumulatedSamples.empty()) {
        recordedClip = AudioClip::Create("FinalRecording", int(accumulatedSamples.size()), 1, sampleRate);
        recordedClip->SetData(accumulatedSamples.data(), accumulatedSamples.size(), 0);
        if (AudioSource* source = audioSource.Get()) source->SetClip(recordedClip);
        DrawWaveform(accumulatedSamples);
        ShowCropControls(true);
        // A new take starts uncropped, with the full range from 0 to 1.
        if (Slider* s = startCropSlider.Get()) s->SetValue(0);
        if (Slider* s = endCropSlider.Get()) s->SetValue(1);
        UpdateCropOverlay();
    }
    UpdateButtons();
}

// Draws one bar per pixel column, as tall as the loudest sample in that column's share of the
// sound. Taking the peak rather than an average keeps short loud sounds visible in a long take.
void AudioRecorderUI::DrawWaveform(const std::vector<float>& samples) {
    if (samples.empty()) return;
    waveformTexture = std::make_shared<Texture>("Waveform", WaveformWidth, WaveformHeight);
    const uint32_t white = Texture::Pack(Color::White()), pink = Texture::Pack(Color(1, 0.2f, 1, 1));
    const size_t L = samples.size();
    for (int i = 0; i < WaveformWidth; ++i) {
        // Column i covers an equal share of the samples: with 1000 samples and a width of 500,
        // column 3 covers samples 6 and 7. When there are fewer samples than columns, the limits
        // still give each column one sample, and keeping first at L - 1 or below keeps the clamp
        // range valid.
        const size_t first = std::min(size_t(std::floor(double(L) / WaveformWidth * i)), L - 1);
        const size_t end = std::clamp(size_t(std::floor(double(L) / WaveformWidth * (i + 1))), first + 1, L);
        float peak = 0;
        for (size_t k = first; k < end; ++k) peak = std::max(peak, std::fabs(samples[k]));
        const int h = int(Mathf::RoundToEven(peak * WaveformHeight));
        // Bars are centred on row 60. A half height of 30 paints rows 30 to 90 pink, and silence
        // still leaves row 60 as a thin line.
        const int half = h / 2;
        for (int j = 0; j < WaveformHeight; ++j)
            waveformTexture->SetPixel(i, j, j > 60 + half || j < 60 - half ? white : pink);
    }
    if (Image* display = waveformDisplay.Get()) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = "Waveform";
        sprite->texture = waveformTexture;
        sprite->rect = {0, 0, float(WaveformWidth), float(WaveformHeight)};
        sprite->pivot = {0, 0};
        display->sprite = sprite;
    }
}

void AudioRecorderUI::OnPlayClicked() {
    AudioSource* source = audioSource.Get();
    if (!recordedClip || !source) return;
    if (source->isPlaying()) {
        source->Pause();
    } else {
        const float length = recordedClip->length();
        const float at = source->time();
        // Playback resumes where it was only inside the crop. For a 10 second take cropped from
        // 0.2 to 0.8, positions from 2 up to 7.9 seconds continue; earlier or later ones start
        // again at 2. The 0.1 second margin avoids a start that would end almost at once.
        if (at >= EndCrop() * length - 0.1f || at < StartCrop() * length)
            source->SetTime(StartCrop() * length);
        source->Play();
    }
    UpdateButtons();
}

void AudioRecorderUI::Update() {
    AudioSource* source = audioSource.Get();
    const std::shared_ptr<AudioClip> clip = source ? source->clip() : nullptr;
    if (isRewinding && clip) {
        // Scaling by the frame time makes the scrub speed independent of the frame rate: at speed
        // 2, a frame of 0.05 seconds moves back 0.1 seconds. The position stops at 0.
        const float at = std::max(source->time() - scrubSpeed * Time::deltaTime(), 0.0f);
        source->SetTime(at);
        if (Slider* s = playbackSlider.Get()) s->SetValue(at / clip->length());
    }
    if (clip && source->isPlaying() && !isRewinding) {
        const float length = clip->length();
        // Moves the slider without its event, since OnPlaybackSlider would otherwise seek the
        // source on each frame of playback.
        if (Slider* s = playbackSlider.Get()) s->SetValueWithoutNotify(source->time() / length);
        // The source knows nothing of the crop, so its end is enforced here. Going back to the
        // crop start makes the next Play begin there.
        if (source->time() >= EndCrop() * length) {
            source->Pause();
            source->SetTime(StartCrop() * length);
        }
    }
    // Every frame, so that a take that ran out by itself shows its buttons right.
    UpdateButtons();
}

void AudioRecorderUI::OnRewindJump() {
    AudioSource* source = audioSource.Get();
    if (!recordedClip || !source) return;
    // A jump longer than the time already played lands on 0. The crop start is not applied here;
    // OnPlayClicked moves to it when playback is next started from before it.
    const float at = std::max(source->time() - rewindStep, 0.0f);
    source->SetTime(at);
    if (Slider* s = playbackSlider.Get()) s->SetValue(at / recordedClip->length());
}

// Turns the slider's fraction into seconds: 0.25 of an 8 second take seeks to 2 seconds.
void AudioRecorderUI::OnPlaybackSlider(float value) {
    if (AudioSource* source = audioSource.Get(); recordedClip && source)
        source->SetTime(recordedClip->length() * value);
}

void AudioRecorderUI::OnStartCrop(float value) {
    Slider* start = startCropSlider.Get();
    if (!start) return;
    // Holds the start at least minCropGap below the end. With the end at 0.8 and a gap of 0.1,
    // dragging to 0.75 puts the slider back to 0.7.
    if (value >= EndCrop() - minCropGap) start->SetValue(EndCrop() - minCropGap);
    // The crop slider changed last goes behind its siblings in the node order, so that order
    // follows the latest change.
    start->node()->SetAsLastSibling();
    UpdateCropOverlay();
}

void AudioRecorderUI::OnEndCrop(float value) {
    Slider* end = endCropSlider.Get();
    if (!end) return;
    // The mirror of the start limit: with the start at 0.3 and a gap of 0.1, an end dragged to
    // 0.35 moves to 0.4.
    if (value <= StartCrop() + minCropGap) end->SetValue(StartCrop() + minCropGap);
    end->node()->SetAsLastSibling();
    UpdateCropOverlay();
}

// Sizes the two overlays to the parts cut away: a crop from 0.2 to 0.7 fills 0.2 at the start and
// 0.3 at the end.
void AudioRecorderUI::UpdateCropOverlay() {
    Log::Info("Updating Crop Overlay Images");
    if (Image* start = startCropOverlayImage.Get()) {
        Log::Info("Updating Start Crop Overlay Image Fill Amount: " + Format("{0}", StartCrop()));
        start->fillAmount = StartCrop();
    }
    if (Image* end = endCropOverlayImage.Get()) end->fillAmount = 1 - EndCrop();
}

// Works out every control from the current state instead of tracking changes, so it can be called
// at any time and as often as needed. Update does so each frame.
void AudioRecorderUI::UpdateButtons() {
    AudioSource* source = audioSource.Get();
    const bool take = recordedClip != nullptr;
    const bool playing = source && source->clip() && source->isPlaying();
    if (SceneNode* n = recordBtnWrapper.Get()) n->SetActive(!isRecording);
    if (SceneNode* n = stopBtnWrapper.Get()) n->SetActive(isRecording);
    SetInteractable(playBtn.Get(), take && !isRecording);
    SetInteractable(saveBtn.Get(), take && !isRecording);
    SetInteractable(playbackSlider.Get(), take && !isRecording);
    // When playback is paused this button goes off, so the user resumes with Play, which also
    // checks the crop limits.
    SetInteractable(pauseBtn.Get(), isRecording || playing);
    if (Button* pause = pauseBtn.Get())
        if (Text* label = pause->node()->GetComponentInChildren<Text>(true))
            label->text =
                Tr(isRecording ? (isPausedRecording ? N_("Resume Rec") : N_("Pause Rec")) : N_("Pause Play"));
    // Rewinding needs a finished take with more than 0.1 seconds behind the current position.
    if (HoldableButton* rewind = rewindBtnComponent.Get())
        SetInteractable(rewind->GetComponent<Button>(),
                        take && !isRecording && source && source->time() > 0.1f);
}

void AudioRecorderUI::ShowCropControls(bool on) {
    if (SceneNode* n = cropControlsContainer.Get()) n->SetActive(on);
}

void AudioRecorderUI::ShowMicrophoneMessage(bool on) {
    if (Text* t = microphoneMessage.Get()) {
        // The text is looked up at each call, so it follows the language in use at that moment.
        t->text = Tr(NoMicrophoneText);
        t->node()->SetActive(on);
    }
}

void AudioRecorderUI::Save() {
    if (!recordedClip) return;
    const int total = recordedClip->samples();
    // The crop fractions become sample positions: 0.25 to 0.75 of 80000 samples gives 20000 up to,
    // but not including, 60000, a length of 40000.
    const int first = int(std::floor(StartCrop() * total));
    const int end = int(std::floor(EndCrop() * total));
    const int length = end - first;
    if (length <= 0) return;
    auto crop = AudioClip::Create("SavedCrop", length, 1, sampleRate);
    crop->SetData(recordedClip->data().data() + first, size_t(length), 0);

    const std::string folder = Paths::DataDir() + "/" + SaveFolder;
    Paths::CreateDirectories(folder);
    const std::string path =
        folder + "/" + WallClock::FormatLocal(WallClock::Now(), "recording_%Y%m%d_%H%M%S.wav");
    if (!SavWav::Save(path, *crop)) {
        // The take stays in the panel, so the child can try again; nothing points at a missing file.
        Log::Error("[AudioRecorderUI] Could not save the recording to " + path);
        return;
    }
    // The path is recorded only after the file has been written. Paths share one setting,
    // separated by semicolons: "a.wav" becomes "a.wav;b.wav" after a second save.
    SettingsStore& store = Engine::Current().settings();
    std::string paths = store.HasKey(ComposerManager::SavedAudioPathsKey)
                            ? store.GetString(ComposerManager::SavedAudioPathsKey)
                            : "";
    paths += (paths.empty() ? "" : ";") + path;
    store.SetString(ComposerManager::SavedAudioPathsKey, paths);
    store.Save();
    // An open composer receives the cropped clip directly. Without one, the file and its entry in
    // the settings remain.
    if (ComposerManager* composer = SceneNode::FindObjectOfType<ComposerManager>())
        composer->AddRecordedClip(crop);
    // Closing drops the take, so it comes after the crop has been cut, written and handed over.
    OnCloseModal();
}

// Ends the session from any state, whether after a save or with a take that is to be discarded.
// Anything not saved by then is lost.
void AudioRecorderUI::OnCloseModal() {
    Log::Info("Closing Audio Modal: Cleaning up resources...");
    if (Microphone::IsRecording(kDefaultDevice)) Microphone::End(kDefaultDevice);
    if (AudioSource* source = audioSource.Get()) {
        source->Stop();
        source->SetClip(nullptr);
    }
    // Released before the sliders are reset below, so their events find no take to seek in.
    recordedClip.reset();
    activeRecordingClip.reset();
    waveformTexture.reset();
    accumulatedSamples.clear();
    if (waveformUpdateRoutine) StopRoutine(waveformUpdateRoutine);
    waveformUpdateRoutine = {};
    // Cleared before UpdateButtons runs, so the panel shows its idle controls when it is next
    // opened.
    isRecording = isPausedRecording = isRewinding = false;
    if (Slider* s = startCropSlider.Get()) s->SetValue(0);
    if (Slider* s = endCropSlider.Get()) s->SetValue(1);
    if (Slider* s = playbackSlider.Get()) s->SetValue(0);
    ShowCropControls(false);
    ShowMicrophoneMessage(false);
    UpdateCropOverlay();
    UpdateButtons();
    // The sprite shares ownership of the waveform texture, so the reset above does not free it
    // until the display lets go as well.
    if (Image* display = waveformDisplay.Get()) display->sprite = nullptr;
    if (ComposerManager* composer = SceneNode::FindObjectOfType<ComposerManager>())
        composer->HideRecordingModal();
}

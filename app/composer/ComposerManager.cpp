/*
 * Keeps the band in time and decides what is heard. Update works out each source's volume afresh
 * from whether its slot has a child and the recorder is closed, so a volume set by StartClip or
 * MuteVolume lasts only until the next Update. Sources are muted rather than stopped, which lets
 * them go on following the master. Ads run on a separate routine that starts with the default
 * interval and is restarted if remote configuration delivers a valid one.
 */
#include "app/composer/ComposerManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "app/ads/AdManager.h"
#include "app/ads/InterstitialAdManager.h"
#include "app/composer/RecordedAudioButton.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SettingsStore.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"

using namespace pb;

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    // Empty parts in the middle are kept, but a separator at the end adds none: "a;;b;" gives "a",
    // "" and "b". Callers must skip the empty ones.
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
}

std::string Join(const std::vector<std::string>& parts, char separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? std::string(1, separator) : "") + parts[i];
    return out;
}

// "file://" and the path, escaped so that the loader reads back exactly this path.
std::string FileUrl(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
            url += char(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

}  // namespace

void ComposerManager::Start() {
    if (AdManager* ads = AdManager::Instance()) {
        ads->currentScene = SectionName;
        ads->ShowBannerAd();
    }
    // The default is held to at least one minute: 0.5 gives 60 seconds and 2 gives 120. The loop
    // starts on it at once, so ads are paced even if the fetch below fails.
    composerAdIntervalSeconds = std::max(defaultComposerAdMins, 1.0f) * 60;
    RestartAdRoutine();
    FetchInterval();
    for (size_t i = 0; i < instrumentButtons.size(); ++i)
        if (Button* b = instrumentButtons[i].Get())
            b->onClick.AddListener([this, i] { SwitchGroup(int(i)); });
    if (Button* home = homeButton.Get())
        home->onClick.AddListener([] { Engine::Current().scenes().LoadSceneAsync("HomeScene"); });
}

void ComposerManager::Update() {
    AudioSource* master = masterSource.Get();
    bool anyAudible = false;
    for (size_t i = 0; i < slaveSources.size(); ++i) {
        AudioSource* s = slaveSources[i].Get();
        if (!s) continue;
        // Small differences are left alone, so a source isn't repositioned on each frame. With the
        // master at 10600, a source at 10000 is 600 off and jumps to 10600; one at 10100 is 500
        // off and stays.
        if (master && std::abs(s->timeSamples() - master->timeSamples()) > MaxDriftSamples)
            s->SetTimeSamples(master->timeSamples());
        // A source without a matching slot node counts as empty and stays silent.
        SceneNode* slot = i < composerTiles.size() ? composerTiles[i].Get() : nullptr;
        const bool filled = slot && slot->childCount() > 0;
        s->SetVolume(!isModalOpen && filled ? 1.0f : 0.0f);
        anyAudible = anyAudible || s->volume() > 0;
    }
    if (SceneNode* eq = playingEqualizer.Get(); eq && !slaveSources.empty()) eq->SetActive(anyAudible);
}

// Gives null for an index out of range or a source that is gone, so callers can pass a slot number
// less one and test only the result.
AudioSource* ComposerManager::Slot(int slaveIndex) const {
    if (slaveIndex < 0 || slaveIndex >= int(slaveSources.size())) return nullptr;
    return slaveSources[size_t(slaveIndex)].Get();
}

void ComposerManager::StartClip(int slaveIndex, std::shared_ptr<AudioClip> clip) {
    AudioSource* s = Slot(slaveIndex);
    if (!s) return;
    s->SetClip(std::move(clip));
    s->SetVolume(1);
    // The new loop enters at the master's current position instead of its own beginning, so it
    // joins or replaces a part in mid-phrase without losing the beat.
    if (AudioSource* master = masterSource.Get()) s->SetTimeSamples(master->timeSamples());
    s->Play();
    // The source may be destroyed during the 0.2 second delay, so the callback holds a handle and
    // checks it instead of keeping the bare pointer.
    Handle<AudioSource> source(s);
    Invoke(
        [source] {
            if (AudioSource* src = source.Get()) src->SetVolume(1);
            Log::Info("DelayedPlay");
        },
        0.2f);
}

void ComposerManager::PlaceObject(int slaveIndex, std::shared_ptr<AudioClip> clip) {
    StartClip(slaveIndex, std::move(clip));
}

void ComposerManager::JustSwapClip(int slaveIndex, std::shared_ptr<AudioClip> clip) {
    StartClip(slaveIndex, std::move(clip));
}

void ComposerManager::MuteVolume(int slaveIndex) {
    if (AudioSource* s = Slot(slaveIndex)) s->SetVolume(0);
    Log::Info("Mute");
}

void ComposerManager::SwitchGroup(int index) {
    // One panel is shown and the others are hidden; an index that matches no panel hides them all.
    // Past the last colour the sidebar keeps the one it had.
    for (size_t i = 0; i < instrumentPanels.size(); ++i)
        if (SceneNode* panel = instrumentPanels[i].Get()) panel->SetActive(int(i) == index);
    if (Image* bar = sidebar.Get(); bar && index >= 0 && index < int(colors.size()))
        bar->color = colors[size_t(index)];
}

void ComposerManager::ShowRecordingModal() {
    if (SceneNode* modal = recordingModal.Get()) {
        modal->SetActive(true);
        // Set only when there is a modal to show, because the flag silences the band and holds
        // back ads until HideRecordingModal clears it.
        isModalOpen = true;
    }
}

void ComposerManager::HideRecordingModal() {
    if (SceneNode* modal = recordingModal.Get()) modal->SetActive(false);
    isModalOpen = false;
}

void ComposerManager::AddRecordedClip(std::shared_ptr<AudioClip> clip) {
    // The clip is kept even when there is no strip or template to show a button for it.
    recordedClips.push_back(clip);
    SceneNode* wrapper = soundsWrapper.Get();
    SceneNode* tmpl = soundTemplate.Get();
    if (!wrapper || !tmpl) return;
    SceneNode* made = Instantiate(*tmpl, wrapper);
    made->SetActive(true);
    if (auto* button = made->GetComponent<RecordedAudioButton>()) button->SetAudioClip(clip, true);
    // The layout has to take in the new button before the scroll, or the end position would be
    // worked out from the old width.
    Canvas::ForceUpdateCanvases();
    if (ScrollView* scroll = wrapper->GetComponentInParent<ScrollView>())
        scroll->SetHorizontalNormalizedPosition(1);
}

void ComposerManager::LoadAudioClipsFromSettingsStore() {
    SettingsStore& store = Engine::Current().settings();
    if (!store.HasKey(SavedAudioPathsKey)) return;
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const std::string& path : Split(store.GetString(SavedAudioPathsKey), ';')) {
        // Files that have since disappeared are passed over, so positions in recordedClips need
        // not match positions in the stored list.
        if (path.empty() || !Paths::FileExists(path)) continue;
        if (auto clip = AudioClipLoader::LoadFromUrl(FileUrl(path))) clips.push_back(std::move(clip));
    }
    recordedClips = std::move(clips);
}

void ComposerManager::RemoveRecordedClip(int index) {
    if (index < 0 || index >= int(recordedClips.size())) return;
    recordedClips.erase(recordedClips.begin() + index);
    SettingsStore& store = Engine::Current().settings();
    std::vector<std::string> paths;
    for (size_t i = 0; i < recordedClips.size(); ++i) {
        std::string path = store.GetString("RecordedClipPath_" + std::to_string(i));
        if (!path.empty()) paths.push_back(path);
    }
    store.SetString(SavedAudioPathsKey, Join(paths, ';'));
    store.Save();
}

void ComposerManager::RestartAdRoutine() {
    // Stopping the old routine keeps a single loop running, and the new one begins a full wait
    // with the current interval.
    if (composerAdRoutine) StopRoutine(composerAdRoutine);
    composerAdRoutine = StartRoutine(AdLoop());
}

Routine ComposerManager::AdLoop() {
    while (true) {
        co_await WaitForSeconds(composerAdIntervalSeconds);
        InterstitialAdManager* pacing = InterstitialAdManager::Instance();
        // A turn that comes while the recorder is open is dropped, not postponed: the next chance
        // is a whole interval later.
        if (!isModalOpen && pacing) pacing->ShowTemplateThenAd(nullptr, true, false);
    }
}

// Runs in two asynchronous steps, first registering the default and then fetching. The composer
// may be gone before either finishes, so both callbacks check the handle before going on. Any
// failure is logged and leaves the running ad loop and its interval untouched.
void ComposerManager::FetchInterval() {
    Handle<ComposerManager> self(this);
    const std::string key = composerAdMinsRemoteConfigKey;
    const float fallback = defaultComposerAdMins;
    auto fail = [key, fallback](const std::string& message) {
        Log::Warning(Format("[ComposerManager] Failed to fetch {0}. Using default {1} minutes. Error: {2}",
                            key, fallback, message));
    };
    RemoteConfig& config = Services::Get().remoteConfig();
    config.SetDefaultsAsync({{key, double(defaultComposerAdMins)}})
        .ContinueWithOnMainThread([self, key, fallback, fail, &config](const Task<Done>& t) {
            if (!self) return;
            if (!t.isCompletedSuccessfully()) return fail(t.isFaulted() ? t.exception() : "canceled");
            config.FetchAndActivateAsync().ContinueWithOnMainThread([self, key, fallback, fail,
                                                                     &config](const Task<bool>& f) {
                ComposerManager* m = self.Get();
                if (!m) return;
                if (!f.isCompletedSuccessfully()) return fail(f.isFaulted() ? f.exception() : "canceled");
                auto read = config.GetValue(key).DoubleValue();
                if (!read.ok()) return fail(read.error());
                const double v = read.value();
                // NaN needs its own test because it compares false with everything, so v <= 0
                // would let it through. An infinite interval would leave the loop waiting forever.
                if (std::isnan(v) || std::isinf(v) || v <= 0) {
                    Log::Warning(Format("[ComposerManager] Invalid {0}: {1}. Using default {2} minutes.", key,
                                        v, fallback));
                    return;
                }
                m->composerAdIntervalSeconds = float(v) * 60;
                Log::Info(Format("[ComposerManager] Interstitial interval set to {0} minutes ({1} seconds).",
                                 v, m->composerAdIntervalSeconds));
                // The running loop is still waiting out the old interval, so it is restarted for
                // the new one to count from now. A value of 3 gives 180 seconds.
                m->RestartAdRoutine();
            });
        });
}

void ComposerManager::OnDestroy() {
    if (composerAdRoutine) StopRoutine(composerAdRoutine);
    if (AdManager* ads = AdManager::Instance(); ads && ads->banner()) ads->HideBannerAd();
    if (AudioSource* master = masterSource.Get()) master->Stop();
    for (auto& s : slaveSources)
        if (AudioSource* src = s.Get()) src->Stop();
    if (Button* home = homeButton.Get()) home->onClick.RemoveAllListeners();
    // These listeners hold a bare pointer to this manager, so they must not outlive it.
    for (auto& b : instrumentButtons)
        if (Button* button = b.Get()) button->onClick.RemoveAllListeners();
}

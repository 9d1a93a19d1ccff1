/*
 * Runs the piano-key scene by swapping one live song object for the next. A chosen index hides the
 * selection screen, passes through the paced interstitial and comes back in a callback that
 * creates the song and perhaps the how-to overlay. Timed steps are routines, and nodes they use
 * after a wait are held by handle, since a node may be destroyed meanwhile. Celebrations hand
 * control back to the caller through a completion callback.
 */
#include "app/pianokey/MidiSceneManager.h"

#include "app/ads/AdManager.h"
#include "app/ads/InterstitialAdManager.h"
#include "app/shell/SceneNavigator.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "engine/midi/SynthService.h"

using namespace pb;

namespace {

// Through the paced interstitial when there is a pacing service, else at once.
void ThenAd(std::function<void()> onComplete) {
    // Without a pacing service the callback runs inside this call, so callers must have their
    // state ready before calling.
    if (InterstitialAdManager* pacing = InterstitialAdManager::Instance())
        pacing->ShowTemplateThenAd(std::move(onComplete), false, false);
    else
        onComplete();
}

}  // namespace

void MidiSceneManager::Start() {
    if (AdManager* ads = AdManager::Instance()) {
        // The section is set before the banner is requested, so the ad manager already knows the
        // scene.
        ads->currentScene = SectionName;
        ads->ShowBannerAd();
    }
    StartRoutine(WarmUpSynthesizer());
}

// The songs and the taps play through the engine's live synthesizer, which loads its sound font
// when first used: load it while the child looks at the song buttons, not at the first note.
Routine MidiSceneManager::WarmUpSynthesizer() {
    co_await NextFrame();
    co_await NextFrame();
    // The result is dropped on purpose: asking for the synthesizer is what makes it load.
    Engine::Current().Service<SynthService>().synthesizer();
}

void MidiSceneManager::OnDestroy() {
    if (AdManager* ads = AdManager::Instance()) ads->HideBannerAd();
}

void MidiSceneManager::GoBackHome() {
    // The callback captures nothing, so it does not depend on this component still existing.
    ThenAd([] { SceneNavigator::NavigateBack(); });
}

// Only the first call asks for the banner again; hasSpawned stays set afterwards. The index is
// stored before the interstitial, so GetCurrentIndex already gives the new song while the ad is
// up.
void MidiSceneManager::SpawnTemplateByIndex(int index) {
    if (!hasSpawned) {
        if (AdManager* ads = AdManager::Instance()) ads->ShowBannerAd();
        hasSpawned = true;
    }
    if (SceneNode* selection = selectionCanvas.Get()) selection->SetActive(false);
    currentTemplateIndex = index;
    // The callback may run after this component is gone, so it holds a handle and does nothing
    // then.
    Handle<MidiSceneManager> self(this);
    ThenAd([self, index] {
        if (MidiSceneManager* m = self.Get()) {
            m->SpawnTemplate(index);
            m->ShowHowToIfNeeded();
        }
    });
}

// The old song is removed before the index is checked, so a bad index or an empty slot leaves no
// song and returns null.
SceneNode* MidiSceneManager::SpawnTemplate(int randomIndex) {
    ClearSpawnedTemplates();
    SceneNode* templ = randomIndex >= 0 && randomIndex < int(templatesToSpawn.size())
                           ? templatesToSpawn[size_t(randomIndex)].Get()
                           : nullptr;
    if (!templ) {
        Log::Error(Format("No song template at index {0}", randomIndex));
        return nullptr;
    }
    const Vec3 origin{0, 0, 0};
    SceneNode* song = Instantiate(*templ, origin, 0, canvasTransform.Get());
    Transform& t = song->transform();
    const Vec3 local = t.localPosition();
    // Only z is reset, which puts the song in its parent's plane and keeps the x and y it got on
    // creation.
    t.SetLocalPosition({local.x, local.y, 0});
    spawnedTemplates.emplace_back(song);
    Log::Info(Format("Spawned template: {0} at position ({1:F2}, {2:F2}, {3:F2})", templ->name(), origin.x,
                     origin.y, origin.z));
    return song;
}

void MidiSceneManager::ClearSpawnedTemplates() {
    for (auto& song : spawnedTemplates)
        if (SceneNode* n = song.Get()) Destroy(n);
    spawnedTemplates.clear();
}

void MidiSceneManager::ShowHowToIfNeeded() {
    SceneNode* overlay = howTo.Get();
    SettingsStore& store = Engine::Current().settings();
    // Without an overlay the preference is not written, so the how-to does not count as shown.
    if (!overlay || store.GetInt(HowToShownPrefKey, 0) == 1) return;
    overlay->SetActive(true);
    if (hideHowToRoutine.running()) StopRoutine(hideHowToRoutine);
    hideHowToRoutine = StartRoutine(HideHowToAfter(HowToSeconds));
    store.SetInt(HowToShownPrefKey, 1);
    store.Save();
}

Routine MidiSceneManager::HideHowToAfter(float delay) {
    co_await WaitForSeconds(delay);
    if (SceneNode* overlay = howTo.Get()) overlay->SetActive(false);
    hideHowToRoutine = {};
}

// A request during a running celebration starts no second one; its callback runs at once, so the
// caller's flow never stalls.
void MidiSceneManager::PlayCelebrationThen(std::function<void()> onComplete) {
    if (isPlayingCelebration) {
        if (onComplete) onComplete();
        return;
    }
    StartRoutine(Celebrate(std::move(onComplete)));
}

SceneNode* MidiSceneManager::ChooseCelebration() const {
    // Empty slots are dropped before the draw, so they cannot be picked.
    std::vector<SceneNode*> candidates;
    for (const auto& entry : celebrationAnimations)
        if (SceneNode* n = entry.Get()) candidates.push_back(n);
    if (candidates.empty()) return nullptr;
    return candidates[size_t(Random::Range(0, int(candidates.size())))];
}

// With nothing to show there is no wait, and onComplete follows directly.
Routine MidiSceneManager::Celebrate(std::function<void()> onComplete) {
    isPlayingCelebration = true;
    if (SceneNode* chosen = ChooseCelebration()) {
        if (chosen->scene()) {  // an object of the scene: shown for a while
            Handle<SceneNode> shown(chosen);
            const bool wasShown = chosen->activeSelf();
            chosen->SetActive(true);
            co_await WaitForSeconds(celebrationDuration);
            // The earlier active state is restored, so an object that was already visible stays
            // visible.
            if (SceneNode* n = shown.Get()) n->SetActive(wasShown);
        } else {  // a template: an instance for a while
            SceneNode* parent = canvasTransform ? canvasTransform.Get() : node();
            Handle<SceneNode> instance(Instantiate(*chosen, Vec3{0, 0, 0}, 0, parent));
            co_await WaitForSeconds(celebrationDuration);
            if (SceneNode* n = instance.Get()) Destroy(n);
        }
    }
    // The flag is cleared before the callback, so the callback can start another celebration.
    isPlayingCelebration = false;
    if (onComplete) onComplete();
}

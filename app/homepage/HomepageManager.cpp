/*
 * Swaps the home screen between its main panel and an About panel built from a template, and opens
 * and closes the music modal. ShowAboutPanel silences the mascot before the gate appears; if the
 * gate is passed, the voice stays off until ShowMainPanel, and otherwise it returns at once. The
 * handles starting with an underscore hold the live copies, the ones without it the templates.
 */
#include "app/homepage/HomepageManager.h"

#include "app/cloud/AdultManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"

using namespace pb;

void HomepageManager::SetUnicornVolume(float volume) {
    // Looked up by name on each call; a missing object or audio source makes this a no-op.
    SceneNode* unicorn = SceneNode::Find(UnicornManagerName);
    if (AudioSource* voice = unicorn ? unicorn->GetComponent<AudioSource>() : nullptr)
        voice->SetVolume(volume);
}

void HomepageManager::ShowAboutPanel() {
    SetUnicornVolume(0);
    AdultManager* gate = AdultManager::Instance();
    if (!gate) {
        OpenAboutPanel();
        return;
    }
    // The answer arrives while a tap is handled; this manager may be gone by then.
    Handle<HomepageManager> self(this);
    gate->ShowAdultPanel(
        [self] {
            if (self) self->OpenAboutPanel();
        },
        [] {
            // Captures nothing: SetUnicornVolume is static, so the voice comes back even if this
            // manager is gone.
            Log::Info("Error");
            SetUnicornVolume(1);
        });
}

void HomepageManager::OpenAboutPanel() {
    if (mainPanel) mainPanel->SetActive(false);
    if (!aboutPanel) return;
    // Replaces a panel that is still open, so copies do not pile up.
    if (_aboutPanel) Destroy(_aboutPanel.Get());
    // The template's own placement, unrotated, under the canvas (it fills the canvas).
    _aboutPanel = Instantiate(*aboutPanel, mainCanvas.Get(), false);
    _aboutPanel->SetAsLastSibling();
}

void HomepageManager::ShowMainPanel() {
    if (mainPanel) mainPanel->SetActive(true);
    SetUnicornVolume(1);
    if (_aboutPanel) Destroy(_aboutPanel.Get());
    _aboutPanel = nullptr;
}

void HomepageManager::GoBack() {
    SetUnicornVolume(1);
    ShowMainPanel();
}

void HomepageManager::ShowBabyMusicModal() {
    if (_babyMusicModal || !babyMusicModal) return;
    _babyMusicModal = Instantiate(*babyMusicModal, nullptr, false);  // a root with a canvas of its own
    if (homeAudioSource) homeAudioSource->Pause();
    if (talkingAudioSource) talkingAudioSource->SetVolume(0);
}

void HomepageManager::CloseBabyMusicModal() {
    if (_babyMusicModal) Destroy(_babyMusicModal.Get());
    // Cleared so that ShowBabyMusicModal, which checks this handle, can open the modal again.
    _babyMusicModal = nullptr;
    if (homeAudioSource) homeAudioSource->UnPause();
    if (talkingAudioSource) talkingAudioSource->SetVolume(1);
}

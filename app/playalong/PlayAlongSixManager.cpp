#include "app/playalong/PlayAlongSixManager.h"

#include <algorithm>

#include "app/haptics/HapticFeedbackService.h"
#include "app/playalong/BandFigure.h"
#include "app/playalong/BandGesture.h"
#include "engine/anim/Puppet.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventRelay.h"

using namespace pb;

PlayAlongSixManager::PlayAlongSixManager(const PlayAlongSixManager& o)
    : Component(o),
      mainButton(o.mainButton),
      audioClips(o.audioClips),
      historySize(o.historySize),
      puppet(o.puppet),
      idleAnimationName(o.idleAnimationName),
      playingAnimationName(o.playingAnimationName) {}

void PlayAlongSixManager::Awake() {
    audioSource_ = BandGesture::OwnAudioSource(*this);
    if (Puppet* p = puppet.Get())
        rigAnimationState_ = p->animationState();
    else
        Log::Error("Puppet reference is missing!");
}

void PlayAlongSixManager::Start() {
    PlayIdleAnimation();
    Button* button = mainButton.Get();
    if (!button) {
        Log::Warning("No main button assigned!");
        return;
    }
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([] {});  // the press comes from the pointer going down
    auto* relay = button->GetComponent<PointerEventRelay>();
    if (!relay) relay = button->node()->AddComponent<PointerEventRelay>();
    relay->Clear();
    Handle<PlayAlongSixManager> self(this);
    relay->Add(PointerEventType::PointerDown).AddListener([self](PointerEventData&) {
        if (PlayAlongSixManager* s = self.Get()) s->TriggerButton();
    });
}

void PlayAlongSixManager::Update() {
    if (Input::GetKeyDown(KeyCode::Space)) TriggerButton();
}

void PlayAlongSixManager::TriggerButton() {
    HapticFeedbackService::PlayLight(20, 130);
    PlayRandomClip();
    if (isPlaying_) return;
    AnimationState* state = rigAnimationState_.Get();
    Handle<PlayAlongSixManager> self(this);
    if (BandFigure::PlayOnce(state, playingAnimationName, "", [self] {
            if (PlayAlongSixManager* s = self.Get()) s->PlayIdleAnimation();
        }))
        isPlaying_ = true;
}

void PlayAlongSixManager::PlayRandomClip() {
    AudioSource* source = audioSource_.Get();
    const int count = static_cast<int>(audioClips.size());
    if (!source || count == 0) return;
    if (count == 1 || historySize < 1) {
        if (audioClips[0]) source->PlayOneShot(audioClips[0]);
        return;
    }
    std::vector<int> candidates;
    for (int i = 0; i < count; ++i)
        if (std::find(recentlyPlayedIndices_.begin(), recentlyPlayedIndices_.end(), i) ==
            recentlyPlayedIndices_.end())
            candidates.push_back(i);
    if (candidates.empty())
        for (int i = 0; i < count; ++i) candidates.push_back(i);
    const int chosen = candidates[Random::Range(0, static_cast<int>(candidates.size()))];
    if (audioClips[chosen]) source->PlayOneShot(audioClips[chosen]);
    recentlyPlayedIndices_.push_back(chosen);
    while (static_cast<int>(recentlyPlayedIndices_.size()) > historySize) recentlyPlayedIndices_.pop_front();
}

void PlayAlongSixManager::PlayIdleAnimation() {
    if (BandFigure::Idle(rigAnimationState_.Get(), idleAnimationName, "")) isPlaying_ = false;
}

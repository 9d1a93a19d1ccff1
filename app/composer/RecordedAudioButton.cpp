/*
 * Plays a clip through an audio source that the button adds to its own node.
 */
#include "app/composer/RecordedAudioButton.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneNode.h"
#include "engine/ui/Button.h"

using namespace pb;

void RecordedAudioButton::Start() {
    if (Button* button = GetComponent<Button>()) button->onClick.AddListener([this] { Play(); });
    auto* source = node()->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetLoop(false);
    source_ = source;
}

void RecordedAudioButton::Play() {
    AudioSource* source = source_.Get();
    // Empty until Start has added the source, so an earlier call plays nothing.
    if (!source) return;
    // Set on each call, so the next tap uses whatever clip SetAudioClip stored last.
    source->SetClip(audioClip);
    source->Play();
}

void RecordedAudioButton::SetAudioClip(std::shared_ptr<AudioClip> clip, bool recorded) {
    audioClip = std::move(clip);
    isRecordedClip = recorded;
}

void RecordedAudioButton::DestroyButton() {
    Destroy(node());
}

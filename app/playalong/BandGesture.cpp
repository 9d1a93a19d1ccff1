/*
 * Turns pointer events of several buttons into one press gesture. Wire routes each button's events
 * to a handler, which asks Down or Enter whether the button plays. The caller must add each played
 * button to touchedButtons itself, because neither call does so.
 */
#include "app/playalong/BandGesture.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"

using namespace pb;

void BandGesture::Wire(Button& button, const Handler& handler) {
    // Clearing both the clicks and the relay means wiring a button twice does not make it play
    // twice.
    button.onClick.RemoveAllListeners();
    auto* relay = button.GetComponent<PointerEventRelay>();
    if (!relay) relay = button.node()->AddComponent<PointerEventRelay>();
    relay->Clear();
    for (PointerEventType type :
         {PointerEventType::PointerDown, PointerEventType::PointerUp, PointerEventType::PointerEnter})
        relay->Add(type).AddListener([handler, type](PointerEventData& e) { handler(type, e); });
}

AudioSource* BandGesture::OwnAudioSource(Component& band) {
    if (auto* own = band.GetComponent<AudioSource>()) return own;
    auto* source = band.node()->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    return source;
}

bool BandGesture::Down(int, Vec2 position) {
    isPointerDown = true;
    lastPointerPosition = position;
    touchedButtons.clear();
    return true;
}

// The position is updated even when the slide is refused, so short moves do not add up: with a
// threshold of 1, two moves of 0.6 are both refused.
bool BandGesture::Enter(int index, Vec2 position, float swipeThreshold) {
    if (!isPointerDown) return false;
    float distance = (lastPointerPosition - position).Magnitude();
    lastPointerPosition = position;
    return distance >= swipeThreshold && !touchedButtons.count(index);
}

void BandGesture::Up() {
    isPointerDown = false;
    touchedButtons.clear();
}

/*
 * Shifts its node down by speed times frame time while the deck plays unpaused: at speed 5, a 0.02
 * s frame moves it 0.1 units.
 */
#include "app/pianokey/MoveDownwards.h"

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"
#include "engine/midi/SongDeck.h"

using namespace pb;

void MoveDownwards::Start() {
    if (!songDeck) songDeck = SceneNode::FindObjectOfType<SongDeck>();
    if (!songDeck) Log::Error("SongDeck not found in the scene.");
}

void MoveDownwards::Update() {
    SongDeck* deck = songDeck.Get();
    if (!deck || !deck->isPlaying() || deck->isPaused()) return;
    transform().Translate({0, -speed * Time::deltaTime(), 0});
}

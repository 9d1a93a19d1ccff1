/*
 * Pauses the song when a tagged key enters the trigger; an assigned deck wins over the one Start
 * looks up, and without a deck nothing happens.
 */
#include "app/pianokey/MidiStopper.h"

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/midi/SongDeck.h"
#include "engine/physics/Collider2D.h"

using namespace pb;

void MidiStopper::Start() {
    if (!songDeck) songDeck = SceneNode::FindObjectOfType<SongDeck>();
    if (!songDeck) Log::Error("SongDeck not found in the scene.");
}

void MidiStopper::OnTriggerEnter2D(Collider2D& other) {
    if (!other.node()->CompareTag(KeyTag)) return;
    if (SongDeck* deck = songDeck.Get()) deck->Pause();
}

/*
 * Removes entering objects whose tag maps to a kind, then plays a random clip for whatever
 * entered, tagged or not.
 */
#include "app/games/balloon/Game1SpawnCleaner.h"

#include "app/games/CatchScoring.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneNode.h"
#include "engine/physics/Collider2D.h"

using namespace pb;

void Game1SpawnCleaner::OnTriggerEnter2D(Collider2D& other) {
    if (CatchScoring::KindIndex(other.node()->tag()) >= 0) Destroy(other.node());
    // The removal above is already done by now, so a zone without clips still clears objects and
    // only stays silent.
    if (clips.empty()) {
        Log::Warning("No clips available");
        return;
    }
    if (AudioSource* source = audioSource.Get()) {
        source->SetClip(clips[size_t(Random::Range(0, int(clips.size())))]);
        source->Play();
    }
}

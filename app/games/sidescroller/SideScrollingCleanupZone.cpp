/*
 * Destroys entering objects whose tag maps to a kind and plays a random miss clip for them;
 * anything else passes silently.
 */
#include "app/games/sidescroller/SideScrollingCleanupZone.h"

#include "app/games/CatchScoring.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneNode.h"
#include "engine/physics/Collider2D.h"

using namespace pb;

void SideScrollingCleanupZone::OnTriggerEnter2D(Collider2D& other) {
    if (CatchScoring::KindIndex(other.node()->tag()) < 0) return;
    Destroy(other.node());
    // The sound is optional: without a source or clips the object is still removed.
    if (AudioSource* source = audioSource.Get(); source && !missedObjectSounds.empty()) {
        source->SetClip(missedObjectSounds[size_t(Random::Range(0, int(missedObjectSounds.size())))]);
        source->Play();
    }
}

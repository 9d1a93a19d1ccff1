/*
 * Turns trigger contacts into catches by lending this component's fields to CatchScoring, which
 * updates objectScores in place; the per-frame update only keeps the figure at rest.
 */
#include "app/games/balloon/Game1ScoreController.h"

#include "app/games/CatchScoring.h"
#include "engine/anim/Puppet.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"

using namespace pb;

void Game1ScoreController::OnTriggerEnter2D(Collider2D& other) {
    SceneNode* caught = other.node();
    Log::Info(caught->tag());
    const int kind = CatchScoring::KindIndex(caught->tag());
    // Objects with another tag are left alone: not scored, not destroyed, no sound.
    if (kind < 0) return;
    CatchScoring::Parts parts{objectScores,  objectImages,         puppet.Get(),
                              idleAnimation, happyAnimation,       scoreAudioSource.Get(),
                              clips,         popAudioSource.Get(), gameScene.Get()};
    const CatchScoring::Burst burst{explosionObject.Get(), &explostionAssets};
    // Default options mean the haptic tick comes first, the pop sound precedes the count, and each
    // kind needs 20 catches.
    CatchScoring::Catch(parts, CatchScoring::Options{}, kind, caught, &burst);
}

void Game1ScoreController::Update() {
    CatchScoring::KeepIdle(puppet.Get(), idleAnimation);
}

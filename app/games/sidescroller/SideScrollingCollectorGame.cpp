/*
 * Hands each tagged object that touches the figure to the shared catch scoring, together with this
 * component's counters, images, sounds and burst. Between catches, Update asks the same helper to
 * keep the figure idle.
 */
#include "app/games/sidescroller/SideScrollingCollectorGame.h"

#include "app/games/CatchScoring.h"
#include "engine/anim/Puppet.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"

using namespace pb;

void SideScrollingCollectorGame::OnTriggerEnter2D(Collider2D& other) {
    const int kind = CatchScoring::KindIndex(other.node()->tag());
    if (kind < 0) return;
    CatchScoring::Parts parts{objectScores,  objectImages,   playerAnimation.Get(),
                              idleAnimation, happyAnimation, scoreAudioSource.Get(),
                              scoreClips,    nullptr,        gameScene.Get()};
    CatchScoring::Options options;
    options.hapticBeforeCount = false;
    // The spawner's ChooseKind compares counts with this same field, so scoring and spawning agree
    // on when a kind is complete.
    options.targetScore = targetScore;
    options.burstSeconds = 0.4f;
    const CatchScoring::Burst burst{explosionObject.Get(), &explosionAssets};
    CatchScoring::Catch(parts, options, kind, other.node(), &burst);
}

void SideScrollingCollectorGame::Update() {
    CatchScoring::KeepIdle(playerAnimation.Get(), idleAnimation);
}

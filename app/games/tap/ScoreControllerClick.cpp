/*
 * Passes each reported tap to the shared catch scoring with this component's counters, images and
 * sounds, and keeps the character idle between taps. The tap-game spawners read objectScores to
 * decide which kinds still appear.
 */
#include "app/games/tap/ScoreControllerClick.h"

#include "app/games/CatchScoring.h"
#include "engine/anim/Puppet.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

using namespace pb;

void ScoreControllerClick::OnTouchAction(int objectIndex) {
    Log::Info("OnTouchAction");
    // The handles are resolved anew for each tap, so an object that has gone since the last one is
    // passed as null.
    CatchScoring::Parts parts{objectScores,  objectImages,         puppet.Get(),
                              idleAnimation, happyAnimation,       scoreAudioSource.Get(),
                              clips,         popAudioSource.Get(), gameScene.Get()};
    CatchScoring::Options options;
    options.popAfterSound = true;
    CatchScoring::Catch(parts, options, objectIndex);  // the tapped object makes its own burst
}

void ScoreControllerClick::Update() {
    CatchScoring::KeepIdle(puppet.Get(), idleAnimation);
}

// One registration function per scene of the app; AppScenes.cpp calls them all.
#pragma once

namespace pb {
class Engine;
}

void RegisterSplashScene(pb::Engine& engine);       // "Splash", the first scene
void RegisterHomeScene(pb::Engine& engine);         // "HomeScene"
void RegisterInstrumentsScene(pb::Engine& engine);  // "Instruments"
void RegisterPlayAlongScene(pb::Engine& engine);    // "PlayAlong"
void RegisterMelodyScene(pb::Engine& engine);       // "Melody"
void RegisterPianoKeyScene(pb::Engine& engine);     // "PianoKey"
void RegisterComposerScene(pb::Engine& engine);     // "Composer"
void RegisterLullabyScene(pb::Engine& engine);      // "Lullaby"
void RegisterMoreGamesScene(pb::Engine& engine);    // "MoreGames"
void RegisterGamesScene(pb::Engine& engine);        // "Games", the arcade

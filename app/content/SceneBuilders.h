// One registration function per scene of the app; AppScenes.cpp calls them all.
#pragma once

namespace pb {
class Engine;
}

void RegisterSplashScene(pb::Engine& engine);  // "Splash", the first scene
void RegisterHomeScene(pb::Engine& engine);    // "HomeScene"
void RegisterInstrumentsScene(pb::Engine& engine);  // "Instruments"
void RegisterLullabyScene(pb::Engine& engine);    // "Lullaby"
void RegisterMoreGamesScene(pb::Engine& engine);  // "MoreGames"

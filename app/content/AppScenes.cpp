#include "app/content/AppScenes.h"

#include "app/cloud/SkyhubMessagingBootstrap.h"
#include "app/content/SceneBuilders.h"
#include "app/grownups/GrownUpSettings.h"
#include "engine/core/Engine.h"

std::string RegisterAppScenes(pb::Engine& engine) {
    // Sections first: the home scene shows a tile for each section that is registered.
    RegisterInstrumentsScene(engine);
    RegisterPlayAlongScene(engine);
    RegisterMelodyScene(engine);
    RegisterPianoKeyScene(engine);
    RegisterComposerScene(engine);
    RegisterLullabyScene(engine);
    RegisterMoreGamesScene(engine);
    RegisterGamesScene(engine);
    RegisterHomeScene(engine);
    RegisterSplashScene(engine);
    // The grown-ups' volumes and mute, from the first frame on.
    GrownUpSettings::Apply(engine);
    // Push registration makes its own persistent object once the first scene is up.
    SkyhubMessagingBootstrap::InstallStartupHook(engine);
    return "Splash";
}

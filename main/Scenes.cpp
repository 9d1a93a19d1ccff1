#include "main/Scenes.h"

#include "app/content/AppScenes.h"
#include "app/content/PlayAlongSounds.h"
#include "main/DemoScene.h"

namespace pb {

// The app's scenes, plus the engine demo (reachable by name for checks of the renderer).
std::string RegisterScenes(Engine& engine) {
    demo::RegisterDemoScene(engine);
    PlayAlongSounds::WarmUp();  // rendered while the child is on the splash and home screens
    return RegisterAppScenes(engine);
}

}  // namespace pb

#include "main/Scenes.h"

#include "app/content/AppScenes.h"
#include "main/DemoScene.h"

namespace pb {

// The app's scenes, plus the engine demo (reachable by name for checks of the renderer).
std::string RegisterScenes(Engine& engine) {
    demo::RegisterDemoScene(engine);
    return RegisterAppScenes(engine);
}

}  // namespace pb

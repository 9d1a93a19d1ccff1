#include "main/Scenes.h"

#include "app/content/AppScenes.h"
#include "app/content/PlayAlongSounds.h"

namespace pb {

// The app's scenes.
std::string RegisterScenes(Engine& engine) {
    PlayAlongSounds::WarmUp();  // rendered while the child is on the splash and home screens
    return RegisterAppScenes(engine);
}

}  // namespace pb

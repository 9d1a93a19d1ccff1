// The engine demo scene "Demo": a camera, the scenery, bouncing world sprites and a big button
// that plays a tone, proving the whole path from input to pixels and sound.
#pragma once

#include <string>

namespace pb {
class Engine;
}

namespace pb::demo {

inline constexpr const char* kDemoSceneName = "Demo";
void RegisterDemoScene(Engine& engine);

}  // namespace pb::demo

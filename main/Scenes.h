// The scenes the executable can show. RegisterScenes registers every scene with the engine and
// returns the name of the first one to load.
#pragma once

#include <string>

namespace pb {

class Engine;

std::string RegisterScenes(Engine& engine);

}  // namespace pb

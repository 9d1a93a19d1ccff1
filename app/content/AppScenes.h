// Registers every scene of the app with the engine; returns the name of the first scene.
#pragma once

#include <string>

namespace pb {
class Engine;
}

std::string RegisterAppScenes(pb::Engine& engine);

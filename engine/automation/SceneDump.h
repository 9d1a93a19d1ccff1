// The live scene tree as JSON, one stable shape for tests and tools:
//   {"scene": NAME, "time": SECONDS,
//    "nodes": [{"path": "A/B/C", "name": ..., "tag": ..., "active": bool,
//               "rect": [x, y, w, h] or null, "text": ... or null, "components": [type names]}...],
//    "sounds": [{"node": path, "clip": name, "time": seconds}...]}
// Nodes come in hierarchy order: the active scene's roots, then the nodes that survive scene
// loads. "active" is active-in-hierarchy; "rect" is the node's screen rectangle in reference
// canvas pixels (1920 x 1080, origin lower left); "text" is the first text a component shows;
// "sounds" lists what the audio sources are playing (AudioSource::Playing).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace pb {

class SceneDump {
  public:
    static nlohmann::ordered_json Build();
    // Writes Build() to `path` (atomically); false, with an error in the log, on failure.
    static bool Write(const std::string& path);
};

}  // namespace pb

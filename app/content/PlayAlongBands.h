// The play-along bands, one template per theme, each driven by one of the five band kinds: the
// xylophone with waves and star bursts, a duo, a band with a figure per button, one big surprise
// button, and a dancer whose moves layer. Templates cover the canvas and place their pieces on
// the stage, left of the song list.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"

struct PlayAlongTheme {
    std::string name;  // "Beach", the template is "<name> Band"
    std::string icon;  // the instrument icon of its header button
    pb::Color color;
};

class PlayAlongBands {
  public:
    static const std::vector<PlayAlongTheme>& Themes();
    // One template per theme, in theme order; built once per engine.
    static std::vector<pb::Handle<pb::SceneNode>> Templates();
};

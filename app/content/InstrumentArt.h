// Procedural pictures of the instruments scene: a round icon per instrument for its selector,
// the selector's highlight ring, the home icon, the pop-up shapes and the melody characters' faces. Drawn
// once per process into textures with soft (anti-aliased) edges.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Texture.h"

class InstrumentArt {
  public:
    // "Piano", "Xylophone", "Guitar", "Drums", "Trumpet", "Violin" on a round tile of `tile`.
    static std::shared_ptr<const pb::Sprite> Icon(const std::string& instrument, pb::Color tile);
    static std::shared_ptr<const pb::Sprite> Ring(pb::Color color);
    static std::shared_ptr<const pb::Sprite> HomeIcon(pb::Color tile);
    // A character's smiling face with round ears (pointy when `pointyEars`) on a round tile.
    static std::shared_ptr<const pb::Sprite> Face(pb::Color tile, pb::Color fur, pb::Color cheeks,
                                                  bool pointyEars);
    // "star", "note", "heart".
    static std::shared_ptr<const pb::Sprite> PopUp(const std::string& shape, pb::Color color);
};

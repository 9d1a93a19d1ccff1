// Anything whose colour an animator clip can drive (UI images, text, custom renderers). A
// component implements this alongside Component; the animator finds it on the bound node, and
// falls back to the node's SpriteRenderer colour when there is none.
#pragma once

#include "engine/core/Color.h"

namespace pb {

class ColorTarget {
  public:
    virtual ~ColorTarget() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
};

}  // namespace pb

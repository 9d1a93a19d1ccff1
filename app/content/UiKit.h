// Small builders for the app's kid-friendly UI: a screen canvas, rounded panels, big buttons
// with a label, text labels. Rectangles are in reference-canvas units (kReferenceWidth x
// kReferenceHeight, engine/core/Screen.h), measured from the lower-left corner of the parent.
// Builders only lay out; behaviour lives in components.
// Labels are given in English and show in the engine's language (pb::Tr); a button's label
// keeps clear of its rounded edge and shrinks when a translation is too long for it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace pb {
class SceneNode;
class Button;
class Image;
class Text;
class RectTransform;
struct Sprite;
}  // namespace pb

namespace UiKit {

// A root canvas tagged "MainCanvas" (named "Main Canvas" unless told otherwise).
pb::SceneNode* MainCanvas(const std::string& name = "Main Canvas", int sortingOrder = 0);
// A plain rectangle node under parent (detached templates too).
pb::SceneNode* Node(pb::SceneNode* parent, const std::string& name, pb::Rect rect);
// A node stretched over its whole parent.
pb::SceneNode* FillNode(pb::SceneNode* parent, const std::string& name);
void Place(pb::SceneNode* node, pb::Rect rect);
void Stretch(pb::SceneNode* node);
// A rounded, softly edged panel (radius 0: square corners).
pb::Image* Panel(pb::SceneNode* parent, const std::string& name, pb::Rect rect, pb::Color color,
                 float radius = 36);
// A full-parent solid backdrop.
pb::Image* Backdrop(pb::SceneNode* parent, const std::string& name, pb::Color color);
pb::Text* Label(pb::SceneNode* parent, const std::string& name, const std::string& text, pb::Rect rect,
                float fontSize = 48, pb::Color color = pb::Color::Hex(0x2D2A4A), bool bold = true);
// A big rounded button with a centred label (label may be empty) and a soft shadow.
pb::Button* BigButton(pb::SceneNode* parent, const std::string& name, const std::string& label, pb::Rect rect,
                      pb::Color color, float fontSize = 56);
// A round button (icon-like), diameter d centred at c.
// Without `shadow` the button is one node, so hiding it hides all of it.
pb::Button* RoundButton(pb::SceneNode* parent, const std::string& name, const std::string& label, pb::Vec2 c,
                        float d, pb::Color color, float fontSize = 56, bool shadow = true);

// The choice marker of a round selector button of diameter d: a `ring` picture a little wider than
// the button, named "Highlight" and tagged "GameController", drawn as a radial fill (0 = hidden).
pb::Image* SelectorHighlight(pb::Button* button, float d, std::shared_ptr<const pb::Sprite> ring);

}  // namespace UiKit

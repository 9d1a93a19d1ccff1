/*
 * Builds UI pieces in layers: Make creates a node, Place or Stretch gives it a rectangle, Panel,
 * Backdrop and Label put an image or a text on it, and the button builders stack those results.
 * Nothing is kept between calls. The component builders hand back the component rather than its
 * node, so a caller can go on adjusting it, as SelectorHighlight does when it replaces the look of
 * a fresh Panel. A child's rectangle counts from its own parent's corner, which is why a button's
 * label starts near 0 instead of at the button's position.
 */
#include "app/content/UiKit.h"

#include <algorithm>

#include "app/content/Palette.h"
#include "engine/core/Catalog.h"
#include "engine/core/SceneNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RoundedRectSprite.h"
#include "engine/ui/Text.h"

namespace UiKit {

using namespace pb;

SceneNode* MainCanvas(const std::string& name, int sortingOrder) {
    SceneNode* n = SceneNode::Create(name);
    n->SetTag("MainCanvas");
    n->UseTransform<RectTransform>();
    n->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    n->AddComponent<CanvasScaler>();
    return n;
}

void Place(SceneNode* node, Rect rect) {
    auto& rt = node->UseTransform<RectTransform>();
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta({rect.width, rect.height});
    // Both anchors sit on the parent's lower-left corner and the pivot is the node's middle, so
    // the position to set is the rectangle's centre: {100, 50, 400, 200} goes to (300, 150). With
    // a centred pivot, scaling or turning the node later keeps it in place.
    rt.SetAnchoredPosition({rect.x + rect.width / 2, rect.y + rect.height / 2});
}

void Stretch(SceneNode* node) {
    auto& rt = node->UseTransform<RectTransform>();
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetPivot({0.5f, 0.5f});
    // The anchors span the parent from corner to corner, so zero offsets mean no inset on either
    // side, and the node follows when the parent changes size.
    rt.SetOffsetMin({0, 0});
    rt.SetOffsetMax({0, 0});
}

// A null parent gives a node of its own, which is how detached templates are built with the same
// calls.
static SceneNode* Make(SceneNode* parent, const std::string& name) {
    if (parent) return SceneNode::Create(name, parent);
    return SceneNode::Create(name);
}

SceneNode* Node(SceneNode* parent, const std::string& name, Rect rect) {
    SceneNode* n = Make(parent, name);
    Place(n, rect);
    return n;
}

SceneNode* FillNode(SceneNode* parent, const std::string& name) {
    SceneNode* n = Make(parent, name);
    Stretch(n);
    return n;
}

Image* Panel(SceneNode* parent, const std::string& name, Rect rect, Color color, float radius) {
    SceneNode* n = Node(parent, name, rect);
    auto* img = n->AddComponent<Image>();
    img->color = color;
    if (radius > 0) {
        // The radius is capped at half the shorter side, so the corners can't overlap, and cut to
        // a whole number. A 100 x 40 panel asking for 36 gets min(36, 50, 20) = 20 and a 44 x 44
        // sprite. The 4 extra units leave a strip between the corners for Sliced to stretch while
        // the corners keep their shape.
        int r = static_cast<int>(std::min({radius, rect.width / 2, rect.height / 2}));
        img->sprite = RoundedRectSprite::Get(2 * r + 4, 2 * r + 4, static_cast<float>(r));
        img->type = Image::Type::Sliced;
    }
    return img;
}

Image* Backdrop(SceneNode* parent, const std::string& name, Color color) {
    SceneNode* n = FillNode(parent, name);
    auto* img = n->AddComponent<Image>();
    img->color = color;
    return img;
}

namespace {
// A button's label keeps clear of its rounded edge.
Rect LabelArea(float width, float height, float margin) {
    // The rectangle is relative to the button's face. A 600 x 180 BigButton passes a margin of 180
    // / 6 = 30, which leaves the label {30, 0, 540, 180}.
    return {margin, 0, width - 2 * margin, height};
}
}  // namespace

Text* Label(SceneNode* parent, const std::string& name, const std::string& text, Rect rect, float fontSize,
            Color color, bool bold) {
    SceneNode* n = Node(parent, name, rect);
    auto* t = n->AddComponent<Text>();
    t->Translate(text);  // every label shows in the family's language
    t->fontSize = fontSize;
    t->color = color;
    t->bold = bold;
    // A label often lies on top of a button's face; as a raycast target it would take the tap
    // meant for the face.
    t->raycastTarget = false;
    return t;
}

Button* BigButton(SceneNode* parent, const std::string& name, const std::string& label, Rect rect,
                  Color color, float fontSize) {
    // A soft shadow a little below, then the face that takes the taps.
    Image* shadow = Panel(parent, name + " Shadow", {rect.x, rect.y - 10, rect.width, rect.height},
                          Color(0, 0, 0, 0.18f), std::min(rect.width, rect.height) / 3);
    // The shadow sticks out 10 units below the face, and a press on that strip should not count as
    // a hit. It is a sibling of the face, not a child, so hiding the returned button's node leaves
    // the shadow showing.
    shadow->raycastTarget = false;
    Image* face = Panel(parent, name, rect, color, std::min(rect.width, rect.height) / 3);
    auto* b = face->node()->AddComponent<Button>();
    if (!label.empty())
        Label(face->node(), "Label", label,
              LabelArea(rect.width, rect.height, std::min(rect.width, rect.height) / 6), fontSize,
              Palette::White);
    return b;
}

Button* RoundButton(SceneNode* parent, const std::string& name, const std::string& label, Vec2 c, float d,
                    Color color, float fontSize, bool shadow) {
    // Turns the centre into the lower-left corner that Panel expects: c = (300, 200) with d = 120
    // gives {240, 140, 120, 120}. The radius d / 2 then makes the square a circle.
    Rect rect{c.x - d / 2, c.y - d / 2, d, d};
    if (shadow)
        Panel(parent, name + " Shadow", {rect.x, rect.y - 8, d, d}, Color(0, 0, 0, 0.18f), d / 2)
            ->raycastTarget = false;
    Image* face = Panel(parent, name, rect, color, d / 2);
    auto* b = face->node()->AddComponent<Button>();
    if (!label.empty())
        Label(face->node(), "Label", label, LabelArea(d, d, d * 0.1f), fontSize, Palette::White);
    return b;
}

Image* SelectorHighlight(Button* button, float d, std::shared_ptr<const Sprite> ring) {
    const float margin = 15;
    // The ring is a child of the button, so it starts at minus the margin: for d = 200 it is a 230
    // x 230 square from (-15, -15). Radius 0 keeps Panel from making a rounded sprite, since the
    // ring takes that place.
    Image* fill = Panel(button->node(), "Highlight", {-margin, -margin, d + 2 * margin, d + 2 * margin},
                        Color::White(), 0);
    fill->sprite = std::move(ring);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Radial360;
    fill->fillOrigin = 2;
    // Starts hidden; whoever holds the returned image raises fillAmount towards 1 to draw the ring
    // round.
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    fill->node()->SetTag("GameController");
    return fill;
}

}  // namespace UiKit

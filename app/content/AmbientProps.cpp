/*
 * Builds decorations as nodes that carry a renderer and a behaviour component. Place puts a node
 * at a position in reference pixels times `scale`, and the builders apply the same factor to the
 * node's own scale, so art and child offsets stay in pixels or rig units. Both character builders
 * take a design from Cast, give it their own animations and pass it to Figure, which attaches the
 * puppet. Layer makes a canvas that decorations can hang under.
 */
#include "app/content/AmbientProps.h"

#include <nlohmann/json.hpp>

#include "app/content/ArcadeTemplates.h"
#include "app/content/MoreGamesTemplates.h"
#include "app/content/SampleCast.h"
#include "app/props/BubbleFloat.h"
#include "app/props/ButterflyRandomFlight.h"
#include "app/props/RandomRigAnimator.h"
#include "app/props/SoundObjectController.h"
#include "engine/anim/CharacterKit.h"
#include "engine/anim/Puppet.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/core/SceneNode.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace pb;

namespace AmbientProps {

namespace {

// For distances that the behaviours apply in world space, whatever `scale` is: 40 pixels become
// about 0.37 units.
constexpr float kUnitsPerPixel = 1 / 108.0f;
// Over a world backdrop (its hills and flowers); under a canvas the hierarchy order decides.
constexpr int kSortingOrder = 20;

// At a scale of 1/108, (540, -216) lands on (5, -2). The node's own scale is left to the caller.
SceneNode* Place(SceneNode* parent, const std::string& name, Vec2 at, float scale) {
    SceneNode* n = SceneNode::Create(name, parent);
    n->transform().SetLocalPosition({at.x * scale, at.y * scale, 0});
    return n;
}

// Two pairs of wings about a slim body, drawn facing right (heading 0), flapping.
std::shared_ptr<const SkeletonData> ButterflySkeleton(Color wings) {
    using nlohmann::json;
    // Drops alpha and truncates: 0.85 becomes 216, or d8. Channels must lie in [0, 1], since 1.2
    // would print three digits.
    auto hex = [](Color c) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x", int(c.r * 255), int(c.g * 255), int(c.b * 255));
        return std::string(buf);
    };
    // Slot and bone share one name, so scaling that bone in the flap squeezes its wing alone.
    auto wing = [&](const char* name, float w, float h, Color c) {
        return json{
            {"name", name},
            {"bone", name},
            {"attachment", "w"},
            {"attachments",
             json::array(
                 {{{"name", "w"}, {"type", "ellipse"}, {"width", w}, {"height", h}, {"fill", hex(c)}}})}};
    };
    json bones = json::array({{{"name", "root"}},
                              {{"name", "upper"}, {"parent", "root"}, {"x", 0.05}, {"y", 0.28}},
                              {{"name", "lower"}, {"parent", "root"}, {"x", -0.12}, {"y", -0.22}}});
    json slots = json::array({wing("upper", 0.55f, 0.62f, wings),
                              wing("lower", 0.42f, 0.42f, wings * Color(0.85f, 0.85f, 0.85f, 1)),
                              {{"name", "body"},
                               {"bone", "root"},
                               {"attachment", "b"},
                               {"attachments", json::array({{{"name", "b"},
                                                             {"type", "ellipse"},
                                                             {"width", 0.62},
                                                             {"height", 0.14},
                                                             {"fill", "#4a3b5c"}}})}}});
    // The wings are narrowest at 0.15 s, and the last keys equal the first, so repeats join
    // without a jump.
    json flap = {{"name", "flap"},
                 {"duration", 0.3},
                 {"bones", json::array({{{"bone", "upper"},
                                         {"scale", json::array({{{"time", 0}, {"x", 1}, {"y", 1}},
                                                                {{"time", 0.15}, {"x", 1}, {"y", 0.25}},
                                                                {{"time", 0.3}, {"x", 1}, {"y", 1}}})}},
                                        {{"bone", "lower"},
                                         {"scale", json::array({{{"time", 0}, {"x", 1}, {"y", 1}},
                                                                {{"time", 0.15}, {"x", 1}, {"y", 0.3}},
                                                                {{"time", 0.3}, {"x", 1}, {"y", 1}}})}}})}};
    json skeleton = {
        {"name", "butterfly"}, {"bones", bones}, {"slots", slots}, {"animations", json::array({flap})}};
    // The colours are baked into the fills, so each call builds and parses a new skeleton.
    return SkeletonJson::Parse(skeleton.dump(), "butterfly.json").data;
}

// The suffix gives the tapping and the dancing version of one design separate names, as they carry
// different animations. A design other than panda or bunny gives the penguin.
CharacterDesign Cast(const std::string& design, const std::string& suffix) {
    CharacterDesign d = design == "panda"   ? SampleCast::Panda()
                        : design == "bunny" ? SampleCast::Bunny()
                                            : SampleCast::Penguin();
    d.name = "prop_" + design + suffix;
    return d;
}

Puppet* Figure(SceneNode* n, const CharacterDesign& design, float height, float scale) {
    // A design 3.6 units tall ends up `height` reference pixels tall: 360 gives a node scale of
    // 100 when `scale` is 1.
    const float pixelsPerUnit = height / 3.6f * scale;
    n->transform().SetLocalScale({pixelsPerUnit, pixelsPerUnit, 1});
    auto* puppet = n->AddComponent<Puppet>();
    puppet->SetSkeletonData(GameKit::Skeleton(design));
    puppet->meshRenderer().sortingOrder = kSortingOrder;
    return puppet;
}

}  // namespace

SceneNode* Bubble(SceneNode* parent, const std::string& name, Vec2 at, float diameter, Color color,
                  float scale) {
    SceneNode* n = Place(parent, name, at, scale);
    auto* r = n->AddComponent<SpriteRenderer>();
    // Disc's sprite is as many units wide as its diameter in pixels, so the node's scale alone
    // brings it to the parent's units.
    r->sprite = ArcadeKit::Disc(int(diameter));
    r->color = color;
    r->sortingOrder = kSortingOrder;
    n->transform().SetLocalScale({scale, scale, 1});
    auto* shine = SceneNode::Create("Shine", n)->AddComponent<SpriteRenderer>();
    // The diameter must be at least 4 here: 3 * 0.3 would truncate to 0, and Disc divides by it.
    shine->sprite = ArcadeKit::Disc(int(diameter * 0.3f));
    shine->color = Color(1, 1, 1, 0.6f);
    shine->sortingOrder = kSortingOrder + 1;
    // In the bubble's own pixels, as the parent's scale applies: a diameter of 90 puts the shine
    // 18 left and 18 up.
    shine->transform().SetLocalPosition({-diameter * 0.2f, diameter * 0.2f, 0});
    auto* floating = n->AddComponent<BubbleFloat>();
    floating->movementRadius = 40 * kUnitsPerPixel;  // world units: about 40 reference pixels
    floating->movementSpeed = 0.35f;
    return n;
}

SceneNode* Butterfly(SceneNode* parent, const std::string& name, Vec2 at, Vec2 box, Color wings,
                     float scale) {
    SceneNode* n = Place(parent, name, at, scale);
    const float size = 110 * scale;  // about 110 reference pixels across
    n->transform().SetLocalScale({size, size, 1});
    auto* puppet = n->AddComponent<Puppet>();
    puppet->SetSkeletonData(ButterflySkeleton(wings));
    puppet->startingAnimation = "flap";
    // Above the bubbles and their shines, which use the two orders below.
    puppet->meshRenderer().sortingOrder = kSortingOrder + 2;
    auto* flight = n->AddComponent<ButterflyRandomFlight>();
    // The flight works in world units: the box and the speeds follow the camera's scale.
    flight->flightRange = box * kUnitsPerPixel;
    return n;
}

SceneNode* SoundCharacter(SceneNode* parent, const std::string& name, const std::string& design, Vec2 at,
                          float height, std::shared_ptr<AudioClip> sound, float scale) {
    SceneNode* n = Place(parent, name, at, scale);
    CharacterDesign d = Cast(design, "_sound");
    d.animations = {
        CharacterKit::Design("idle", Motion::Idle, 2), CharacterKit::Design("jump", Motion::Jump, 0.8f),
        CharacterKit::Design("wave", Motion::Wave, 1.2f), CharacterKit::Design("spin", Motion::Spin, 1.0f)};
    Puppet* puppet = Figure(n, d, height, scale);
    puppet->startingAnimation = "idle";
    auto* tap = n->AddComponent<BoxCollider2D>();
    // In rig units, so it grows with the figure: 3.8 high about y = 1.8 covers -0.1 to 3.7,
    // slightly more than the 3.6 that Figure scales by.
    tap->SetSize({2.4f, 3.8f});
    tap->SetOffset({0, 1.8f});
    // A trigger detects touches without pushing other bodies.
    tap->SetTrigger(true);
    auto* sounding = n->AddComponent<SoundObjectController>();
    sounding->objectSound = std::move(sound);
    // These names must match animations designed above; idle is left out because it is what the
    // figure starts with.
    sounding->animationNames = {"jump", "wave", "spin"};
    return n;
}

SceneNode* DancingCharacter(SceneNode* parent, const std::string& name, const std::string& design, Vec2 at,
                            float height, float scale) {
    SceneNode* n = Place(parent, name, at, scale);
    CharacterDesign d = Cast(design, "_dance");
    // No starting animation is set, since RandomRigAnimator chooses among these.
    d.animations = {CharacterKit::Design("sway", Motion::Sway, 1.6f),
                    CharacterKit::Design("bounce", Motion::Bounce, 1.0f),
                    CharacterKit::Design("clap", Motion::Clap, 1.2f)};
    Figure(n, d, height, scale);
    n->AddComponent<RandomRigAnimator>()->timesPerAnimation = 2;
    return n;
}

SceneNode* Layer(const std::string& name, int sortingOrder) {
    // Created without a parent, so `sortingOrder` rather than sibling order places it against
    // other canvases.
    SceneNode* n = SceneNode::Create(name);
    n->UseTransform<RectTransform>();
    auto* canvas = n->AddComponent<Canvas>();
    canvas->renderMode = Canvas::RenderMode::CameraSpace;
    canvas->sortingOrder = sortingOrder;
    return n;
}

}  // namespace AmbientProps

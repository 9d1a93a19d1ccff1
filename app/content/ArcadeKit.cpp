/*
 * Supplies the parts that arcade games share: a canvas root, discs, figures, progress bars, a
 * burst effect and short sounds. Five kinds tie them together, and one index picks a kind's
 * colour, progress bar and burst animation. Disc sprites and the parsed burst skeleton are kept
 * after their first use and shared, while roots, figures and bars are made anew on each call.
 */
#include <cmath>
#include <cstdio>
#include <map>

#include <nlohmann/json.hpp>

#include "app/content/ArcadeTemplates.h"
#include "app/content/InstrumentSounds.h"
#include "app/content/MoreGamesTemplates.h"
#include "app/content/Palette.h"
#include "app/content/SampleCast.h"
#include "app/content/UiKit.h"
#include "engine/anim/CharacterKit.h"
#include "engine/anim/Puppet.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/core/Format.h"
#include "engine/core/SceneNode.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RoundedRectSprite.h"

using namespace pb;

namespace ArcadeKit {

// The position is the kind number used by the bars and by "pop k". Reordering recolours both, and
// a sixth kind needs the loops over 5 and BurstAnimations extended too.
const Color KindColors[5] = {Color::Hex(0xFF4D6D), Color::Hex(0xFFD23F), Color::Hex(0x3DDC97),
                             Color::Hex(0x00BBF9), Color::Hex(0x9B5DE5)};

// The root is detached and belongs to the caller. The backdrop ignores raycasts, so it takes no
// taps meant for the game's objects.
std::unique_ptr<SceneNode> GameRoot(const std::string& name, Color sky) {
    auto root = SceneNode::CreateDetached(name);
    UiKit::Stretch(root.get());
    root->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::CameraSpace;
    UiKit::Backdrop(root.get(), "Sky", sky)->raycastTarget = false;
    return root;
}

// One sprite per diameter is kept for the life of the program and shared, so callers mustn't alter
// it. The diameter must not be zero, as it divides.
std::shared_ptr<Sprite> Disc(int diameter) {
    static std::map<int, std::shared_ptr<Sprite>> discs;
    auto& disc = discs[diameter];
    if (!disc) {
        disc = std::make_shared<Sprite>(*RoundedRectSprite::Circle(128));
        // For a diameter of 64, 128 texture pixels at 2 pixels per unit make a disc 64 units wide.
        disc->pixelsPerUnit = 128.0f / float(diameter);
    }
    return disc;
}

SceneNode* WorldNode(SceneNode* parent, const std::string& name, Vec2 fromCentre) {
    SceneNode* n = SceneNode::Create(name, parent);
    n->transform().SetLocalPosition({fromCentre.x, fromCentre.y, 0});
    return n;
}

// Designs other than panda and bunny give the penguin. `pixelsPerUnit` becomes the node's scale,
// so 100 draws one rig unit as 100 of the parent's.
Puppet* Figure(SceneNode* parent, const std::string& name, const std::string& design, float pixelsPerUnit) {
    SceneNode* n = SceneNode::Create(name, parent);
    n->transform().SetLocalScale({pixelsPerUnit, pixelsPerUnit, 1});
    auto* puppet = n->AddComponent<Puppet>();
    CharacterDesign d = design == "panda"   ? SampleCast::Panda()
                        : design == "bunny" ? SampleCast::Bunny()
                                            : SampleCast::Penguin();
    // A name of its own, since the animations set below replace the design's usual ones.
    d.name = "arcade_" + design;
    AnimationDesign idle = CharacterKit::Named("idle"), happy = CharacterKit::Named("happy");
    idle.duration = 2;
    happy.motion = Motion::Cheer;
    happy.duration = 0.9f;
    d.animations = {idle, happy};
    puppet->SetSkeletonData(GameKit::Skeleton(d));
    puppet->startingAnimation = "idle";
    // Idle plays through once, for its 2 s, instead of repeating.
    puppet->startingLoop = false;
    return puppet;
}

// The bars come back in kind order and empty; the caller raises fillAmount towards 1.
std::vector<Image*> ProgressBars(SceneNode* parent) {
    std::vector<Image*> fills;
    UiKit::Panel(parent, "Progress Back", {560, 852, 800, 96}, Color(1, 1, 1, 0.75f), 48)->raycastTarget =
        false;
    for (int k = 0; k < 5; ++k) {
        // Left edges run from 600 to 1200 in steps of 150, so the last bar ends at 1320 and the
        // back panel, 560 to 1360, leaves 40 on both sides.
        const Rect r{600.0f + k * 150, 870, 120, 60};
        UiKit::Panel(parent, Format("Progress {0} Back", k), r, KindColors[k] * Color(1, 1, 1, 0.3f), 30)
            ->raycastTarget = false;
        Image* fill = UiKit::Panel(parent, Format("Progress {0}", k), r, KindColors[k], 30);
        fill->type = Image::Type::Filled;
        fill->fillMethod = Image::FillMethod::Horizontal;
        fill->fillAmount = 0;
        fill->raycastTarget = false;
        fills.push_back(fill);
    }
    return fills;
}

namespace {

// Eight petals around a bright heart, in reference pixels; each "pop k" tints them with kind k,
// flings them apart and fades them within the burst's 0.38 s.
std::string BurstJson() {
    using nlohmann::json;
    json bones = json::array({{{"name", "root"}}});
    json slots = json::array();
    for (int i = 0; i < 8; ++i) {
        // Petals sit 45 degrees apart on a circle of radius 30: petal 2 is at (0, 30).
        const float a = float(i) * 3.14159265f / 4;
        bones.push_back({{"name", Format("petal{0}", i)},
                         {"parent", "root"},
                         {"x", 30 * std::cos(a)},
                         {"y", 30 * std::sin(a)}});
        slots.push_back({{"name", Format("petal{0}", i)},
                         {"bone", Format("petal{0}", i)},
                         {"attachment", "dot"},
                         {"attachments", json::array({{{"name", "dot"},
                                                       {"type", "ellipse"},
                                                       {"width", 44},
                                                       {"height", 44},
                                                       {"fill", "#ffffff"}}})}});
    }
    slots.push_back({{"name", "heart"},
                     {"bone", "root"},
                     {"attachment", "dot"},
                     {"attachments", json::array({{{"name", "dot"},
                                                   {"type", "ellipse"},
                                                   {"width", 70},
                                                   {"height", 70},
                                                   {"fill", "#fff8e7"}}})}});
    json animations = json::array();
    for (int k = 0; k < 5; ++k) {
        const Color c = KindColors[k];
        // Writes eight digits, because the fade needs alpha: 0.9 becomes 229, or e5.
        auto hex = [](Color col, float alpha) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", int(col.r * 255), int(col.g * 255),
                          int(col.b * 255), int(alpha * 255));
            return std::string(buf);
        };
        json boneTimelines = json::array();
        json slotTimelines = json::array();
        for (int i = 0; i < 8; ++i) {
            // Must match the angle used for the bones, so that each petal flies straight out along
            // its own spoke: petal 2 ends its move at (0, 90).
            const float a = float(i) * 3.14159265f / 4;
            boneTimelines.push_back(
                {{"bone", Format("petal{0}", i)},
                 {"translate",
                  json::array({{{"time", 0}, {"x", 0}, {"y", 0}},
                               {{"time", 0.38}, {"x", 90 * std::cos(a)}, {"y", 90 * std::sin(a)}}})},
                 {"scale", json::array({{{"time", 0}, {"x", 0.6}, {"y", 0.6}},
                                        {{"time", 0.38}, {"x", 1.2}, {"y", 1.2}}})}});
            slotTimelines.push_back({{"slot", Format("petal{0}", i)},
                                     {"color", json::array({{{"time", 0}, {"color", hex(c, 1)}},
                                                            {{"time", 0.25}, {"color", hex(c, 0.9f)}},
                                                            {{"time", 0.38}, {"color", hex(c, 0)}}})}});
        }
        // The root's scale multiplies each petal's: 0.5 * 0.6 = 0.3 at the start and 1.3 * 1.2 =
        // 1.56 at the end.
        boneTimelines.push_back({{"bone", "root"},
                                 {"scale", json::array({{{"time", 0}, {"x", 0.5}, {"y", 0.5}},
                                                        {{"time", 0.38}, {"x", 1.3}, {"y", 1.3}}})}});
        // The heart is gone by 0.2 s, while the petals are still nearly opaque.
        slotTimelines.push_back({{"slot", "heart"},
                                 {"color", json::array({{{"time", 0}, {"color", "#ffffffff"}},
                                                        {{"time", 0.2}, {"color", "#ffffff00"}}})}});
        animations.push_back({{"name", Format("pop {0}", k)},
                              {"duration", 0.38},
                              {"bones", boneTimelines},
                              {"slots", slotTimelines}});
    }
    json skeleton = {{"name", "burst"}, {"bones", bones}, {"slots", slots}, {"animations", animations}};
    return skeleton.dump();
}

}  // namespace

SceneNode* BurstTemplate() {
    return TemplateLibrary::GetOrBuild("Arcade Burst", [] {
        auto root = SceneNode::CreateDetached("Arcade Burst");
        auto* puppet = root->AddComponent<Puppet>();
        // Parsed once, however often the template is built. No starting animation is set, so
        // whoever shows a burst picks one.
        static const std::shared_ptr<const SkeletonData> data =
            SkeletonJson::Parse(BurstJson(), "burst.json").data;
        puppet->SetSkeletonData(data);
        return root;
    });
}

// In kind order and spelled as BurstJson names them; entry k goes with KindColors[k].
std::vector<std::string> BurstAnimations() {
    return {"pop 0", "pop 1", "pop 2", "pop 3", "pop 4"};
}

std::vector<std::shared_ptr<AudioClip>> CatchSounds(int program) {
    std::vector<std::shared_ptr<AudioClip>> clips;
    const int keys[] = {72, 76, 79, 84};
    // Program and key go into the name, so each pair has its own; the clips come back in rising
    // key order.
    for (int key : keys)
        clips.push_back(
            InstrumentSounds::Note(Format("Catch {0} {1}", program, key), program, key, 0.3, 110));
    return clips;
}

std::shared_ptr<AudioClip> PopSound() {
    // The arguments are fixed, so one fixed name is enough.
    return InstrumentSounds::Note("Pop", 115, 77, 0.1, 110);
}
std::shared_ptr<AudioClip> MissSound() {
    return InstrumentSounds::Note("Miss", 12, 55, 0.25, 70);
}

}  // namespace ArcadeKit

// A small skeleton for the animation tests: one arm bone under the root with a slot showing a
// rounded bar, and a handful of one-bone animations whose poses are easy to read back.
#pragma once

#include <memory>
#include <string>

#include <algorithm>
#include <vector>

#include "engine/anim/CharacterKit.h"
#include "engine/anim/Puppet.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/core/DrawList.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RenderedFrame.h"

namespace pb::test {

inline const char* kArmSkeleton = R"({
  "name": "arm",
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "y": 1, "length": 1}],
  "slots": [{"name": "arm", "bone": "arm", "attachment": "bar",
             "attachments": [{"name": "bar", "type": "roundedRect", "width": 1, "height": 0.2,
                              "cornerRadius": 0.05, "fill": "#ff8000"},
                             {"name": "dot", "type": "ellipse", "width": 0.2, "height": 0.2}]}],
  "animations": [
    {"name": "spin", "bones": [{"bone": "arm", "rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 360}]}]},
    {"name": "pose0", "duration": 1, "bones": [{"bone": "arm", "rotate": [{"time": 0, "value": 0}]}]},
    {"name": "pose90", "duration": 1, "bones": [{"bone": "arm", "rotate": [{"time": 0, "value": 90}]}]},
    {"name": "lift", "bones": [{"bone": "arm", "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 2, "x": 0, "y": 2}]}]},
    {"name": "fade", "slots": [{"slot": "arm", "color": [{"time": 0, "color": "#ffffffff"}, {"time": 1, "color": "#ffffff00"}],
                                "attachment": [{"time": 0, "name": "bar"}, {"time": 0.5, "name": "dot"}]}]}
  ]
})";

inline std::shared_ptr<const SkeletonData> ArmSkeleton() {
    static std::shared_ptr<const SkeletonData> data = SkeletonJson::Parse(kArmSkeleton, "arm.json").data;
    return data;
}

// A kit character with a bit of everything (pointy ears, a tail, a muzzle, a drum) and the
// standard animations, for tests of the kit itself.
inline CharacterDesign KitFigure() {
    CharacterDesign d;
    d.name = "figure";
    d.body = BodyShape::Tall;
    d.ears = EarStyle::Pointy;
    d.tail = TailStyle::Long;
    d.snout = Snout::Muzzle;
    d.instrument = Instrument::Drum;
    d.animations = CharacterKit::StandardAnimations();
    return d;
}

class AnimTest : public EngineTest {
  protected:
    // Runs one frame and returns what producers added to the DrawList in its render phase.
    std::vector<DrawItem> RenderFrame() { return RenderedFrame(engine, runner); }

    Puppet* MakePuppet(const std::string& name = "Arm") {
        auto* p = SceneNode::Create(name)->AddComponent<Puppet>();
        p->SetSkeletonData(ArmSkeleton());
        return p;
    }
    static float ArmRotation(Puppet* p) { return p->skeleton()->FindBone("arm")->rotation; }
    static float ArmY(Puppet* p) { return p->skeleton()->FindBone("arm")->y; }
};

}  // namespace pb::test

// The character kit: builds a kid-friendly puppet skeleton from a CharacterDesign. Characters get
// a big round head with big eyes, a round body, soft outlines and bright colours, and the
// animations its CharacterDesign lists, each made from a motion template.
//
//   CharacterDesign bear;
//   bear.name = "bear";
//   bear.instrument = Instrument::Piano;
//   bear.animations = CharacterKit::StandardAnimations();
//   puppet->SetSkeletonData(CharacterKit::Build(bear));
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/CharacterDesign.h"
#include "engine/anim/SkeletonData.h"

namespace pb {

class CharacterKit {
  public:
    static std::shared_ptr<SkeletonData> Build(const CharacterDesign& character);

    // "idle", "happy", "very happy", "not happy", "talk", "dance", "touch", "walk", "resting",
    // "celebration", "playing", "playing1", "playing2".
    static std::vector<AnimationDesign> StandardAnimations();
    // An AnimationDesign for a name the app uses, with the template and timing that suit it; the
    // last part of a path ("A_movements/jump") decides. Unknown names get a happy bounce.
    static AnimationDesign Named(const std::string& name);
    static std::vector<AnimationDesign> Named(const std::vector<std::string>& names);
    // An animation called `name`: one take of `motion`, `seconds` long.
    static AnimationDesign Design(const std::string& name, Motion motion, float seconds);
};

}  // namespace pb

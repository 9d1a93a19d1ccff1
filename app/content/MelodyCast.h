// The melody stage's characters, one per melody, made with the character kit and kept as
// templates. Three are simple figures (MelodyCharacterController): the cow plays its banjo, the
// bear its piano, the bunny a xylophone tune that starts again whenever it ends. Two are bands
// (MelodyAdvancedCharacterController) of two skeletons and a part played by an animator: the
// penguin dances with a bird while a big note bounces, the mouse fiddles with a frog under a
// swaying moon. Each part has its own stop behaviour: the penguin and the frog go back to idle,
// the bird, the note and the mouse freeze until the melody goes on.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace pb {
class SceneNode;
class SkeletonData;
}  // namespace pb

class MelodyCast {
  public:
    struct Member {
        std::string name;  // "Cow"; the template is "<name> Figure"
        pb::Color tile, fur, cheeks;
        bool pointyEars;
    };
    // In the order of MelodySounds::Tunes().
    static const std::vector<Member>& Members();
    // The figure of member `index`, built once per engine; null for a bad index.
    static pb::SceneNode* Template(int index);
    // The kit skeleton of a cast member or a buddy ("Bird", "Frog"), shared by the process.
    static std::shared_ptr<const pb::SkeletonData> Skeleton(const std::string& who);
};

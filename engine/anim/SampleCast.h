// The sample characters made with the character kit, each with the animation names the app's
// scenes ask for. tools/make_characters.cpp writes them to assets/characters/<name>.json.
#pragma once

#include <vector>

#include "engine/anim/CharacterSpec.h"

namespace pb {

class SampleCast {
public:
    static CharacterSpec Unicorn();      // the home-screen mascot: talk lines and moves
    static CharacterSpec BearPianist();
    static CharacterSpec CatDrummer();
    static CharacterSpec Penguin();      // penguin jump and dress-up reactions
    static CharacterSpec Panda();        // cake race moves
    static CharacterSpec Bunny();        // lullaby: calm idles and a touch reaction
    static std::vector<CharacterSpec> All();
};

}  // namespace pb

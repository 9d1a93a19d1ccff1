// The sample characters made with the character kit, each with the animation names the app's
// scenes ask for. tools/make_characters.cpp writes them to assets/characters/<name>.json.
#pragma once

#include <vector>

#include "engine/anim/CharacterDesign.h"

namespace pb {

class SampleCast {
public:
    static CharacterDesign Unicorn();      // the home-screen mascot: talk lines and moves
    static CharacterDesign BearPianist();
    static CharacterDesign CatDrummer();
    static CharacterDesign Penguin();      // penguin jump and dress-up reactions
    static CharacterDesign Panda();        // cake race moves
    static CharacterDesign Bunny();        // lullaby: calm idles and a touch reaction
    static std::vector<CharacterDesign> All();
};

}  // namespace pb

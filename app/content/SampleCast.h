// The sample characters made with the character kit, each with the animation names the app's
// scenes ask for. tools/make_characters writes them to assets/characters/<name>.json.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/CharacterDesign.h"

class SampleCast {
  public:
    static pb::CharacterDesign Unicorn();  // the home-screen mascot: talk lines and moves
    static pb::CharacterDesign BearPianist();
    static pb::CharacterDesign CatDrummer();
    static pb::CharacterDesign Penguin();  // penguin jump and dress-up reactions
    static pb::CharacterDesign Panda();    // cake race moves
    static pb::CharacterDesign Bunny();    // lullaby: calm idles and a touch reaction
    static std::vector<pb::CharacterDesign> All();

    // A cast member from what every character chooses, with the kit's standard animations; the
    // caller then sets what makes it itself (tail, snout, headwear, other animations).
    static pb::CharacterDesign Member(const std::string& name, pb::BodyShape body, pb::Color bodyColor,
                                      pb::Color bellyColor, pb::Color accentColor, pb::EarStyle ears,
                                      pb::Instrument instrument = pb::Instrument::None);
};

// The endless list of music items as the sections lay it out: a soft frame holding a scroll view,
// a masked viewport with the "SELECTEDBG" slot across its middle, and the content, whose items'
// middles sit on the slot line at home so every resting place is exact. Each item is a coloured
// tile with its title, a looping audio source and a little pulse.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/content/InstrumentSounds.h"
#include "engine/core/Vector.h"

namespace pb {
class Button;
class SceneNode;
}  // namespace pb
class SidebarManager;

struct MusicListLook {
    std::string name = "Music List";
    std::string itemPrefix = "Music ";  // items are "<prefix><index>"
    pb::Rect frame;
    float itemHeight = 150, itemSpacing = 18;
    float volume = 0.55f;
    int firstColour = 3;  // into Palette::Tiles
    float frameAlpha = 0.35f;
};

class MusicList {
  public:
    // `bindClick(item, index, list)` binds an item's click; copies of the item keep the binding.
    static SidebarManager* Build(pb::SceneNode* parent, const MusicListLook& look,
                                 const std::vector<MusicItemTune>& tunes,
                                 const std::function<void(pb::Button&, int, SidebarManager*)>& bindClick);
};

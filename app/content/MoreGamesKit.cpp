/*
 * Builds the character figures and the home button shared by the mini-games; the button comes back
 * without a click action, which the caller has to bind.
 */
#include <map>
#include <mutex>

#include "app/content/InstrumentArt.h"
#include "app/content/MoreGamesTemplates.h"
#include "app/content/Palette.h"
#include "app/content/UiKit.h"
#include "engine/anim/CharacterKit.h"
#include "engine/anim/Puppet.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace pb;

namespace GameKit {

std::shared_ptr<const SkeletonData> Skeleton(const CharacterDesign& design) {
    static std::mutex m;
    static std::map<std::string, std::shared_ptr<const SkeletonData>> built;
    std::lock_guard lock(m);
    // The name alone is the key, so a second design of the same name gets the first one's
    // skeleton. The lock is held through the build, so two threads can't build one twice.
    auto& slot = built[design.name];
    if (!slot) slot = CharacterKit::Build(design);
    return slot;
}

Puppet* Character(SceneNode* parent, const std::string& name, const CharacterDesign& design, Rect rect,
                  const std::string& startingAnimation, float unitHeight) {
    SceneNode* n = UiKit::Node(parent, name, rect);
    auto* puppet = n->AddComponent<Puppet>();
    puppet->SetSkeletonData(Skeleton(design));
    puppet->fitToRect = true;
    puppet->rectUnitHeight = unitHeight;
    puppet->startingAnimation = startingAnimation;
    return puppet;
}

Button* BackButton(SceneNode* parent, const std::string& name) {
    // A centre 175 below the top and a radius of 65 leave 110 units free above it.
    Button* back = UiKit::RoundButton(parent, name, "", {100, kReferenceHeight - 175}, 130, Palette::SkyDeep);
    back->GetComponent<Image>()->sprite = InstrumentArt::HomeIcon(Palette::SkyDeep);
    return back;
}

}  // namespace GameKit

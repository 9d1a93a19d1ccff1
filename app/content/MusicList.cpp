/*
 * Builds a scrolling list of tunes inside a frame: a masked viewport holds a fixed highlight slot
 * at its middle, and a column of items moves over it. Each item carries its own button, looping
 * sound and pulse animation, while the caller supplies the click action and gets the list's
 * manager back. The layout is worked out so that items can line up exactly with the slot.
 */
#include "app/content/MusicList.h"

#include <cmath>
#include <memory>

#include "app/content/Palette.h"
#include "app/content/UiKit.h"
#include "app/shared/SidebarManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace pb;

namespace {

std::shared_ptr<const AnimatorController> ItemPulse() {
    static std::shared_ptr<const AnimatorController> controller = [] {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "pulse";
        clip->length = 0.9f;
        clip->loop = true;
        // The curve ends at the scale it starts from, so the loop repeats without a jump.
        AnimationCurve scale({{0, 1}, {0.3f, 1.07f}, {0.6f, 0.99f}, {0.9f, 1}});
        clip->Add("", ClipProperty::ScaleX, scale).Add("", ClipProperty::ScaleY, scale);
        auto c = std::make_shared<AnimatorController>();
        c->AddLayer("Base Layer");
        c->AddState(0, "pulse", clip);
        return c;
    }();
    return controller;
}

}  // namespace

SidebarManager* MusicList::Build(SceneNode* parent, const MusicListLook& look,
                                 const std::vector<MusicItemTune>& tunes,
                                 const std::function<void(Button&, int, SidebarManager*)>& bindClick) {
    const Rect& r = look.frame;
    Image* frame = UiKit::Panel(parent, look.name, r, Color(1, 1, 1, look.frameAlpha), 48);
    auto* scroll = frame->node()->AddComponent<ScrollView>();
    SceneNode* viewport = UiKit::Node(frame->node(), "Viewport", {12, 12, r.width - 24, r.height - 24});
    viewport->AddComponent<RectMask>();
    scroll->viewport = &viewport->UseTransform<RectTransform>();

    // The slot the list comes to rest in, behind the items.
    const float slotY = (r.height - 24) / 2, h = look.itemHeight;
    UiKit::Panel(viewport, "SELECTEDBG", {4, slotY - h / 2 - 10, r.width - 32, h + 20}, Palette::Sun, 44)
        ->raycastTarget = false;

    SceneNode* content = SceneNode::Create("Content", viewport);
    auto& rt = content->UseTransform<RectTransform>();
    // Anchored and pivoted at the viewport's top edge, so a longer list grows downwards and the
    // width follows the viewport.
    rt.SetAnchors({0, 1}, {1, 1});
    rt.SetPivot({0.5f, 1});
    rt.SetAnchoredPosition({0, 0});
    scroll->content = &rt;
    auto* layout = content->AddComponent<VerticalLayoutGroup>();
    layout->spacing = look.itemSpacing;
    // Puts some item top exactly on the slot's when the list is unscrolled. With a frame 624 high,
    // items of 100 and spacing 20, the slot's item top is 250 down; 250 mod 120 gives a padding of
    // 10, and the tops fall at 10, 130 and 250.
    layout->padding.top = std::fmod(slotY - h / 2, h + look.itemSpacing);
    layout->childAlignment = TextAlign::UpperCenter;
    // The layout sizes the items, so each needs the preferred sizes set on its LayoutElement
    // below.
    layout->childControlWidth = layout->childControlHeight = true;
    auto* list = content->AddComponent<SidebarManager>();
    // Tall enough for every item at its full height: a shorter content would squeeze the items
    // and put them off the slot line the padding lines them up with.
    rt.SetSizeDelta({0, layout->padding.top + tunes.size() * (h + look.itemSpacing)});

    for (size_t i = 0; i < tunes.size(); ++i) {
        Color color = Palette::Tiles[(i + look.firstColour) % std::size(Palette::Tiles)];
        Image* item =
            UiKit::Panel(content, look.itemPrefix + std::to_string(i), {0, 0, r.width - 64, h}, color, 40);
        auto* element = item->node()->AddComponent<LayoutElement>();
        element->preferredWidth = r.width - 64;
        element->preferredHeight = h;
        UiKit::Label(item->node(), "Title", tunes[i].title, {16, 0, r.width - 96, h}, 40, Palette::White);
        // Runs before this item has its sound and animator and before it joins the list, so the
        // callback may bind actions that use them later but can't look them up at once. The index
        // it gets is the item's place in sidebarButtons.
        bindClick(*item->node()->AddComponent<Button>(), static_cast<int>(i), list);
        auto* source = item->node()->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetLoop(true);
        source->SetVolume(look.volume);
        source->SetClip(InstrumentSounds::Tune(tunes[i]));
        item->node()->AddComponent<Animator>()->controller = ItemPulse();
        list->sidebarButtons.emplace_back(item->node());
    }
    return list;
}

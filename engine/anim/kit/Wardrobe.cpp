/*
 * Gives a character its wearable items in two steps: AddWardrobe makes the slots and hidden shapes
 * for one place, and WriteWardrobe makes the animations that show them. The item's animation name
 * ties the two together, as it names both the attachment and the animation. AddWardrobe takes one
 * place per call, so the caller decides where each slot falls in the drawing order.
 */
#include "engine/anim/kit/Wardrobe.h"

#include <string>
#include <vector>

#include "engine/anim/kit/Clip.h"
#include "engine/anim/kit/Shapes.h"

namespace pb::kit {
namespace {

// Both steps take their slot names from here, except that shoes get an added "L" or "R", which
// WriteWardrobe spells out in full.
const char* WearSlot(WearPlace p) {
    switch (p) {
        case WearPlace::Hat:
            return "wearHat";
        case WearPlace::Glasses:
            return "wearGlasses";
        case WearPlace::Scarf:
            return "wearScarf";
        case WearPlace::Shirt:
            return "wearShirt";
        case WearPlace::Shoes:
            return "wearShoes";
    }
    return "wearHat";
}

}  // namespace

void AddWardrobe(Rig& rig, const CharacterDesign& s, WearPlace place) {
    std::vector<const WardrobeItem*> items;
    for (const WardrobeItem& w : s.wardrobe)
        if (w.place == place) items.push_back(&w);
    // A place without items gets no slot at all.
    if (items.empty()) return;
    const float bw = s.bodyWidth, bh = s.bodyHeight, hs = s.headSize;
    if (place == WearPlace::Shoes) {
        for (const char* side : {"L", "R"}) {
            SlotData& slot =
                rig.Slot(std::string(WearSlot(place)) + side, (std::string("foot") + side).c_str());
            // Moves the shoe slightly outwards from the foot, mirrored for the two sides.
            float out = side[0] == 'L' ? -0.04f : 0.04f;
            for (const WardrobeItem* w : items)
                Rig::Add(slot, Rig::Ellipse(w->animation, {out, 0.01f}, 0.42f * bw, 0.21f * bw, w->color),
                         true);
        }
        return;
    }
    const char* bone = place == WearPlace::Shirt || place == WearPlace::Scarf ? "body" : "head";
    SlotData& slot = rig.Slot(WearSlot(place), bone);
    for (const WardrobeItem* w : items) {
        const std::string& n = w->animation;
        switch (place) {
            case WearPlace::Hat:  // a beanie over the crown
                Rig::Add(slot,
                         Rig::Poly(n, {0, hs * 0.3f}, HalfEllipse(0.8f * hs, 0.3f * hs, false, 20), w->color),
                         true);
                break;
            case WearPlace::Glasses: {
                ShapeAttachment lens = Rig::Box(n, {0, hs * 0.05f}, 0.72f * hs, 0.3f * hs, 0.13f * hs,
                                                Color::White().WithAlpha(0.25f));
                // Box has derived a dark rim from the white glass; the frame takes the item's
                // colour instead, and a width that grows with the head.
                lens.outline = w->color;
                lens.outlineWidth = 0.035f * hs;
                Rig::Add(slot, lens, true);
                break;
            }
            case WearPlace::Scarf:
                Rig::Add(slot, Rig::Box(n, {0, bh * 0.42f}, 0.8f * bw, 0.16f * bh, 0.08f * bh, w->color),
                         true);
                break;
            case WearPlace::Shirt:
                Rig::Add(slot, Rig::Box(n, {0, -bh * 0.02f}, 0.9f * bw, 0.75f * bh, 0.3f * bw, w->color),
                         true);
                break;
            case WearPlace::Shoes:
                break;
        }
    }
}

void WriteWardrobe(SkeletonData& d, const CharacterDesign& s) {
    for (const WardrobeItem& w : s.wardrobe) {
        // Animations added earlier in this loop count as well, so two items with the same name
        // yield one animation, keyed for the place of the first.
        if (w.animation.empty() || d.FindAnimation(w.animation)) continue;
        Animation anim;
        anim.name = w.animation;
        anim.duration = 1;
        Clip clip(d, anim, 1, 1);
        if (w.place == WearPlace::Shoes) {
            clip.Attach("wearShoesL", {{0, w.animation}});
            clip.Attach("wearShoesR", {{0, w.animation}});
        } else {
            clip.Attach(WearSlot(w.place), {{0, w.animation}});
        }
        // The clip writes into anim, so its keys must be complete before anim is moved away.
        d.animations.push_back(std::move(anim));
    }
}

}  // namespace pb::kit

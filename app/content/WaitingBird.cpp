/*
 * Builds the waiting sign as two nested nodes: an outer one carrying SoundsOnTheirWay, and an
 * inner figure with the cushion, the bird and the notes. The component gets a callback that counts
 * pending sounds, the figure to show, and the notes' transforms to move. The second Place builds
 * the same sign through the first and then wraps its callback, so the layout exists in one place.
 */
#include "app/content/WaitingBird.h"

#include <memory>

#include "app/content/InstrumentArt.h"
#include "app/content/Palette.h"
#include "app/content/SoundPool.h"
#include "app/content/UiKit.h"
#include "app/shared/SoundsOnTheirWay.h"
#include "engine/anim/CharacterKit.h"
#include "engine/anim/Puppet.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneNode.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace pb;

namespace {

std::shared_ptr<const SkeletonData> Songbird() {
    // Built on the first call and shared by later signs, so the design work is done once; the data
    // is const because several puppets may use it.
    static const std::shared_ptr<const SkeletonData> skeleton = [] {
        CharacterDesign d;
        d.name = "waiting_songbird";
        d.body = BodyShape::Round;
        d.bodyColor = Palette::Sun;
        d.bellyColor = Palette::Cream;
        d.accentColor = Palette::Orange;  // the beak
        d.cheekColor = Color::Hex(0xff8fa3, 0.8f);
        d.ears = EarStyle::None;
        d.snout = Snout::Beak;
        d.tail = TailStyle::Puff;
        d.headSize = 1.35f;
        // A slow, happy sway with the eyes shut: humming along to music only it hears yet.
        AnimationDesign humming = CharacterKit::Design("humming", Motion::Sway, 1.6f);
        humming.intensity = 0.6f;
        d.animations = {humming};
        return std::shared_ptr<const SkeletonData>(CharacterKit::Build(d));
    }();
    return skeleton;
}

}  // namespace

namespace WaitingBird {

SoundsOnTheirWay* Place(SceneNode* parent, Rect corner) {
    SceneNode* sign = UiKit::Node(parent, "Sounds On Their Way", corner);
    auto* waiting = sign->AddComponent<SoundsOnTheirWay>();
    // The sounds this scene asked for: a scene that asks for none (or whose sounds all came
    // from memory) never waits on what an earlier one still has on its way.
    waiting->soundsPending = [scene = Engine::Current().scenes().activeSceneName()] {
        return SoundPool::Get().pending(scene);
    };

    const float w = corner.width, h = corner.height;
    SceneNode* figure = UiKit::FillNode(sign, "Waiting Figure");
    // Sizes here are fractions of the corner, so the sign scales as a whole. In a 200 x 200 corner
    // the cushion is 160 x 160 with radius 80, a full circle. Raycasts are off here and on the
    // notes so the sign doesn't catch taps.
    UiKit::Panel(figure, "Cushion", {w * 0.1f, 0, w * 0.8f, h * 0.8f}, Color(1, 1, 1, 0.85f), w * 0.4f)
        ->raycastTarget = false;
    SceneNode* bird = UiKit::Node(figure, "Waiting Songbird", {w * 0.12f, h * 0.05f, w * 0.76f, h * 0.72f});
    auto* puppet = bird->AddComponent<Puppet>();
    puppet->SetSkeletonData(Songbird());
    puppet->fitToRect = true;
    puppet->rectUnitHeight = 3.0f;
    puppet->startingAnimation = "humming";

    const struct {
        Rect rect;
        Color color;
    } notes[] = {
        {{0, h * 0.6f, w * 0.34f, h * 0.34f}, Palette::Berry},
        {{w * 0.66f, h * 0.64f, w * 0.34f, h * 0.34f}, Palette::Grape},
    };
    int n = 0;
    for (const auto& note : notes) {
        Image* image = UiKit::Panel(figure, "Note " + std::to_string(n++), note.rect, Palette::White, 0);
        image->sprite = InstrumentArt::PopUp("note", note.color);
        image->raycastTarget = false;
        // The component moves the notes through these transforms, so they are handed over in the
        // order they were made, left then right.
        waiting->notes.emplace_back(&image->rectTransform());
    }
    waiting->figure = figure;
    // The inner figure is switched off, not the sign: the component sits on the sign, which stays
    // active and can bring the figure back.
    figure->SetActive(false);  // until sounds have waited a moment
    return waiting;
}

SoundsOnTheirWay* Place(SceneNode* parent, Rect corner, std::function<bool()> rendering) {
    SoundsOnTheirWay* waiting = Place(parent, corner);
    // The pool's callback is moved into the new one before the assignment replaces it, so both
    // counts survive. With 2 sounds pending in the pool and the worker still rendering, the result
    // is 3. When the pool settles each frame, or rendering is empty, the worker adds 0 and is not
    // asked.
    waiting->soundsPending = [pool = std::move(waiting->soundsPending), rendering = std::move(rendering)] {
        const bool counted = !SoundPool::Get().settleEachFrame() && rendering && rendering();
        return pool() + (counted ? 1 : 0);
    };
    return waiting;
}

}  // namespace WaitingBird

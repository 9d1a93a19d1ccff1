// A small melody stage for the melody tests: eight touch pads in a row on a canvas, character
// buttons with their "GameController" highlight, a manager and a controller with a star template,
// and characters whose figures are the section fixture's puppet (known animation lengths) under
// a simple melody controller, each with a tone clip "Melody <i>" of known length.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/content/UiKit.h"
#include "app/melody/MelodyCharacterController.h"
#include "app/melody/MelodyInstrumentManager.h"
#include "app/melody/MelodyPlayerController.h"
#include "app/shared/TemplateSpawner.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputDriver.h"
#include "tests/support/SectionFixture.h"

namespace pb::test {

// Settings for one Build of the stage. Characters and character buttons are counted separately, so
// a test can ask for more buttons than characters, and a freeCharacter that matches no index
// leaves every character locked.
struct MelodyStageOptions {
    int pads = 8;
    int characters = 2;
    int characterButtons = 2;
    float clipSeconds = 20;
    int freeCharacter = 0;  // -1: none is free
    bool stars = true;
};

class MelodyStageTest : public SectionTest {
  protected:
    static constexpr float kPadWidth = 180, kPadGap = 20, kPadY = 100, kPadHeight = 250;

    // The options are stored before the scene loads because BuildScene reads them during the load.
    // A test may call this again: the scene is then built anew and manager and player point to the
    // new components, so pointers taken from the earlier stage must not be kept. The two frames
    // let the new components start before the first touch.
    void Build(MelodyStageOptions o = {}) {
        opts = o;
        engine.scenes().Register("Stage", [this] { BuildScene(); });
        engine.scenes().LoadSceneNow("Stage");
        runner.Step(2);
    }

    // Builds the figure detached, so the template itself never stands in the scene, then hands
    // ownership to the library. What appears on stage is a clone, named for example "Figure
    // 1(Clone)".
    SceneNode* FigureTemplate(int i) {
        auto root = SceneNode::CreateDetached("Figure " + std::to_string(i));
        UiKit::Place(root.get(), {0, 0, 400, 400});
        AddPuppet(SceneNode::Create("Body", root.get()));
        root->AddComponent<MelodyCharacterController>();
        return TemplateLibrary::Add(std::move(root));
    }

    void BuildScene() {
        SceneNode* canvas = UiKit::MainCanvas();
        std::vector<Handle<Button>> pads;
        for (int i = 0; i < opts.pads; ++i) {
            Button* pad = UiKit::BigButton(canvas, "Pad " + std::to_string(i), "",
                                           {100 + i * (kPadWidth + kPadGap), kPadY, kPadWidth, kPadHeight},
                                           Color::White());
            pad->transition = Selectable::Transition::None;
            pads.emplace_back(pad);
        }
        manager = SceneNode::Create("Melody Manager")->AddComponent<MelodyInstrumentManager>();
        SceneNode* stage = UiKit::Node(canvas, "Stage", {700, 500, 500, 400});
        SceneNode* node = SceneNode::Create("Melody Player");
        // The spawner goes on the node ahead of the controller. Without it the controller adds one
        // of its own and logs that, which the missing-pieces test relies on.
        if (opts.stars) {
            auto star = SceneNode::CreateDetached("Star");
            UiKit::Place(star.get(), {-40, -40, 80, 80});
            node->AddComponent<TemplateSpawner>()->SetTemplates({TemplateLibrary::Add(std::move(star))});
        }
        player = node->AddComponent<MelodyPlayerController>();
        player->keyboardButtons = pads;
        player->characterContainer = stage;
        for (int i = 0; i < opts.characterButtons; ++i) {
            Button* b = UiKit::RoundButton(canvas, "Character " + std::to_string(i), "",
                                           {200 + i * 200.0f, 950}, 100, Color::White());
            Image* ring = UiKit::Panel(b->node(), "Ring", {0, 0, 100, 100}, Color::White(), 0);
            // The tests tell the chosen character by this image's fillAmount, 1 for chosen and 0
            // for the others, and a fill amount only shows on a filled image.
            ring->type = Image::Type::Filled;
            ring->node()->SetTag("GameController");
            player->characterButtons.emplace_back(b);
        }
        for (int i = 0; i < opts.characters; ++i)
            player->charactersData.push_back({"C" + std::to_string(i), nullptr, FigureTemplate(i),
                                              Tone("Melody " + std::to_string(i), opts.clipSeconds),
                                              i == opts.freeCharacter});
    }

    // Uses the same numbers as the pad rectangles in BuildScene, so both must change together. Pad
    // 2 starts at 100 + 2 * 200 = 500, which puts its centre at (590, 225).
    Vec2 PadCenter(int i) const {
        return {100 + i * (kPadWidth + kPadGap) + kPadWidth / 2, kPadY + kPadHeight / 2};
    }
    AudioSource* Source() const { return manager->audioSource.Get(); }
    // Counts the star bursts alive at this moment, under whichever root they were spawned. The
    // "(Clone)" ending leaves out the template, which is named plain "Star".
    static int Stars() {
        int n = 0;
        for (SceneNode* r : SceneNode::LiveRoots())
            r->Walk([&](SceneNode* x) { n += x->name() == "Star(Clone)"; });
        return n;
    }
    // Null while no character is on stage, so a test should assert on it before reading the state.
    MelodyCharacterController* Figure() const {
        return manager->currentCharacter()
                   ? manager->currentCharacter()->GetComponent<MelodyCharacterController>()
                   : nullptr;
    }

    MelodyStageOptions opts;
    // Not owned: the scene owns both components, and these are set afresh each time BuildScene
    // runs.
    MelodyInstrumentManager* manager = nullptr;
    MelodyPlayerController* player = nullptr;
    // A tap steps the engine itself and takes two frames, which tests with tight timing have to
    // count in.
    InputDriver input{engine};
};

}  // namespace pb::test

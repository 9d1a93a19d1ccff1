// A small free-play scene for the instruments tests: keys in a row on a canvas, a keyboard with a
// pop-up template, an instrument manager and one or more instruments whose notes are short test
// clips named "<instrument> <key>", and players made of a one-bone skeleton whose animations
// have known lengths: "idle" 1.0 s, "happy" 0.5 s, "very happy" 0.8 s, "wave" 0.3 s.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/content/UiKit.h"
#include "app/instruments/CharacterController.h"
#include "app/instruments/GameManager.h"
#include "app/instruments/InstrumentManager.h"
#include "app/instruments/KeyboardController.h"
#include "app/shared/TemplateSpawner.h"
#include "engine/anim/Puppet.h"
#include "engine/anim/SkeletonData.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputDriver.h"
#include "tests/support/EngineFixture.h"

namespace pb::test {

// The harness builds a small instruments scene and lets tests play it and listen. Build() keeps
// the options, registers BuildScene() as a scene loader, loads it and steps two frames;
// BuildScene() reads those options and leaves the keyboard and manager pointers behind. Tests then
// press at the points KeyCenter() gives and read the result from Sounding() and PopUps(), which
// look at the live audio sources and nodes. Key() and Player() follow pointers that stay null
// until Build() has run.
struct InstrumentsOptions {
    int keys = 10;
    int instruments = 2;
    bool popUps = true;
    bool spawner = true;
    // Changes a player's controller before it becomes a template (instrument index, controller).
    std::function<void(int, CharacterController&)> player = nullptr;
};

class InstrumentsTest : public EngineTest {
  protected:
    using Tracks = CharacterController::SkeletonTracks;
    using Track = CharacterController::TrackAnimation;

    using Options = InstrumentsOptions;

    // BuildScene() places the keys from these numbers and KeyCenter() aims at them, so both move
    // together. Keys are 170 apart (150 + 20): key 3 spans x 610 to 760.
    static constexpr float kKeyWidth = 150, kKeyGap = 20, kKeyY = 100, kKeyHeight = 300;

    // Built on the first call and shared from then on, by every player in every test of the
    // program; it is handed out as const because a change for one test would reach the others.
    static std::shared_ptr<const SkeletonData> Skeleton() {
        static std::shared_ptr<const SkeletonData> data = [] {
            auto d = std::make_shared<SkeletonData>();
            d->name = "test";
            d->bones.push_back({"root"});
            // Writing out the first pair gives the braced list its element type; the shorter
            // entries then convert to it.
            for (auto [name, seconds] :
                 {std::pair{"idle", 1.0f}, {"happy", 0.5f}, {"very happy", 0.8f}, {"wave", 0.3f}}) {
                Animation a;
                a.name = name;
                a.duration = seconds;
                d->animations.push_back(a);
            }
            d->Finish();
            return d;
        }();
        return data;
    }

    // Happy, very happy and idle sets of one skeleton, the happy and very happy ones not looping.
    static void StandardSets(CharacterController& c, Puppet* puppet) {
        // The names here must match the animations made in Skeleton(), and all three sets drive
        // the same puppet.
        c.idleSkeletonTracks = {Tracks{puppet, {Track{{"idle"}, true, 0}}}};
        c.happySkeletonTracks = {Tracks{puppet, {Track{{"happy"}, false, 0}}}};
        c.veryHappySkeletonTracks = {Tracks{puppet, {Track{{"very happy"}, false, 0}}}};
    }

    // The player is put together while detached from any scene, then handed to the template
    // library, which takes over ownership; the returned pointer is the library's, so callers must
    // not delete it.
    SceneNode* PlayerTemplate(int instrument, const std::function<void(int, CharacterController&)>& change) {
        auto root = SceneNode::CreateDetached("Player " + std::to_string(instrument));
        SceneNode* body = SceneNode::Create("Body", root.get());
        auto* puppet = body->AddComponent<Puppet>();
        puppet->SetSkeletonData(Skeleton());
        auto* c = root->AddComponent<CharacterController>();
        StandardSets(*c, puppet);
        // Runs after the standard sets are in place, so a test can replace or extend them; an
        // empty function leaves them as they are.
        if (change) change(instrument, *c);
        return TemplateLibrary::Add(std::move(root));
    }

    // Makes ten clips however many keys the scene has, so a nine-key scene has a spare one. Clip
    // names use the short form "I0 3", for instrument 0 and key 3, and that is what Sounding()
    // reports.
    std::vector<std::shared_ptr<AudioClip>> NoteClips(int instrument) {
        std::vector<std::shared_ptr<AudioClip>> notes;
        for (int k = 0; k < 10; ++k) {
            auto clip = AudioClip::Create("I" + std::to_string(instrument) + " " + std::to_string(k), 48000,
                                          1, 48000);
            std::vector<float> tone(48000, 0.2f);
            clip->SetData(tone.data(), tone.size(), 0);
            notes.push_back(clip);
        }
        return notes;
    }

    // Builds the scene as a builder would (fields set while it sleeps) and lets it start.
    void Build(Options o = Options()) {
        // Stored before the scene loads, because BuildScene() takes no arguments and reads its
        // settings from here.
        opts = std::move(o);
        // A test may call Build() more than once; each load runs BuildScene() again and points
        // keyboard and manager at the new components.
        engine.scenes().Register("Keys", [this] { BuildScene(); });
        engine.scenes().LoadSceneNow("Keys");
        runner.Step(2);
    }

    void BuildScene() {
        SceneNode* canvas = UiKit::MainCanvas();
        SceneNode* keyboardNode = UiKit::FillNode(canvas, "Keyboard");
        keyboard = keyboardNode->AddComponent<KeyboardController>();
        if (opts.spawner) keyboardNode->AddComponent<TemplateSpawner>();
        std::vector<Handle<Button>> keys;
        for (int i = 0; i < opts.keys; ++i) {
            Button* key = UiKit::BigButton(keyboardNode, "Key " + std::to_string(i), "",
                                           {100 + i * (kKeyWidth + kKeyGap), kKeyY, kKeyWidth, kKeyHeight},
                                           Color::Hex(0x3366ff));
            // With the button's own transition off, the face colour that tests compare is the one
            // the keyboard gives it.
            key->transition = Selectable::Transition::None;
            keys.emplace_back(key);
        }
        auto* managerNode = SceneNode::Create("Instrument Manager");
        manager = managerNode->AddComponent<InstrumentManager>();
        SceneNode* stage = UiKit::Node(canvas, "Stage", {700, 500, 500, 400});

        auto* game = SceneNode::Create("Game Manager")->AddComponent<Instruments::GameManager>();
        // The keys go to the game manager, while Key() reads them from the keyboard's own list, so
        // Key() is of use only once Build() has let the scene start.
        game->keyboardButtons = keys;
        game->characterContainer = stage;
        for (int i = 0; i < opts.instruments; ++i) {
            Button* selector = UiKit::RoundButton(canvas, "Selector " + std::to_string(i), "",
                                                  {200 + i * 200.0f, 900}, 120, Color::White());
            Image* ring = UiKit::Panel(selector->node(), "Ring", {0, 0, 120, 120}, Color::White(), 0);
            ring->type = Image::Type::Filled;
            ring->node()->SetTag("GameController");
            game->instrumentButtons.emplace_back(selector);
            game->instrumentsData.push_back(
                {"Instrument " + std::to_string(i), nullptr, PlayerTemplate(i, opts.player), NoteClips(i)});
        }
        if (opts.popUps) {
            auto pop = SceneNode::CreateDetached("Pop");
            // The rectangle runs from -40 to 40 on both axes, which centres the pop-up on its
            // spawn point.
            UiKit::Place(pop.get(), {-40, -40, 80, 80});
            // Pop-ups appear over the canvas; as raycast targets they could catch touches meant
            // for what lies beneath.
            pop->AddComponent<Image>()->raycastTarget = false;
            game->templatesToSpawn = {TemplateLibrary::Add(std::move(pop))};
        }
    }

    // For key 3 this gives x = 100 + 3 * 170 + 75 = 685 and y = 100 + 150 = 250.
    Vec2 KeyCenter(int i) const {
        return {100 + i * (kKeyWidth + kKeyGap) + kKeyWidth / 2, kKeyY + kKeyHeight / 2};
    }
    Button* Key(int i) const { return keyboard->keyButtons.at(i).Get(); }

    // How many times each note clip is sounding now.
    static std::map<std::string, int> Sounding() {
        // A silent clip has no entry at all, so comparing the whole map also proves that nothing
        // else is heard.
        std::map<std::string, int> out;
        for (auto& s : AudioSource::Playing()) ++out[s.clip];
        return out;
    }
    // Walks all live roots and matches the exact clone name; the template itself is called "Pop"
    // and is not counted.
    static int PopUps() {
        int n = 0;
        for (SceneNode* r : SceneNode::LiveRoots())
            r->Walk([&](SceneNode* x) { n += x->name() == "Pop(Clone)"; });
        return n;
    }
    CharacterController* Player() const { return manager->currentCharacterController(); }

    Options opts;
    KeyboardController* keyboard = nullptr;
    InstrumentManager* manager = nullptr;
    InputDriver input{engine};
};

}  // namespace pb::test

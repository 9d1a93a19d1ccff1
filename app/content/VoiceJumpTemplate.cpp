// The simple voice jump's template: the penguin on an ice block at the left, open water, the
// goal block with its flag at the right, and the time and score labels. Singing lifts the
// penguin across; the back button leads to the hub's tiles at any time.
#include "app/content/MoreGamesTemplates.h"
#include "app/content/Palette.h"
#include "app/content/UiKit.h"
#include "app/moregames/penguinjump/MicrophonePermissionHandler.h"
#include "app/moregames/penguinjump/PenguinJumpGameManager.h"
#include "app/moregames/voicejump/MicrophoneInput.h"
#include "app/moregames/voicejump/PenguinJump.h"
#include "engine/anim/Puppet.h"
#include "engine/core/KeepScreenAwake.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Screen.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace pb;

namespace {

constexpr float kStartX = 200, kGoalX = 1720;
constexpr float kFlightTop = 740;  // the figure's head stays under the labels

std::unique_ptr<SceneNode> Build() {
    auto root = IceWorld::GameRoot("Voice Jump");
    SceneNode* game = root.get();
    game->AddComponent<KeepScreenAwake>();
    game->AddComponent<MicrophonePermissionHandler>();
    auto* buttons = game->AddComponent<PenguinJumpGameManager>();
    auto* mic = game->AddComponent<MicrophoneInput>();

    IceWorld::Water(game, "water");
    IceWorld::IceBlock(game, "Start Block", kStartX, 360);
    IceWorld::IceBlock(game, "Goal Block", kGoalX, 360);
    // A flying penguin stays below the labels, and the flag reaches up to there: no flying over it.
    UiKit::Node(game, "Low Sky", {0, kFlightTop, kReferenceWidth, 40})->AddComponent<BoxCollider2D>();
    IceWorld::GoalFlag(game, kGoalX, kFlightTop - IceWorld::kIceTop);
    // Where the penguin's body meets the flag: the whole way.
    SceneNode* finish = UiKit::Node(game, "Finish Line", {kGoalX - 91, IceWorld::kIceTop, 2, 2});
    SceneNode* penguin = IceWorld::Penguin(game, kStartX)->node()->parent();
    IceWorld::Waves(game);

    auto* jump = penguin->AddComponent<PenguinJump>();
    jump->finishLine = finish;
    jump->timerText = UiKit::Label(game, "Time Label", "Time: 99", {300, 850, 500, 100}, 64, Palette::Ink);
    jump->scoreText =
        UiKit::Label(game, "Score Label", "Score: 0", {1080, 850, 500, 100}, 64, Palette::Berry);
    UiKit::Label(game, "Hint", "Sing loud to fly the penguin over the water!", {360, 50, 1200, 90}, 54,
                 Palette::White);
    buttons->homeButton = GameKit::BackButton(game, "Back Button");

    Text* note = UiKit::Label(game, "Microphone Message", MicrophoneInput::NoMicrophoneText,
                              {260, 650, 1400, 80}, 38, Color::Hex(0xB3261E));
    mic->microphoneMessage = note;
    note->node()->SetActive(false);
    return root;
}

}  // namespace

SceneNode* VoiceJumpTemplate() {
    return TemplateLibrary::GetOrBuild("Voice Jump", Build);
}

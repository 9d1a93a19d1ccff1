// The penguin jump's template: the penguin on the first ice podium, four podiums that shift a
// little each game, the goal podium with its flag, the water below; the timer bar and score at
// the top, the start card, and the end card that either cheers or says try again.
#include <string>

#include "app/content/InstrumentSounds.h"
#include "app/content/MoreGamesTemplates.h"
#include "app/content/Palette.h"
#include "app/content/SampleCast.h"
#include "app/content/UiKit.h"
#include "app/moregames/penguinjump/MicrophonePermissionHandler.h"
#include "app/moregames/penguinjump/PenguinJumpGame.h"
#include "app/moregames/penguinjump/PenguinJumpGameManager.h"
#include "engine/anim/Puppet.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Catalog.h"
#include "engine/core/KeepScreenAwake.h"
#include "engine/core/SceneNode.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RoundedRectSprite.h"
#include "engine/ui/Text.h"

using namespace pb;

namespace {

constexpr float kStartX = 180, kGoalX = 1660;
constexpr float kPodiumXs[] = {460, 740, 1020, 1300};
constexpr float kPodiumWidth = 240;

std::unique_ptr<SceneNode> Build() {
    auto root = IceWorld::GameRoot("Penguin Jump");
    SceneNode* game = root.get();
    game->AddComponent<KeepScreenAwake>();
    game->AddComponent<MicrophonePermissionHandler>();
    auto* buttons = game->AddComponent<PenguinJumpGameManager>();

    IceWorld::Water(game, "Water");
    IceWorld::IceBlock(game, "Start Podium", kStartX, 260);
    std::vector<SceneNode*> podiums;
    for (size_t i = 0; i < std::size(kPodiumXs); ++i)
        podiums.push_back(
            IceWorld::IceBlock(game, "Podium " + std::to_string(i + 1), kPodiumXs[i], kPodiumWidth));
    IceWorld::IceBlock(game, "Goal Podium", kGoalX, 360);
    IceWorld::GoalFlag(game, kGoalX + 40);
    Puppet* figure = IceWorld::Penguin(game, kStartX);
    SceneNode* penguin = figure->node()->parent();
    IceWorld::Waves(game);

    auto* jump = penguin->AddComponent<PenguinJumpGame>();
    jump->penguinCharacter = penguin;
    jump->puppet = figure;
    for (SceneNode* p : podiums) jump->podiums.emplace_back(p);
    // However the podiums shift, no gap grows wider than the penguin's 80 px (the widest is
    // 78 px, before the goal), so singing on always carries it to the flag.
    jump->podiumMaxOffset = 18;
    auto* chime = penguin->AddComponent<AudioSource>();
    chime->SetPlayOnAwake(false);
    chime->SetClip(InstrumentSounds::Note("Penguin Jump End", 9, 84, 1.0, 110));
    jump->playCompleteSource = chime;

    UiKit::Panel(game, "Timer Back", {420, 860, 1080, 60}, Color(1, 1, 1, 0.75f), 30)->raycastTarget = false;
    Image* fill = UiKit::Panel(game, "Timer Fill", {428, 868, 1064, 44}, Palette::Sun, 22);
    // A fill shows part of its sprite, so the sprite is the whole rounded bar.
    fill->sprite = RoundedRectSprite::Get(1064, 44, 22);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->raycastTarget = false;
    jump->timerFill = fill;
    SceneNode* badge = UiKit::Panel(game, "Score Badge", {1580, 840, 280, 100}, Palette::White, 50)->node();
    jump->scoreText = UiKit::Label(badge, "Score", "0", {0, 0, 280, 100}, 72, Palette::SkyDeep);

    Button* back = GameKit::BackButton(game, "Back Button");
    buttons->homeButton = back;

    SceneNode* start = UiKit::FillNode(game, "Start Panel");
    // Between the ice and the timer bar.
    UiKit::Panel(start, "Card", {510, 460, 900, 380}, Palette::Cream, 60);
    UiKit::Label(start, "Hint", "Sing or shout: the penguin walks and jumps!", {560, 660, 800, 160}, 56,
                 Palette::Ink);
    Button* go = UiKit::BigButton(start, "Start Button", "Go!", {760, 490, 400, 150}, Palette::Mint, 80);
    jump->startPanel = start;
    jump->startButton = go;
    buttons->startButton = go;

    SceneNode* over = UiKit::FillNode(game, "Game Over Panel");
    UiKit::Backdrop(over, "Shade", Palette::Shade);
    UiKit::Panel(over, "Card", {460, 220, 1000, 640}, Palette::Cream, 60);
    jump->gameOverText = UiKit::Label(over, "Final Score", "0", {1060, 300, 360, 200}, 150, Palette::Ink);
    SceneNode* won = UiKit::FillNode(over, "Won Panel");
    for (const char* t : {N_("Hooray!"), N_("Super penguin!"), N_("You made it!")}) {
        Text* title =
            UiKit::Label(won, std::string("Title ") + t, t, {460, 680, 1000, 140}, 110, Palette::Berry);
        jump->titleImages.emplace_back(title->node());
    }
    GameKit::Character(won, "Happy Penguin", SampleCast::Penguin(), {560, 260, 380, 400}, "celebration",
                       3.8f);
    SceneNode* lost = UiKit::FillNode(over, "Lost Panel");
    UiKit::Label(lost, "Try Again Title", "Oops! Try again!", {460, 680, 1000, 140}, 100, Palette::SkyDeep);
    Puppet* sad =
        GameKit::Character(lost, "Try Again Penguin", SampleCast::Penguin(), {560, 260, 380, 400}, "", 3.8f);
    jump->gameWonPanel = won;
    jump->gameLostPanel = lost;
    jump->lostAnimation = sad;
    jump->gameOverPanel = over;
    buttons->gameOverPanel = over;
    over->SetActive(false);

    Text* note = UiKit::Label(game, "Microphone Message", PenguinJumpGame::NoMicrophoneText,
                              {260, 760, 1400, 80}, 38, Color::Hex(0xB3261E));
    jump->microphoneMessage = note;
    note->node()->SetActive(false);
    return root;
}

}  // namespace

SceneNode* PenguinJumpTemplate() {
    return TemplateLibrary::GetOrBuild("Penguin Jump", Build);
}

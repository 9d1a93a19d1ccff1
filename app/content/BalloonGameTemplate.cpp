// The balloon game: balloons of five colours drift down from above the sky; the child steers
// the panda in its bubble with a finger to catch them. Each colour fills its bar at the top;
// twenty of each end the game. Balloons that get by fall into the zone below the screen.
#include <string>

#include "app/content/ArcadeTemplates.h"
#include "app/content/MoreGamesTemplates.h"
#include "app/content/UiKit.h"
#include "app/games/CatchScoring.h"
#include "app/games/GoBackManager.h"
#include "app/games/balloon/Game1ScoreController.h"
#include "app/games/balloon/Game1SpawnCleaner.h"
#include "app/games/balloon/Game1Spawner.h"
#include "app/games/balloon/NewBalloonMovement.h"
#include "engine/anim/Puppet.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Screen.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace pb;

namespace {

// Inside this namespace the function's name hides the type pb::Sprite, so the type has to be
// written with its pb:: prefix here.
SpriteRenderer* Sprite(SceneNode* n, std::shared_ptr<pb::Sprite> sprite, Color color) {
    auto* r = n->AddComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->color = color;
    return r;
}

// A balloon of kind k on a string; it sinks slowly (light gravity against the air).
std::unique_ptr<SceneNode> Balloon(int k) {
    // Names count from one, while the tag and the colour use k itself: k = 0 is "Balloon 1" with
    // KindColors[0]. k must stay within 0 to 4, the size of that array.
    auto root = SceneNode::CreateDetached(Format("Balloon {0}", k + 1));
    root->SetTag(CatchScoring::KindTag(k));
    SceneNode* string = ArcadeKit::WorldNode(root.get(), "String", {0, -100});
    // The string has no sprite to take its measure from, so its size is given outright.
    Sprite(string, nullptr, Color(1, 1, 1, 0.8f))->size = {5, 80};
    SceneNode* knot = ArcadeKit::WorldNode(root.get(), "Knot", {0, -66});
    Sprite(knot, ArcadeKit::Disc(22), ArcadeKit::KindColors[k]);
    Sprite(root.get(), ArcadeKit::Disc(130), ArcadeKit::KindColors[k]);
    SceneNode* shine = ArcadeKit::WorldNode(root.get(), "Shine", {-28, 30});
    Sprite(shine, ArcadeKit::Disc(34), Color(1, 1, 1, 0.55f));
    auto* body = root->AddComponent<Rigidbody2D>();
    // Drag makes the speed level off instead of growing all the way down. Raising the gravity
    // scale or lowering the drag quickens the fall, so tune the two together.
    body->SetGravityScale(0.12f);
    body->SetLinearDrag(0.6f);
    body->SetFreezeRotation(true);
    auto* collider = root->AddComponent<CircleCollider2D>();
    // Half of the 130 disc, so only the round part counts as a touch and the string hangs outside
    // it.
    collider->SetRadius(65);
    collider->SetTrigger(true);
    return root;
}

std::unique_ptr<SceneNode> Build() {
    auto root = ArcadeKit::GameRoot("Balloon Game", Color::Hex(0xBFE9FF));
    SceneNode* game = root.get();
    // Clouds beside the bars, not behind them.
    const Vec2 clouds[] = {{-700, 300}, {-620, 330}, {-540, 300}, {500, 380}, {580, 410}, {660, 380}};
    int n = 0;
    for (Vec2 c : clouds)
        Sprite(ArcadeKit::WorldNode(game, Format("Cloud {0}", n++), c), ArcadeKit::Disc(150),
               Color(1, 1, 1, 0.9f));
    // With a radius of 1300 the disc's top reaches -1750 + 1300 = -450, so just a shallow arc of
    // it shows as a hill.
    SceneNode* hills = ArcadeKit::WorldNode(game, "Hill", {0, -1750});
    Sprite(hills, ArcadeKit::Disc(2600), Color::Hex(0x8EDB7E));

    // Sky, player and bottom zone all hang under this node, which the score gets as its gameScene.
    // The bars and the back button go on the root instead, so they don't depend on the field.
    SceneNode* field = UiKit::FillNode(game, "Playing Field");
    SceneNode* sky = ArcadeKit::WorldNode(field, "Sky Objects", {0, 0});
    auto* spawner = sky->AddComponent<Game1Spawner>();
    // The name is also the library's key, so each kind needs its own. The loop fills the list in
    // kind order: entry k holds the balloon tagged for kind k.
    for (int k = 0; k < 5; ++k)
        spawner->sceneNodes.emplace_back(
            TemplateLibrary::GetOrBuild(Format("Balloon {0}", k + 1), [k] { return Balloon(k); }));

    SceneNode* player = ArcadeKit::WorldNode(field, "Player", {0, -300});
    player->SetTag("Player");
    Sprite(player, ArcadeKit::Disc(270), Color(1, 1, 1, 0.35f));
    // Balloons and player are both triggers, so a catch is an overlap and neither pushes the other
    // away.
    player->AddComponent<CircleCollider2D>()->SetTrigger(true);
    player->AddComponent<NewBalloonMovement>();
    auto* score = player->AddComponent<Game1ScoreController>();
    Puppet* panda = ArcadeKit::Figure(player, "Panda", "panda", 60);
    // Lowers the figure's origin 115 below the bubble's middle, which is still inside the bubble's
    // radius of 135.
    panda->node()->transform().SetLocalPosition({0, -115, 0});
    auto* sounds = player->AddComponent<AudioSource>();
    sounds->SetPlayOnAwake(false);
    // A second source, so the pop with its fixed clip and volume is separate from the catch
    // sounds, whose clips the score holds itself.
    auto* pop = player->AddComponent<AudioSource>();
    pop->SetPlayOnAwake(false);
    pop->SetClip(ArcadeKit::PopSound());
    pop->SetVolume(0.7f);
    // The spawner was made before the player existed, so its link to the score can only be set
    // from here on.
    spawner->objectCollector = score;
    score->puppet = panda;
    score->scoreAudioSource = sounds;
    score->clips = ArcadeKit::CatchSounds(13);
    score->popAudioSource = pop;
    score->explosionObject = ArcadeKit::BurstTemplate();
    score->explostionAssets = ArcadeKit::BurstAnimations();
    score->gameScene = field;

    // The box is 120 high, so it lies 200 to 320 below the screen's lower edge. A balloon of
    // radius 65 first touches it with its centre 135 below that edge and its top 70 below, so it
    // is out of sight by then.
    SceneNode* zone = ArcadeKit::WorldNode(field, "Bottom Zone", {0, -kReferenceHeight / 2 - 260});
    auto* box = zone->AddComponent<BoxCollider2D>();
    box->SetSize({3000, 120});
    box->SetTrigger(true);
    auto* cleaner = zone->AddComponent<Game1SpawnCleaner>();
    cleaner->clips = {ArcadeKit::MissSound()};
    auto* missSource = zone->AddComponent<AudioSource>();
    missSource->SetPlayOnAwake(false);
    missSource->SetVolume(0.5f);
    cleaner->audioSource = missSource;

    for (Image* bar : ArcadeKit::ProgressBars(game)) score->objectImages.emplace_back(bar);
    GameKit::BackButton(game)->node()->AddComponent<GoBackManager>();
    return root;
}

}  // namespace

SceneNode* BalloonGameTemplate() {
    return TemplateLibrary::GetOrBuild("Balloon Game", Build);
}

// The side-scroller: the bunny flies through an evening sky; stars of five colours drift in
// from the right and the child steers the bunny to them (a finger or the held mouse button).
// Each colour fills its bar; twenty of each end the game. Stars that get by leave at the left.
#include <string>

#include "app/content/ArcadeTemplates.h"
#include "app/content/MoreGamesTemplates.h"
#include "app/content/UiKit.h"
#include "app/games/CatchScoring.h"
#include "app/games/GoBackManager.h"
#include "app/games/sidescroller/SideScrollingCleanupZone.h"
#include "app/games/sidescroller/SideScrollingCollectorGame.h"
#include "app/games/sidescroller/SideScrollingPlayerMovement.h"
#include "app/games/sidescroller/SideScrollingSpawner.h"
#include "engine/anim/Puppet.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/SceneNode.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace pb;

namespace {

SpriteRenderer* Sprite(SceneNode* n, std::shared_ptr<pb::Sprite> sprite, Color color) {
    auto* r = n->AddComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->color = color;
    return r;
}

// A glowing star-ball of kind k: a weightless body the spawner pushes along.
std::unique_ptr<SceneNode> Orb(int k) {
    auto root = SceneNode::CreateDetached(Format("Orb {0}", k + 1));
    root->SetTag(CatchScoring::KindTag(k));
    Sprite(ArcadeKit::WorldNode(root.get(), "Glow", {0, 0}), ArcadeKit::Disc(150),
           ArcadeKit::KindColors[k] * Color(1, 1, 1, 0.35f));
    Sprite(root.get(), ArcadeKit::Disc(110), ArcadeKit::KindColors[k]);
    Sprite(ArcadeKit::WorldNode(root.get(), "Shine", {-22, 22}), ArcadeKit::Disc(30), Color(1, 1, 1, 0.6f));
    auto* body = root->AddComponent<Rigidbody2D>();
    body->SetGravityScale(0);
    body->SetFreezeRotation(true);
    auto* collider = root->AddComponent<CircleCollider2D>();
    collider->SetRadius(55);
    collider->SetTrigger(true);
    return root;
}

std::unique_ptr<SceneNode> Build() {
    auto root = ArcadeKit::GameRoot("Side Scroller", Color::Hex(0x6C5BD4));
    SceneNode* game = root.get();
    // The twinkles keep clear of the home button, the banner and the bars at the top.
    const Vec2 stars[] = {{-760, 250}, {-420, 250}, {-180, 200}, {300, 180},
                          {640, 450},  {860, 200},  {-620, -80}, {520, -20}};
    int n = 0;
    for (Vec2 s : stars)
        Sprite(ArcadeKit::WorldNode(game, Format("Twinkle {0}", n++), s), ArcadeKit::Disc(14),
               Color::Hex(0xFFF8D6, 0.9f));
    Sprite(ArcadeKit::WorldNode(game, "Moon", {700, 330}), ArcadeKit::Disc(180), Color::Hex(0xFFF3B0));
    Sprite(ArcadeKit::WorldNode(game, "Far Hills", {-300, -1250}), ArcadeKit::Disc(2400),
           Color::Hex(0x4B3FA8));

    SceneNode* field = UiKit::FillNode(game, "Playing Field");
    SceneNode* lane = ArcadeKit::WorldNode(field, "Lane", {0, 0});
    auto* spawner = lane->AddComponent<SideScrollingSpawner>();
    spawner->yMin = -3.2f;
    spawner->yMax = 2.2f;  // the stars pass below the bars
    for (int k = 0; k < 5; ++k)
        spawner->objectTemplates.emplace_back(
            TemplateLibrary::GetOrBuild(Format("Orb {0}", k + 1), [k] { return Orb(k); }));

    SceneNode* player = ArcadeKit::WorldNode(field, "Player", {-560, 0});
    player->SetTag("Player");
    Sprite(player, ArcadeKit::Disc(250), Color(1, 1, 1, 0.25f));
    player->AddComponent<CircleCollider2D>()->SetTrigger(true);
    player->AddComponent<SideScrollingPlayerMovement>();
    auto* score = player->AddComponent<SideScrollingCollectorGame>();
    Puppet* bunny = ArcadeKit::Figure(player, "Bunny", "bunny", 55);
    bunny->node()->transform().SetLocalPosition({0, -105, 0});
    auto* sounds = player->AddComponent<AudioSource>();
    sounds->SetPlayOnAwake(false);
    spawner->scoreController = score;
    score->playerAnimation = bunny;
    score->scoreAudioSource = sounds;
    score->scoreClips = ArcadeKit::CatchSounds(9);
    score->explosionObject = ArcadeKit::BurstTemplate();
    score->explosionAssets = ArcadeKit::BurstAnimations();
    score->gameScene = field;

    // Just left of the view: the stars cross it before they leave.
    SceneNode* zone = ArcadeKit::WorldNode(field, "Cleanup Zone", {-1010, 0});
    auto* box = zone->AddComponent<BoxCollider2D>();
    box->SetSize({80, 1600});
    box->SetTrigger(true);
    auto* cleanup = zone->AddComponent<SideScrollingCleanupZone>();
    auto* missSource = zone->AddComponent<AudioSource>();
    missSource->SetPlayOnAwake(false);
    missSource->SetVolume(0.5f);
    cleanup->audioSource = missSource;
    cleanup->missedObjectSounds = {ArcadeKit::MissSound()};

    for (Image* bar : ArcadeKit::ProgressBars(game)) score->objectImages.emplace_back(bar);
    GameKit::BackButton(game)->node()->AddComponent<GoBackManager>();
    return root;
}

}  // namespace

SceneNode* SideScrollerTemplate() {
    return TemplateLibrary::GetOrBuild("Side Scroller", Build);
}

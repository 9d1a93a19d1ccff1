// The two tap games: bubbles rise from the ground (the penguin walks to every tap) or fish swim
// across from the left; a tap pops one and counts its colour for the character. Twenty of each
// colour end the game.
#include <string>

#include "app/content/ArcadeTemplates.h"
#include "app/content/MoreGamesTemplates.h"
#include "app/content/UiKit.h"
#include "app/games/GoBackManager.h"
#include "app/games/tap/Game3CharacterMovement.h"
#include "app/games/tap/MoveToRight.h"
#include "app/games/tap/ScoreCollection.h"
#include "app/games/tap/ScoreControllerClick.h"
#include "app/games/tap/SpawnerBottom.h"
#include "app/games/tap/SpawnerLeft.h"
#include "engine/anim/Puppet.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/SceneNode.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RoundedRectSprite.h"

using namespace pb;

namespace {

// Decides the object's look and movement, the height of the spawn area, where the character stands
// and which spawner runs.
enum class Way { Rising, Crossing };

// What differs between the two games. The name is also the game's key in TemplateLibrary, and
// object is the stem of five more keys ("Bubble 1" to "Bubble 5"), so both must differ from game
// to game.
struct TapGame {
    const char* name;
    const char* object;  // the objects' names
    Color sky, ground;
    Way way;
    const char* figure;
    int soundProgram;
};

const TapGame kRising{"Bubble Rise", "Bubble", Color::Hex(0xA8E6FF), Color::Hex(0x7BD389), Way::Rising,
                      "penguin",     8};
const TapGame kCrossing{"Fish Parade", "Fish", Color::Hex(0x1D3F8C), Color::Hex(0xF4D58D), Way::Crossing,
                        "panda",       11};

// A tappable object of kind k: a round button. Bubbles float up by themselves (a body lighter
// than the air); fish swim right.
std::unique_ptr<SceneNode> Object(const TapGame& g, int k) {
    auto root = SceneNode::CreateDetached(Format("{0} {1}", g.object, k + 1));
    UiKit::Place(root.get(), {0, 0, 170, 170});
    // Both anchors at the parent's centre keep the object at 170 by 170 whatever the size of its
    // parent.
    root->UseTransform<RectTransform>().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    auto* face = root->AddComponent<Image>();
    face->sprite = RoundedRectSprite::Circle(170);
    // Multiplying by white leaves the hue alone and scales only the opacity: 0.85 for a bubble, 1
    // for a fish.
    face->color = ArcadeKit::KindColors[k] * Color(1, 1, 1, g.way == Way::Rising ? 0.85f : 1);
    auto* button = root->AddComponent<Button>();
    button->transition = Selectable::Transition::None;
    // The decorations take no raycasts, so a tap on one still reaches the round button beneath.
    UiKit::Panel(root.get(), "Shine", {36, 96, 46, 34}, Color(1, 1, 1, 0.6f), 17)->raycastTarget = false;
    if (g.way == Way::Crossing) {
        // Starts 40 units left of the body and overlaps it by 20. The fish swims right, so the
        // tail trails behind and the eye sits in front.
        UiKit::Panel(root.get(), "Tail", {-40, 55, 60, 60}, ArcadeKit::KindColors[k], 12)->raycastTarget =
            false;
        UiKit::Panel(root.get(), "Eye", {112, 92, 26, 26}, Color::Hex(0x2D2A4A), 13)->raycastTarget = false;
        root->AddComponent<MoveToRight>()->speed = 2;
    } else {
        auto* body = root->AddComponent<Rigidbody2D>();
        // Negative gravity pulls the bubble up, and the drag lets its speed level off instead of
        // growing all the way. Without the frozen rotation the shine could turn away from the
        // upper left.
        body->SetGravityScale(-0.12f);
        body->SetLinearDrag(1.0f);
        body->SetFreezeRotation(true);
        auto* shell = root->AddComponent<CircleCollider2D>();
        // Half of the 170 face, so the collider matches the visible circle. As a trigger it
        // reports overlaps without bubbles pushing each other.
        shell->SetRadius(85);
        shell->SetTrigger(true);
    }
    auto* score = root->AddComponent<ScoreCollection>();
    // Zero-based, while the node's name counts from 1: k = 2 is "Bubble 3". The same k picks the
    // colour and the burst, so those lists need an entry for each of the five kinds.
    score->objectIndex = k;
    score->explosionObject = ArcadeKit::BurstTemplate();
    score->explostionAssets = ArcadeKit::BurstAnimations()[size_t(k)];
    return root;
}

std::unique_ptr<SceneNode> Build(const TapGame& g) {
    auto root = ArcadeKit::GameRoot(g.name, g.sky);
    SceneNode* game = root.get();
    // Reaches 160 below the screen's bottom edge, which hides the lower corners rounded by the
    // same 160, and leaves the top at 240.
    UiKit::Panel(game, "Ground", {-100, -160, 2120, 400}, g.ground, 160)->raycastTarget = false;

    SceneNode* field = UiKit::FillNode(game, "Playing Field");
    // Carries the name SpawnerBottom defines, in both games. For fish the lower edge is raised to
    // 360, which is 120 above the top of the ground.
    SceneNode* area = UiKit::FillNode(field, SpawnerBottom::AreaName);
    // Fish swim above the sand and the panda standing on it.
    if (g.way == Way::Crossing) area->UseTransform<RectTransform>().SetOffsetMin({0, 360});

    SceneNode* character =
        ArcadeKit::WorldNode(field, "Character", {g.way == Way::Rising ? 0.0f : -700.0f, -420});
    auto* shadow = character->AddComponent<SpriteRenderer>();
    shadow->sprite = ArcadeKit::Disc(200);
    shadow->color = Color(0, 0, 0, 0.12f);
    // Flattens the 200 disc into a shadow 70 high, but the scale applies to every child as well.
    character->transform().SetLocalScale({1, 0.35f, 1});
    SceneNode* figureHolder = ArcadeKit::WorldNode(character, "Figure Holder", {0, 0});
    // Undoes the parent's squash (0.35 times 1 / 0.35 is 1), so the figure keeps its proportions.
    // Change both numbers together.
    figureHolder->transform().SetLocalScale({1, 1 / 0.35f, 1});
    Puppet* figure = ArcadeKit::Figure(figureHolder, "Figure", g.figure, 62);
    auto* score = character->AddComponent<ScoreControllerClick>();
    score->puppet = figure;
    auto* sounds = character->AddComponent<AudioSource>();
    sounds->SetPlayOnAwake(false);
    // A second source, so the pop keeps its own clip and volume apart from the score sounds.
    auto* pop = character->AddComponent<AudioSource>();
    pop->SetPlayOnAwake(false);
    pop->SetClip(ArcadeKit::PopSound());
    pop->SetVolume(0.7f);
    score->scoreAudioSource = sounds;
    score->popAudioSource = pop;
    score->clips = ArcadeKit::CatchSounds(g.soundProgram);
    // Only the field is handed over; the ground, the bars and the back button hang from the root,
    // outside it.
    score->gameScene = field;

    std::vector<Handle<SceneNode>> templates;
    // The builder captures g by reference, which holds because both TapGame values live as long as
    // the program. A temporary passed to Build would not do.
    for (int k = 0; k < 5; ++k)
        templates.emplace_back(TemplateLibrary::GetOrBuild(Format("{0} {1}", g.object, k + 1),
                                                           [&g, k] { return Object(g, k); }));
    if (g.way == Way::Rising) {
        character->AddComponent<Game3CharacterMovement>();
        auto* spawner = field->AddComponent<SpawnerBottom>();
        spawner->sceneNodes = templates;
        spawner->objectCollector = score;
    } else {
        auto* spawner = field->AddComponent<SpawnerLeft>();
        spawner->sceneNodes = templates;
        spawner->objectCollector = score;
        // SpawnerLeft is given its area directly; SpawnerBottom above gets no such pointer.
        spawner->spawnArea = &area->UseTransform<RectTransform>();
        spawner->topReservedHeight = 330;  // and below the progress bars
    }

    // Bars are appended in the order ProgressBars returns them, so that order decides each bar's
    // index in objectImages.
    for (Image* bar : ArcadeKit::ProgressBars(game)) score->objectImages.emplace_back(bar);
    GameKit::BackButton(game)->node()->AddComponent<GoBackManager>();
    return root;
}

}  // namespace

SceneNode* RisingTapTemplate() {
    // The wrapper supplies the argument, since the library calls its builder without any.
    return TemplateLibrary::GetOrBuild(kRising.name, [] { return Build(kRising); });
}
SceneNode* CrossingTapTemplate() {
    return TemplateLibrary::GetOrBuild(kCrossing.name, [] { return Build(kCrossing); });
}

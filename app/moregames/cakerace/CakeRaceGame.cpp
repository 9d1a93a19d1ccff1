/*
 * Runs a timed game on a grid in which a panda steps from cell to cell and eats cakes. The rules
 * work on Cell values (pandaPosition, rockPositions, cakePositions), while the scene nodes merely
 * follow them, so a missing template does not stop the logic. Start builds the grid before
 * anything is placed on it. MovePanda starts a sliding routine, whose end checks for a cake;
 * eating then runs as a routine of its own that scores and spawns a replacement. Update counts the
 * time down to EndGame, which returns to the hub after a delay.
 */
#include "app/moregames/cakerace/CakeRaceGame.h"

#include <algorithm>

#include "app/ads/AdManager.h"
#include "app/moregames/MoreGamesManager.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Puppet.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace pb;

namespace {
// A cell number counted from 1, turned into a column and row by CellPosition, so the place it
// means depends on columns.
constexpr int kPandaStartCell = 11;
// Gap between neighbouring cells, in the units of the cell template's size.
constexpr float kCellSpacing = 10;
}  // namespace

// Turns a number counted from 1, row by row, into zero-based column and row. With 5 columns, 11
// gives (10 % 5, 10 / 5) = (0, 2). columns must not be 0.
CakeRaceGame::Cell CakeRaceGame::CellPosition(int cellNumber) const {
    // Truncating division: numbers of 0 or less land off the grid.
    return {(cellNumber - 1) % columns, (cellNumber - 1) / columns};
}

void CakeRaceGame::Start() {
    if (AdManager* ads = AdManager::Instance()) ads->ShowBannerAd();
    if (!audioSource) {
        auto* source = node()->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetVolume(audioVolume);
        audioSource = source;
    }
    if (moveEasingCurve.keys().empty()) moveEasingCurve = AnimationCurve({{0, 0, 0, 1}, {1, 1, 1, 0}});
    // Filled before the cakes are spawned, because SpawnCake keeps off these cells.
    rockPositions.clear();
    for (int n : rockCells) rockPositions.push_back(CellPosition(n));
    // Rocks, panda and cakes are placed through the cell nodes, so the grid has to exist first.
    BuildGrid();
    PlaceRocks();
    const std::pair<Handle<Button>*, Cell> bindings[] = {
        {&upButton, {0, 1}}, {&downButton, {0, -1}}, {&leftButton, {-1, 0}}, {&rightButton, {1, 0}}};
    for (auto& [button, direction] : bindings) {
        if (Button* b = button->Get()) {
            Handle<CakeRaceGame> self(this);
            // The direction is copied into the listener because the bindings array ends with this
            // method.
            Cell d = direction;
            b->onClick.AddListener([self, d] {
                if (CakeRaceGame* game = self.Get()) game->MovePanda(d);
            });
        }
    }
    // Set before the cakes are spawned, so that none lands under the panda.
    pandaPosition = CellPosition(kPandaStartCell);
    PlacePanda();
    for (int i = 0; i < 3; ++i) SpawnCake();
    StartGame();
}

void CakeRaceGame::BuildGrid() {
    // Indexed by column, then row. Negative sizes are clamped to 0, since the cast to size_t would
    // turn them into huge ones. Without a template or parent the handles stay empty and CellNode
    // returns null.
    gridCells.assign(size_t(std::max(columns, 0)), std::vector<Handle<SceneNode>>(size_t(std::max(rows, 0))));
    SceneNode* cellTemplate = gridCellTemplate.Get();
    SceneNode* parent = gridParent.Get();
    if (!cellTemplate || !parent) return;
    Vec2 size{100, 100};
    if (auto* rt = dynamic_cast<RectTransform*>(&cellTemplate->transform())) size = rt->sizeDelta();
    const float w = size.x, h = size.y, s = kCellSpacing;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            SceneNode* cell = Instantiate(*cellTemplate, parent, false);
            const int n = y * columns + x + 1;
            cell->SetName(Format("Cell_{0}", n));
            cell->SetActive(true);
            gridCells[size_t(x)][size_t(y)] = cell;
            if (auto* image = cell->GetComponent<Image>()) {
                // The colour follows the cell number. With 5 columns the second row starts at 6,
                // which gives a checkerboard; with 4 columns it starts at 5, which gives stripes
                // along the columns.
                const bool odd = n % 2 != 0;
                const auto& sprite = odd ? oddCellBackground : evenCellBackground;
                if (sprite) image->sprite = sprite;
                image->color = odd ? oddCellColor : evenCellColor;
            }
            if (auto* rt = dynamic_cast<RectTransform*>(&cell->transform())) {
                // Centres the grid on its anchor. With cells of 100 by 100, a gap of 10, 5 columns
                // and 3 rows, x runs -220, -110, 0, 110, 220 and y runs 110, 0, -110.
                rt->SetAnchoredPosition({w / 2 - ((w + s) * columns - s) / 2 + (w + s) * x,
                                         ((h + s) * rows - s) / 2 - h / 2 - (h + s) * y});
            }
        }
    }
}

void CakeRaceGame::PlaceRocks() {
    SceneNode* rock = rockTemplate.Get();
    // Without a template no rock is drawn, but the cells in rockPositions still block the panda.
    if (!rock) return;
    for (Cell c : rockPositions) {
        if (SceneNode* cell = OnGrid(c) ? CellNode(c) : nullptr) {
            SceneNode* copy = Instantiate(*rock, cell, false);
            copy->transform().SetLocalPosition({0, 0, 0});
            // The copy is switched on explicitly, so the template itself can stay inactive in the
            // scene.
            copy->SetActive(true);
        }
    }
}

// Null for a cell off the grid or without a node. The vector sizes are checked as well, since
// gridCells keeps the size it was built with even if columns or rows change later.
SceneNode* CakeRaceGame::CellNode(Cell c) const {
    if (!OnGrid(c) || size_t(c.x) >= gridCells.size() || size_t(c.y) >= gridCells[size_t(c.x)].size())
        return nullptr;
    return gridCells[size_t(c.x)][size_t(c.y)].Get();
}

bool CakeRaceGame::IsRock(Cell c) const {
    return std::find(rockPositions.begin(), rockPositions.end(), c) != rockPositions.end();
}

void CakeRaceGame::PlacePanda() {
    SceneNode* panda = pandaObject.Get();
    SceneNode* cell = CellNode(pandaPosition);
    // Uses world positions, so the panda need not be a child of the cell.
    if (panda && cell) panda->transform().SetPosition(cell->transform().position());
}

// Lists all free cells and draws one of them, so a single draw is enough even on a crowded grid.
// On 5 by 3 cells with 2 rocks, the panda and 2 cakes, 10 cells remain to choose from. On a full
// grid no cake appears.
void CakeRaceGame::SpawnCake() {
    std::vector<Cell> free;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            Cell c{x, y};
            if (IsRock(c) || c == pandaPosition) continue;
            if (std::find(cakePositions.begin(), cakePositions.end(), c) != cakePositions.end()) continue;
            free.push_back(c);
        }
    if (free.empty()) return;
    Cell chosen = free[size_t(Random::Range(0, int(free.size())))];
    // Recorded even if no node can be made for it: eating depends on this list, not on the scene.
    cakePositions.push_back(chosen);
    SceneNode* cake = cakeTemplate.Get();
    SceneNode* cell = CellNode(chosen);
    if (cake && cell) {
        SceneNode* copy = Instantiate(*cake, cell, false);
        copy->transform().SetLocalPosition({0, 0, 0});
        copy->SetActive(true);
    }
}

// Resets score and clock and lets moves through again. Panda and cakes must already be in place,
// as both callers see to.
void CakeRaceGame::StartGame() {
    cakesEaten = 0;
    currentTime = gameTime;
    isGameActive = true;
    if (SceneNode* panel = gameOverPanel.Get()) panel->SetActive(false);
    if (Text* t = scoreText.Get()) t->text = "0";
    PlayPandaAnimation(restingAnimationName, true);
}

void CakeRaceGame::Update() {
    if (!isGameActive) return;
    currentTime -= Time::deltaTime();
    // With gameTime 60 and 15 seconds left the fill is 0.25. A gameTime of 0 or less avoids the
    // division, and the game ends in the same frame.
    if (Image* fill = timerFill.Get()) fill->fillAmount = gameTime > 0 ? currentTime / gameTime : 0;
    if (currentTime <= 0) EndGame();
}

// Takes one step in the given direction. Presses during a step are dropped, not queued, and a step
// off the grid or onto a rock just plays a sound.
void CakeRaceGame::MovePanda(Cell direction) {
    if (!isGameActive || isMoving) return;
    Cell target{pandaPosition.x + direction.x, pandaPosition.y + direction.y};
    if (!OnGrid(target) || IsRock(target)) {
        PlayRandomSound(invalidMoveSounds);
        return;
    }
    isMoving = true;
    // Stays the choice for a direction other than the four single steps.
    const std::string* animation = &restingAnimationName;
    if (direction == Cell{0, 1})
        animation = &moveUpAnimationName;
    else if (direction == Cell{0, -1})
        animation = &moveDownAnimationName;
    else if (direction == Cell{-1, 0})
        animation = &moveLeftAnimationName;
    else if (direction == Cell{1, 0})
        animation = &moveRightAnimationName;
    PlayPandaAnimation(*animation, true);
    PlayRandomSound(movementSounds);
    SceneNode* panda = pandaObject.Get();
    SceneNode* cell = CellNode(target);
    Vec3 from = panda ? panda->transform().position() : Vec3{};
    // Without a cell node the panda stays where it is on screen, but the step still counts.
    Vec3 to = cell ? cell->transform().position() : from;
    StopRoutine(currentMovementRoutine_);
    // The logical position changes before the slide starts: a cake spawned meanwhile avoids the
    // target cell, and the check at the end looks at the right one.
    pandaPosition = target;
    currentMovementRoutine_ = StartRoutine(MovePandaSmoothly(from, to));
}

Routine CakeRaceGame::MovePandaSmoothly(Vec3 from, Vec3 to) {
    float elapsed = 0;
    // A moveDuration of 0 or less skips the loop, and with it the division, so the panda jumps
    // straight to the target.
    while (elapsed < moveDuration) {
        float u = elapsed / moveDuration;
        if (!moveEasingCurve.keys().empty()) u = moveEasingCurve.Evaluate(u);
        // A curve that overshoots is held within 0 to 1, so the panda does not slide past either
        // cell.
        u = Mathf::Clamp01(u);
        if (SceneNode* panda = pandaObject.Get()) panda->transform().SetPosition(from + (to - from) * u);
        elapsed += Time::deltaTime();
        co_await NextFrame();
    }
    // The loop ends before it has drawn the full distance, so the last bit is set exactly here.
    if (SceneNode* panda = pandaObject.Get()) panda->transform().SetPosition(to);
    isMoving = false;
    CheckForCake();
    currentMovementRoutine_ = {};
}

void CakeRaceGame::CheckForCake() {
    for (Cell c : cakePositions) {
        if (c == pandaPosition) {
            PlayPandaAnimation(eatingAnimationName, false);
            // The cell is passed by value, since the routine later erases that entry from the list
            // being walked.
            StartRoutine(EatCakeWithAnimation(c));
            return;
        }
    }
    PlayPandaAnimation(restingAnimationName, true);
}

// Finds the cake by the name that Instantiate gives a copy, the template's name plus "(Clone)".
// Renaming the copies in SpawnCake would leave eaten cakes on the board.
void CakeRaceGame::DestroyCakeIn(Cell c) {
    SceneNode* cell = CellNode(c);
    SceneNode* cake = cakeTemplate.Get();
    if (!cell || !cake) return;
    const std::string cloneName = cake->name() + "(Clone)";
    for (SceneNode* child : cell->children())
        if (child->name() == cloneName) {
            Destroy(child);
            // Leaves at once, so the child list is not walked further after the removal.
            return;
        }
}

// The cake vanishes from the screen at once; the list, the score and the replacement follow a
// second later.
Routine CakeRaceGame::EatCakeWithAnimation(Cell cake) {
    PlayRandomSound(cakeEatingSounds);
    DestroyCakeIn(cake);
    co_await WaitForSeconds(1);
    auto it = std::find(cakePositions.begin(), cakePositions.end(), cake);
    if (it != cakePositions.end()) cakePositions.erase(it);
    ++cakesEaten;
    if (Text* t = scoreText.Get()) t->text = std::to_string(cakesEaten);
    // Comes after the erase, so the freed cell is a candidate again unless the panda still stands
    // on it.
    SpawnCake();
    PlayPandaAnimation(restingAnimationName, true);
}

void CakeRaceGame::PlayPandaAnimation(const std::string& name, bool loop) {
    Puppet* panda = pandaAnimation.Get();
    if (!panda || !panda->animationState()) return;
    // Rest is not set directly but reached through a short transition.
    if (name == restingAnimationName) {
        PlayMovingRightThenResting(loop);
        return;
    }
    // A transition still waiting would otherwise replace this animation with the resting one when
    // its delay ran out.
    StopRoutine(restingTransitionRoutine_);
    restingTransitionRoutine_ = {};
    panda->animationState()->SetAnimation(0, name, loop);
}

void CakeRaceGame::PlayMovingRightThenResting(bool restingLoop) {
    if (!pandaAnimation) return;
    StopRoutine(restingTransitionRoutine_);
    restingTransitionRoutine_ = StartRoutine(RestingTransition(restingLoop));
}

// Plays moveDownAnimationName once, waits rightToRestDelay seconds and then sets the resting
// animation on the same track. With a delay of 0 the first animation is replaced immediately.
Routine CakeRaceGame::RestingTransition(bool restingLoop) {
    Puppet* panda = pandaAnimation.Get();
    if (!panda || !panda->animationState()) {
        restingTransitionRoutine_ = {};
        co_return;
    }
    panda->animationState()->SetAnimation(0, moveDownAnimationName, false);
    if (rightToRestDelay > 0) co_await WaitForSeconds(rightToRestDelay);
    // Looked up again because the puppet may have been destroyed during the wait.
    if (Puppet* p = pandaAnimation.Get(); p && p->animationState())
        p->animationState()->SetAnimation(0, restingAnimationName, restingLoop);
    restingTransitionRoutine_ = {};
}

// All effects share one source, so a new sound cuts off the previous one. An empty entry returns
// before the stop and leaves the current sound playing.
void CakeRaceGame::PlayRandomSound(const std::vector<std::shared_ptr<AudioClip>>& list) {
    AudioSource* source = audioSource.Get();
    if (list.empty() || !source) return;
    const auto& clip = list[size_t(Random::Range(0, int(list.size())))];
    if (!clip) return;
    source->Stop();
    source->SetClip(clip);
    source->Play();
}

void CakeRaceGame::EndGame() {
    // Blocks further moves and keeps Update from ending the game again on the next frame.
    isGameActive = false;
    if (Image* fill = timerFill.Get()) fill->fillAmount = 0;
    if (Text* t = finalScoreText.Get()) t->text = std::to_string(cakesEaten);
    if (SceneNode* panel = gameOverPanel.Get()) panel->SetActive(true);
    ShowRandomTitleImage();
    PlayConfetti();
    if (SceneNode* panda = pandaObject.Get()) panda->SetActive(false);
    StartRoutine(EatGameAction());
    Log::Info("Game Over! Cakes eaten: " + std::to_string(cakesEaten));
}

void CakeRaceGame::ShowRandomTitleImage() {
    std::vector<SceneNode*> shown;
    for (auto& h : titleImages)
        if (SceneNode* n = h.Get()) {
            // All images are hidden before one is drawn, so a title from an earlier game does not
            // stay next to the new one.
            n->SetActive(false);
            shown.push_back(n);
        }
    if (!shown.empty()) shown[size_t(Random::Range(0, int(shown.size())))]->SetActive(true);
}

void CakeRaceGame::PlayConfetti() {
    Puppet* confetti = confettiAnimation.Get();
    if (!confetti) return;
    confetti->node()->SetActive(true);
    if (confetti->animationState()) confetti->animationState()->SetAnimation(0, "Confetti", false);
}

// Leaves the result on screen for five seconds, then returns to the tiles.
Routine CakeRaceGame::EatGameAction() {
    co_await WaitForSeconds(5);
    GoBackHome();
}

void CakeRaceGame::GoBackHome() {
    // Without a hub in the scene nothing happens, and the result panel stays.
    if (MoreGamesManager* hub = MoreGamesManager::Find()) hub->GoBackSubHome();
}

void CakeRaceGame::RestartGame() {
    // Has to run before the list is cleared, as the list says which cells hold a cake. Grid and
    // rocks are kept from Start.
    for (Cell c : cakePositions) DestroyCakeIn(c);
    cakePositions.clear();
    pandaPosition = CellPosition(kPandaStartCell);
    PlacePanda();
    for (int i = 0; i < 3; ++i) SpawnCake();
    StartGame();
}

void CakeRaceGame::OnDestroy() {
    if (AdManager* ads = AdManager::Instance()) ads->HideBannerAd();
}

/*
 * Runs one visit to the puzzles, from the pick of a theme until the scene is left. onGameSelection
 * stores the index and spawns the theme after the interstitial step; OnGameEnd starts EndSequence,
 * which replays the intro, waits for Celebrate and reaches MoveOn through another interstitial
 * step. currentIndex must be set before SpawnTemplate, because the intro's length is looked up
 * from it. animationRoutine_ holds either the intro timer or the ending, and each start stops the
 * one before.
 */
#include "app/moregames/puzzle/PuzzleManager.h"

#include <algorithm>

#include "app/ads/AdFlow.h"
#include "app/ads/AdManager.h"
#include "app/shared/PlaceTemplate.h"
#include "app/shell/SceneNavigator.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"

using namespace pb;

void PuzzleManager::Start() {
    if (AdManager* ads = AdManager::Instance()) ads->ShowBannerAd();
}

void PuzzleManager::OnDestroy() {
    if (AdManager* ads = AdManager::Instance()) ads->HideBannerAd();
}

void PuzzleManager::onGameSelection(int index) {
    if (SceneNode* panel = selectionPanel.Get()) Destroy(panel);
    selectionPanel = {};
    ClearSpawnedTemplates();
    currentIndex = index;
    Handle<PuzzleManager> self(this);
    ThroughInterstitial([self, index] {
        if (PuzzleManager* m = self.Get()) m->SpawnTemplate(index);
    });
}

void PuzzleManager::ClearSpawnedTemplates() {
    for (auto& h : spawnedTemplates)
        if (SceneNode* n = h.Get()) Destroy(n);
    spawnedTemplates.clear();
}

// Gives 0 for a theme without an entry in animationLengths, so the waits that use it last zero
// seconds.
float PuzzleManager::AnimationLength() const {
    return currentIndex >= 0 && size_t(currentIndex) < animationLengths.size()
               ? animationLengths[size_t(currentIndex)]
               : 0;
}

SceneNode* PuzzleManager::SpawnTemplate(int index) {
    isEndingGame = false;
    ClearSpawnedTemplates();
    SceneNode* source =
        index >= 0 && size_t(index) < puzzleThemes.size() ? puzzleThemes[size_t(index)].Get() : nullptr;
    if (!source) {
        Log::Error(Format("No puzzle theme at index {0}", index));
        return nullptr;
    }
    SceneNode* theme = PlaceTemplate(*source, canvasTransform ? canvasTransform.Get() : node());
    if (auto* rt = dynamic_cast<RectTransform*>(&theme->transform())) {
        // A theme stretched over its parent moves 60 units down, clear of the banner.
        rt->SetOffsetMin({rt->offsetMin().x, -60});
        rt->SetOffsetMax({rt->offsetMax().x, -60});
    }
    spawnedTemplates.emplace_back(theme);
    playedPuzzles.push_back(index);
    LogSpawned(source->name());
    // The intro of the theme just made (found among its children, where the tag lives).
    currentAnimationTemplate = nullptr;
    theme->Walk([this](SceneNode* n) {
        if (!currentAnimationTemplate && n->CompareTag(IntroTag)) currentAnimationTemplate = n;
    });
    // A theme with no tagged node of its own falls back to a search for the tag outside it.
    if (!currentAnimationTemplate) currentAnimationTemplate = SceneNode::FindWithTag(IntroTag);
    // An older timer reads currentAnimationTemplate only after its wait, so if left running it
    // would hide the new theme's intro too early.
    StopRoutine(animationRoutine_);
    animationRoutine_ = StartRoutine(HideIntroLater());
    return theme;
}

Routine PuzzleManager::HideIntroLater() {
    co_await WaitForSeconds(AnimationLength());
    if (SceneNode* intro = currentAnimationTemplate.Get()) intro->SetActive(false);
}

void PuzzleManager::OnGameEnd() {
    // Further calls are ignored until SpawnTemplate clears the flag, so one finished board cannot
    // start two endings.
    if (isEndingGame) return;
    isEndingGame = true;
    if (SceneNode* intro = currentAnimationTemplate.Get()) intro->SetActive(true);
    // When the board is done before the first intro timer has run out, that timer would otherwise
    // hide the replay.
    StopRoutine(animationRoutine_);
    animationRoutine_ = StartRoutine(EndSequence());
}

Routine PuzzleManager::EndSequence() {
    co_await WaitForSeconds(AnimationLength());
    if (SceneNode* intro = currentAnimationTemplate.Get()) intro->SetActive(false);
    co_await Celebrate();
    Handle<PuzzleManager> self(this);
    ThroughInterstitial(
        [self] {
            if (PuzzleManager* m = self.Get()) m->MoveOn();
        },
        true);
}

Routine PuzzleManager::Celebrate() {
    std::vector<SceneNode*> pool;
    for (auto& h : celebrationAnimations)
        if (SceneNode* n = h.Get()) pool.push_back(n);
    if (pool.empty()) co_return;
    SceneNode* chosen = pool[size_t(Random::Range(0, int(pool.size())))];
    Handle<SceneNode> shown;
    bool wasActive = false;
    // A node that is already in a scene is switched on and later put back to its earlier active
    // state; a template is copied and the copy destroyed.
    const bool inScene = chosen->scene() != nullptr;
    if (inScene) {
        wasActive = chosen->activeSelf();
        chosen->SetActive(true);
        shown = chosen;
    } else {
        SceneNode* copy = PlaceTemplate(*chosen, canvasTransform ? canvasTransform.Get() : node());
        copy->SetActive(true);
        shown = copy;
    }
    co_await WaitForSeconds(celebrationDuration);
    if (SceneNode* n = shown.Get()) {
        if (inScene)
            n->SetActive(wasActive);
        else
            Destroy(n);
    }
}

void PuzzleManager::MoveOn() {
    // Wraps round after the last theme. With three themes and a start at 1, the order is 1, 2, 0;
    // the next would be 1 again, which is in playedPuzzles, so the scene is left.
    const int next = currentIndex + 1 >= int(puzzleThemes.size()) ? 0 : currentIndex + 1;
    currentIndex = next;
    if (std::find(playedPuzzles.begin(), playedPuzzles.end(), next) != playedPuzzles.end()) {
        SceneNavigator::NavigateBack();
        return;
    }
    SpawnTemplate(next);
}

void PuzzleManager::GoBackHome() {
    ThroughInterstitial([] { SceneNavigator::NavigateBack(); });
}

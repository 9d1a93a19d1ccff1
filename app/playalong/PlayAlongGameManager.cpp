/*
 * Passes one index from the song list to the header and the stage. Awake configures the list and
 * listens for its start; that event, or Start when there is no list, leads through ChangeThemeSafe
 * to ChangeTheme, which turns the header, empties the stage and spawns the new content when the
 * interstitial flow calls back. The header's state is _themeIndexToSlot, the slot each button has
 * reached: a turn updates it only after a whole step, so it can be stopped part-way and the
 * buttons snapped back.
 */
#include "app/playalong/PlayAlongGameManager.h"

#include <algorithm>
#include <cstdlib>

#include "app/ads/AdManager.h"
#include "app/ads/InterstitialAdManager.h"
#include "app/haptics/HapticButtonOnClick.h"
#include "app/homepage/InfiniteScroll.h"
#include "app/shared/SidebarManager.h"
#include "app/shell/SceneNavigator.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiTemplate.h"

using namespace pb;

PlayAlongGameManager::PlayAlongGameManager(const PlayAlongGameManager& o)
    : Component(o),
      musicList(o.musicList),
      themesTemplate(o.themesTemplate),
      headerButtons(o.headerButtons),
      canvasTransform(o.canvasTransform),
      shortestPathOnClick(o.shortestPathOnClick),
      centerHeaderIndex(o.centerHeaderIndex),
      headerShiftDuration(o.headerShiftDuration),
      enableButtonHaptics(o.enableButtonHaptics) {}

// ---- start ----

// Everything the list must know before it starts (all components wake before any starts).
void PlayAlongGameManager::Awake() {
    if (!musicList) musicList = SceneNode::FindObjectOfType<SidebarManager>();
    SidebarManager* list = musicList.Get();
    if (!list) return;
    list->startIndex = StartupThemeIndex;
    list->fallbackIndex = FallbackIndex();
    list->slotAtViewportCentre = true;
    list->shortestPathOnClick = shortestPathOnClick;
    Handle<PlayAlongGameManager> self(this);
    // The theme follows the index the list reports, not StartupThemeIndex itself; a negative index
    // opens nothing. The handle makes the listener do nothing once this component is gone.
    list->started.AddListener([self](int index) {
        if (PlayAlongGameManager* s = self.Get(); s && index >= 0) s->ChangeThemeSafe(index);
    });
    // The list makes itself endless; a wrap-around of another kind would fight it.
    ScrollView* scroll =
        list->scrollRect ? list->scrollRect.Get() : list->GetComponentInParent<ScrollView>(true);
    if (auto* wrap = scroll ? scroll->GetComponent<InfiniteScroll>() : nullptr) wrap->SetEnabled(false);
}

void PlayAlongGameManager::Start() {
    if (AdManager* ads = AdManager::Instance()) {
        ads->currentScene = SectionName;
        ads->ShowBannerAd();
    }
    if (enableButtonHaptics) AddButtonHaptics(canvasTransform ? canvasTransform.Get() : node());
    if (!musicList) ChangeThemeSafe(FallbackIndex());  // no list: the themes still work
}

void PlayAlongGameManager::AddButtonHaptics(SceneNode* root) {
    if (!root) return;
    for (Button* button : root->GetComponentsInChildren<Button>(true))
        if (!button->GetComponent<HapticButtonOnClick>()) button->node()->AddComponent<HapticButtonOnClick>();
}

// The song and theme a scene without an endless list starts on.
int PlayAlongGameManager::FallbackIndex() const {
    const int themes = static_cast<int>(themesTemplate.size());
    const int sources = musicList ? static_cast<int>(musicList->sidebarButtons.size()) : 0;
    const int buttons = static_cast<int>(headerButtons.size());
    // The last index that themes, songs and buttons share, later capped at StartupThemeIndex: 9
    // themes, 9 songs and 2 buttons give min(3, 1) = 1. If one of them is empty, m is -1 and the
    // longer of themes and songs decides: 9 themes without a list give min(3, 8) = 3.
    int m = std::min({themes, sources, buttons}) - 1;
    if (m < 0) m = std::max(themes - 1, sources - 1);
    return std::min(StartupThemeIndex, std::max(0, m));
}

// ---- songs ----

void PlayAlongGameManager::ChangeMusic(int index) {
    if (SidebarManager* list = musicList.Get()) list->ChangeMusic(index);
}

void PlayAlongGameManager::PlayMusicImmediate(int index) {
    if (SidebarManager* list = musicList.Get()) list->PlayMusicImmediate(index);
}

// ---- themes ----

void PlayAlongGameManager::ChangeThemeSafe(int index) {
    if (headerButtons.empty() || themesTemplate.empty()) return;
    // The shorter list sets the limit, so the index fits both: 9 buttons and 7 themes turn index 8
    // into 6.
    const int last = static_cast<int>(std::min(headerButtons.size(), themesTemplate.size())) - 1;
    ChangeTheme(Mathf::Clamp(index, 0, last));
}

void PlayAlongGameManager::ChangeTheme(int index) {
    if (headerButtons.empty() || themesTemplate.empty()) return;
    const int last = static_cast<int>(std::min(headerButtons.size(), themesTemplate.size())) - 1;
    index = Mathf::Clamp(index, 0, last);
    ShiftHeaderButtonsToCenter(index);
    // The old content goes before the interstitial flow, so the stage stays empty until
    // SpawnTemplate runs.
    ClearSpawnedTemplates();
    InterstitialAdManager* pacing = InterstitialAdManager::Instance();
    if (!pacing) {
        SpawnTemplate(index);
        return;
    }
    // The callback holds a handle instead of `this`, so it does nothing if it runs after the
    // component has gone.
    Handle<PlayAlongGameManager> self(this);
    pacing->ShowTemplateThenAd(
        [self, index] {
            if (PlayAlongGameManager* s = self.Get()) s->SpawnTemplate(index);
        },
        false, false);
}

SceneNode* PlayAlongGameManager::SpawnTemplate(int randomIndex) {
    SceneNode* parent = canvasTransform.Get();
    if (themesTemplate.empty() || !parent) return nullptr;
    // Needed although ChangeTheme has cleared already: if two theme changes are both waiting for
    // their callbacks, the first one's content would otherwise stay under the second's.
    ClearSpawnedTemplates();
    const int index = Mathf::Clamp(randomIndex, 0, static_cast<int>(themesTemplate.size()) - 1);
    SceneNode* templ = themesTemplate[index].Get();
    if (!templ) return nullptr;
    SceneNode* content = UiTemplate::InstantiateAtOrigin(*templ, parent);
    spawnedTemplates.emplace_back(content);
    if (enableButtonHaptics) AddButtonHaptics(content);
    return content;
}

void PlayAlongGameManager::ClearSpawnedTemplates() {
    for (auto& spawned : spawnedTemplates)
        if (SceneNode* n = spawned.Get()) Destroy(n);
    spawnedTemplates.clear();
}

void PlayAlongGameManager::GoBackHome() {
    auto back = [] { SceneNavigator::NavigateBack(); };
    if (InterstitialAdManager* pacing = InterstitialAdManager::Instance())
        pacing->ShowTemplateThenAd(back, false, false);
    else
        back();
}

void PlayAlongGameManager::OnDestroy() {
    StopHeaderShiftAnimationAndSnap();
    if (AdManager* ads = AdManager::Instance()) ads->HideBannerAd();
}

// ---- the header carousel ----

int PlayAlongGameManager::PositiveMod(int value, int count) {
    // The C++ remainder takes the sign of the dividend, so -1 % 9 is -1; adding count gives slot
    // 8.
    if (count <= 0) return 0;
    int r = value % count;
    return r < 0 ? r + count : r;
}

// Turns a shift into the equivalent one with the fewest steps: with 7 buttons, 4 becomes -3. With
// an even count the halfway shift goes forward, so with 8 both 4 and -4 give 4.
int PlayAlongGameManager::NormalizeCircularShift(int shift, int count) {
    if (count <= 0) return 0;
    int r = PositiveMod(shift, count);
    return r > count / 2 ? r - count : r;
}

// Takes the buttons' present layout as the slots, so the first call must come before anything has
// moved them. The flag is set only after every rect was found, so a failed attempt starts afresh
// next time. The arrays are sized once; headerButtons must keep its length afterwards.
bool PlayAlongGameManager::TryInitializeHeaderCarousel() {
    if (_headerCarouselInitialized) return true;
    if (headerButtons.empty()) return false;
    const size_t n = headerButtons.size();
    _headerButtonRects.assign(n, nullptr);
    _headerSlotPositions.assign(n, {});
    _headerSlotScales.assign(n, {});
    _themeIndexToSlot.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        Button* button = headerButtons[i].Get();
        auto* rect = button ? dynamic_cast<RectTransform*>(&button->transform()) : nullptr;
        if (!rect) return false;
        _headerButtonRects[i] = rect;
        _headerSlotPositions[i] = rect->anchoredPosition();
        _headerSlotScales[i] = rect->localScale();
        _themeIndexToSlot[i] = static_cast<int>(i);
    }
    _headerCarouselInitialized = true;
    return true;
}

void PlayAlongGameManager::ShiftHeaderButtonsToCenter(int themeIndex) {
    if (themeIndex < 0 || !TryInitializeHeaderCarousel()) return;
    const int count = static_cast<int>(headerButtons.size());
    if (themeIndex >= count) return;
    const int centre = Mathf::Clamp(centerHeaderIndex, 0, count - 1);
    // The map holds the last completed step even during a turn, so this shift still fits after the
    // snap below. With 7 buttons, centre 4 and the theme in slot 0 it is 4, which the shortest
    // path makes -3.
    int shift = centre - _themeIndexToSlot[themeIndex];
    if (shortestPathOnClick) shift = NormalizeCircularShift(shift, count);
    if (shift == 0) {
        SnapHeaderButtonsToAssignedSlots();
        return;
    }
    // The old turn must end before a new one starts, or both would move the same buttons and write
    // the same map.
    StopHeaderShiftAnimationAndSnap();
    _headerMoveRoutine = StartRoutine(AnimateHeaderButtonsStepwise(shift));
}

Routine PlayAlongGameManager::AnimateHeaderButtonsStepwise(int shift) {
    const int steps = std::abs(shift);
    if (_headerButtonRects.empty() || steps == 0) {
        _headerMoveRoutine = {};
        co_return;
    }
    const int direction = shift > 0 ? 1 : -1;
    // headerShiftDuration covers the whole turn: at 1 second, four steps take 0.25 each. A
    // negative value counts as 0 and makes the steps jump.
    const float stepDuration = std::max(0.0f, headerShiftDuration) / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        Routine step = AnimateSingleHeaderShiftStep(direction, stepDuration);
        co_await step;
    }
    _headerMoveRoutine = {};
}

// `button` is not checked and must be a valid index into _headerButtonRects; a slot outside the
// measured range leaves the button where it is.
void PlayAlongGameManager::PlaceAtSlot(int button, int slot) {
    RectTransform* rect = _headerButtonRects[button].Get();
    if (!rect || slot < 0 || slot >= static_cast<int>(_headerSlotPositions.size()) ||
        slot >= static_cast<int>(_headerSlotScales.size()))
        return;
    rect->SetAnchoredPosition(_headerSlotPositions[slot]);
    rect->SetLocalScale(_headerSlotScales[slot]);
}

Routine PlayAlongGameManager::AnimateSingleHeaderShiftStep(int direction, float stepDuration) {
    const int count = static_cast<int>(_headerButtonRects.size());
    if (count == 0) co_return;
    std::vector<int> to(count);
    std::vector<Vec2> fromPos(count), toPos(count);
    std::vector<Vec3> fromScale(count), toScale(count);
    std::vector<bool> visible(count, false);
    // The slot whose button crosses the end of the row: with 9 buttons going forward, slot 8 leads
    // to slot 0. Left visible, that button would slide back across the whole row.
    const int wrapFrom = direction > 0 ? count - 1 : 0;
    for (int i = 0; i < count; ++i) {
        const int from = _themeIndexToSlot[i];
        to[i] = PositiveMod(from + direction, count);
        RectTransform* rect = _headerButtonRects[i].Get();
        if (!rect) continue;
        if (from == wrapFrom) {
            rect->node()->SetActive(false);  // the button coming round is hidden on the way
            continue;
        }
        visible[i] = true;
        fromPos[i] = rect->anchoredPosition();
        fromScale[i] = rect->localScale();
        toPos[i] = _headerSlotPositions[to[i]];
        toScale[i] = _headerSlotScales[to[i]];
    }
    if (stepDuration > 0) {
        for (float elapsed = 0; elapsed < stepDuration;) {
            elapsed += Time::deltaTime();
            float u = Mathf::Clamp01(elapsed / stepDuration);
            // Smoothstep, slow at both ends: u = 0.25 gives 0.0625 * 2.5, about 0.16, and u = 0.5
            // gives 0.5.
            float s = u * u * (3 - 2 * u);
            for (int i = 0; i < count; ++i) {
                RectTransform* rect = _headerButtonRects[i].Get();
                if (!visible[i] || !rect) continue;
                rect->SetAnchoredPosition(fromPos[i] + (toPos[i] - fromPos[i]) * s);
                rect->SetLocalScale(fromScale[i] + (toScale[i] - fromScale[i]) * s);
            }
            co_await NextFrame();
        }
    }
    // Puts the buttons exactly on their slots, including the hidden one, which the loop skipped;
    // with a zero duration this is the whole move.
    for (int i = 0; i < count; ++i) PlaceAtSlot(i, to[i]);
    _themeIndexToSlot = to;
    RestoreHeaderButtonVisibility();
}

void PlayAlongGameManager::SnapHeaderButtonsToAssignedSlots() {
    if (!TryInitializeHeaderCarousel()) return;
    for (int i = 0; i < static_cast<int>(_headerButtonRects.size()); ++i)
        PlaceAtSlot(i, _themeIndexToSlot[i]);
}

void PlayAlongGameManager::StopHeaderShiftAnimationAndSnap() {
    StopRoutine(_headerMoveRoutine);  // and the step it is in
    _headerMoveRoutine = {};
    // A stopped step never reaches its own restore, so the button it hid is shown again here.
    RestoreHeaderButtonVisibility();
    SnapHeaderButtonsToAssignedSlots();
}

void PlayAlongGameManager::RestoreHeaderButtonVisibility() {
    for (auto& button : headerButtons)
        if (Button* b = button.Get(); b && !b->node()->activeSelf()) b->node()->SetActive(true);
}

// Changes the map without moving anything; the buttons follow at the next snap or step. Each slot
// should occur once, or two buttons land on the same place. Before the carousel is initialised
// this does nothing.
void PlayAlongGameManager::ApplyThemeToSlotMap(const std::vector<int>& updatedThemeToSlot) {
    if (updatedThemeToSlot.empty() || _themeIndexToSlot.empty()) return;
    const size_t n = std::min(updatedThemeToSlot.size(), _themeIndexToSlot.size());
    std::copy_n(updatedThemeToSlot.begin(), n, _themeIndexToSlot.begin());
}

// The endless side list of music items. Items scroll past and come round again: at start the
// whole list is copied into bands above ("_TopBand") and below ("_BottomBand") the source items,
// and whenever the content drifts more than half a list length from home it is moved back by
// whole list lengths. The list always comes to rest with one item in the slot marked by the node
// named "SELECTEDBG"; that item's music plays (all others stop) and its animation restarts.
// Tapping an item scrolls to it one step at a time along the shorter way around.
//
// The items are laid out by a vertical list layout or by a grid; a grid row is one step, and one
// list length is as many rows as the source items fill. Section controllers that own a list set
// the options below (which item starts, where the slot is without a marker) and hear `started`.
//
// Content y is the content's anchored y; a larger value moves the list up, bringing the next
// item into the slot. All motion uses unscaled time.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"
#include "engine/ui/RectTransform.h"

namespace pb {
class AudioSource;
class GridLayoutGroup;
class LayoutGroup;
class ScrollView;
class VerticalLayoutGroup;
struct PointerEventData;
}  // namespace pb

class SidebarManager : public pb::Component {
    PB_COMPONENT(SidebarManager)
  public:
    SidebarManager() = default;
    // Copies keep the settings; the bands and run-time state are built again.
    SidebarManager(const SidebarManager& o);

    std::vector<pb::Handle<pb::SceneNode>> sidebarButtons;  // list order = music index
    std::vector<pb::Handle<pb::AudioSource>> audioSource;   // rebuilt at start
    pb::Handle<pb::ScrollView> scrollRect;
    pb::Handle<pb::RectTransform> contentPanel;
    pb::Handle<pb::LayoutGroup> layoutGroup;  // a vertical list layout or a grid
    int cloneBandsPerSide = 2;                // at least 2 are built
    bool autoExpandBandsToFillViewport = false;
    int maxAutoBandsPerSide = 3;  // 0 or less: no cap
    int selectedSlotIndex = 2;    // only without a slot marker
    bool shortestPathOnClick = true;
    pb::Handle<pb::RectTransform> selectedBgMarker;
    float snapVelocityThreshold = 80;
    float snapSmoothTime = 0.08f;
    float snapCompleteDistance = 0.1f;
    float autoStepDuration = 0.16f;
    bool applyScrollRectTuning = true;
    float decelerationRate = 0.12f;
    float scrollSensitivity = 0.6f;
    float maxInertiaVelocity = 1200;  // 0 or less: no cap

    // The item centred at start (clamped to the list); -1 picks one at random.
    int startIndex = -1;
    // The item a list that cannot scroll endlessly plays; -1 picks one of the first three.
    int fallbackIndex = -1;
    // Without a slot marker the slot is the viewport's middle (else the `selectedSlotIndex`-th
    // item from the top at start).
    bool slotAtViewportCentre = false;
    // Raised once, with the item whose music started (-1 when there was none to start).
    pb::Event<int> started;

    // Rows that `n` items fill: n for a vertical list; for a grid by its constraint, or by the
    // columns its width holds.
    int Rows(int n) const;

    // Scrolls item `index` into the slot (before initialisation it only starts its music).
    // Without music it does nothing; `index` is clamped to the list.
    void ChangeMusic(int index);
    // Starts item `index`'s music at once, restarting it when it already plays.
    void PlayMusicImmediate(int index) { PlayMusic(index, true); }

    void OnBeginScrollDrag(pb::PointerEventData& e);
    void OnEndScrollDrag(pb::PointerEventData& e);

    // What a test or a screen reader wants to know.
    bool isInitialized() const { return _isInitialized; }
    bool isAutoScrolling() const { return _isAutoScrolling; }
    bool isSnapping() const { return _snapRoutine.running(); }
    bool isResting() const;
    int currentMusicIndex() const { return _currentMusicIndex; }
    int sourceCount() const { return _sourceCount; }
    float itemStep() const { return _itemStep; }
    float cycleHeight() const { return _cycleHeight; }
    float homeY() const { return _centerAnchoredY; }
    float contentY() const;
    // The music index of the item in the slot, or -1.
    int MusicIndexInSlot() const;
    pb::SceneNode* ItemInSlot() const;
    pb::SceneNode* lastSelectedVisual() const { return _lastSelectedVisual.Get(); }

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    pb::Routine SecondStartPhase();
    bool TryCalculateItemStepFromSource();
    void BuildReplicaBands(int bands);
    void SizeContent();
    void RecenterWithinBands();
    void RefreshSelectedSlotLine();
    void StartFallback(int index);
    float ViewportY(pb::SceneNode* item) const;
    void SetContentY(float y);
    void CenterImmediately(int index);
    int StepsTo(int index, int current) const;
    void StartSnap();
    pb::Routine SnapToNearestRoutine();
    pb::Routine AutoScrollBySteps(int steps);
    pb::Routine AnimateContentY(float target, float duration);
    void ApplySelection();
    void RefreshSlotAnimation(bool force);
    void PlayMusic(int index, bool restartAudioIfSame);
    void StopRoutines();
    int MusicIndexOf(const pb::SceneNode* item) const;
    void MapItem(const pb::SceneNode* item, int index);

    std::vector<std::pair<pb::Handle<pb::SceneNode>, int>> _itemToMusicIndex;
    std::vector<pb::Handle<pb::SceneNode>> _sourceItems;
    int _sourceCount = 0;
    float _itemStep = 0;
    float _itemHeight = 0;
    float _cycleHeight = 0;
    float _centerAnchoredY = 0;
    float _snapVelocity = 0;
    float _snapTarget = 0;  // moved with the content when it wraps
    float _selectedSlotViewportY = 0;
    int _currentMusicIndex = -1;
    bool _isInitialized = false;
    bool _isDragging = false;
    bool _snapRequested = false;
    bool _isAutoScrolling = false;
    pb::RoutineHandle _snapRoutine;
    pb::RoutineHandle _autoScrollRoutine;
    pb::Handle<pb::RectTransform> _viewport;
    pb::Handle<pb::GridLayoutGroup> _gridLayoutGroup;          // layoutGroup seen as a grid,
    pb::Handle<pb::VerticalLayoutGroup> _verticalLayoutGroup;  // or as a vertical list
    pb::Handle<pb::SceneNode> _lastSelectedVisual;
};

#include "app/shared/SidebarManager.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/PointerEventRelay.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace pb;

namespace {
constexpr float kDirectionalSnapSpeed = 25;  // above this the snap goes on in the direction of travel
constexpr float kMovingSpeed = 0.01f;
}  // namespace

SidebarManager::SidebarManager(const SidebarManager& o)
    : Component(o),
      sidebarButtons(o.sidebarButtons),
      scrollRect(o.scrollRect),
      contentPanel(o.contentPanel),
      layoutGroup(o.layoutGroup),
      cloneBandsPerSide(o.cloneBandsPerSide),
      autoExpandBandsToFillViewport(o.autoExpandBandsToFillViewport),
      maxAutoBandsPerSide(o.maxAutoBandsPerSide),
      selectedSlotIndex(o.selectedSlotIndex),
      shortestPathOnClick(o.shortestPathOnClick),
      selectedBgMarker(o.selectedBgMarker),
      snapVelocityThreshold(o.snapVelocityThreshold),
      snapSmoothTime(o.snapSmoothTime),
      snapCompleteDistance(o.snapCompleteDistance),
      autoStepDuration(o.autoStepDuration),
      applyScrollRectTuning(o.applyScrollRectTuning),
      decelerationRate(o.decelerationRate),
      scrollSensitivity(o.scrollSensitivity),
      maxInertiaVelocity(o.maxInertiaVelocity),
      startIndex(o.startIndex),
      fallbackIndex(o.fallbackIndex),
      slotAtViewportCentre(o.slotAtViewportCentre),
      started(o.started) {}

// ---- start-up ----

void SidebarManager::Start() {
    if (!contentPanel) contentPanel = dynamic_cast<RectTransform*>(&transform());
    if (!layoutGroup) layoutGroup = GetComponent<LayoutGroup>();
    if (!scrollRect) scrollRect = GetComponentInParent<ScrollView>();
    _gridLayoutGroup = dynamic_cast<GridLayoutGroup*>(layoutGroup.Get());
    _verticalLayoutGroup = dynamic_cast<VerticalLayoutGroup*>(layoutGroup.Get());
    if (ScrollView* sv = scrollRect.Get()) _viewport = sv->viewport ? sv->viewport.Get() : &sv->viewRect();
    for (const char* name : {"SELECTEDBG", "SelectedBG"}) {
        if (selectedBgMarker) break;
        if (SceneNode* marker = SceneNode::Find(name))
            selectedBgMarker = dynamic_cast<RectTransform*>(&marker->transform());
    }

    audioSource.clear();
    _itemToMusicIndex.clear();
    for (int i = 0; i < static_cast<int>(sidebarButtons.size()); ++i) {
        SceneNode* item = sidebarButtons[i].Get();
        audioSource.emplace_back(item ? item->GetComponent<AudioSource>() : nullptr);
        if (!item) continue;
        if (auto* animator = item->GetComponent<Animator>()) animator->SetEnabled(false);
        MapItem(item, i);
    }

    ScrollView* sv = scrollRect.Get();
    if (sv) {
        auto* relay = sv->GetComponent<PointerEventRelay>();
        if (!relay) relay = sv->node()->AddComponent<PointerEventRelay>();
        Handle<SidebarManager> self(this);
        relay->Add(PointerEventType::BeginDrag).AddListener([self](PointerEventData& e) {
            if (SidebarManager* s = self.Get()) s->OnBeginScrollDrag(e);
        });
        relay->Add(PointerEventType::EndDrag).AddListener([self](PointerEventData& e) {
            if (SidebarManager* s = self.Get()) s->OnEndScrollDrag(e);
        });
    }

    RectTransform* content = contentPanel.Get();
    if (sv && content && layoutGroup && content->node()->childCount() > 1) {
        sv->horizontal = false;
        sv->vertical = true;
        sv->movementType = ScrollView::MovementType::Unrestricted;
        if (applyScrollRectTuning) {
            sv->inertia = true;
            sv->decelerationRate = decelerationRate;
            sv->scrollSensitivity = scrollSensitivity;
        }
        if (VerticalLayoutGroup* list = _verticalLayoutGroup.Get()) {
            list->childForceExpandWidth = false;
            list->childForceExpandHeight = false;
        }
        StartRoutine(SecondStartPhase());
        return;
    }
    // A plain list: one of the first three items plays.
    int count = static_cast<int>(sidebarButtons.size());
    StartFallback(count > 0 ? std::min(Random::Range(0, 3), count - 1) : -1);
}

void SidebarManager::StartFallback(int index) {
    if (fallbackIndex >= 0) index = fallbackIndex;
    if (index >= 0) PlayMusic(index, true);
    started.Invoke(index);
}

Routine SidebarManager::SecondStartPhase() {
    co_await NextFrame();
    Canvas::ForceUpdateCanvases();
    RectTransform* content = contentPanel.Get();
    if (!content) co_return;
    _sourceItems.clear();
    for (SceneNode* child : content->node()->children()) _sourceItems.emplace_back(child);
    _sourceCount = static_cast<int>(_sourceItems.size());

    if (_sourceCount < 2 || !TryCalculateItemStepFromSource()) {
        int count = static_cast<int>(sidebarButtons.size());
        StartFallback(count > 0 ? Random::Range(0, count) : -1);
        co_return;
    }
    _cycleHeight = _itemStep * std::max(1, Rows(_sourceCount));
    _centerAnchoredY = content->anchoredPosition().y;

    int bands = std::max(2, cloneBandsPerSide);
    if (autoExpandBandsToFillViewport && _viewport) {
        int n = static_cast<int>(std::ceil(_viewport->rect().height / _cycleHeight)) + 1;
        if (maxAutoBandsPerSide > 0) n = std::min(n, maxAutoBandsPerSide);
        bands = std::max(bands, n);
    }
    BuildReplicaBands(bands);
    SizeContent();

    if (LayoutGroup* layout = layoutGroup.Get()) {
        LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
        layout->SetEnabled(false);  // moving the content must never reflow the items
    }

    _isInitialized = true;
    selectedSlotIndex = Mathf::Clamp(selectedSlotIndex, 0, std::max(0, content->node()->childCount() - 1));
    _snapRequested = false;
    RecenterWithinBands();
    RefreshSelectedSlotLine();
    const int first =
        startIndex >= 0 ? std::min(startIndex, _sourceCount - 1) : Random::Range(0, _sourceCount);
    CenterImmediately(first);
    started.Invoke(first);
}

int SidebarManager::Rows(int n) const {
    GridLayoutGroup* grid = _gridLayoutGroup.Get();
    if (!grid) return n;
    if (n <= 0) return 0;
    using Constraint = GridLayoutGroup::Constraint;
    if (grid->constraint == Constraint::FixedRowCount) return std::max(1, grid->constraintCount);
    int columns = std::max(1, grid->constraintCount);
    if (grid->constraint == Constraint::Flexible) {
        RectTransform* content = contentPanel.Get();
        float usable = (content ? content->rect().width : 0) - grid->padding.left - grid->padding.right;
        float cell = grid->cellSize.x + grid->spacing.x;
        columns = usable <= 0 || cell <= 0
                      ? 1
                      : std::max(1, static_cast<int>(std::floor((usable + grid->spacing.x) / cell)));
    }
    return (n + columns - 1) / columns;
}

bool SidebarManager::TryCalculateItemStepFromSource() {
    if (GridLayoutGroup* grid = _gridLayoutGroup.Get()) {
        _itemHeight = grid->cellSize.y;
        _itemStep = grid->cellSize.y + grid->spacing.y;
        return _itemStep > 0.001f;
    }
    float spacing = _verticalLayoutGroup ? _verticalLayoutGroup->spacing : 0;
    auto* first = dynamic_cast<RectTransform*>(&_sourceItems[0]->transform());
    auto* second = dynamic_cast<RectTransform*>(&_sourceItems[1]->transform());
    if (!first || !second) return false;
    _itemStep = std::fabs(first->anchoredPosition().y - second->anchoredPosition().y);
    if (_itemStep <= 0.001f) {
        float height = LayoutUtility::GetPreferredHeight(*first);
        if (height <= 0) height = first->rect().height;
        _itemStep = spacing + height;
        _itemHeight = height;
    } else {
        _itemHeight = std::max(_itemStep - spacing, 1.0f);
    }
    return _itemStep > 0.001f;
}

void SidebarManager::BuildReplicaBands(int bands) {
    RectTransform* content = contentPanel.Get();
    SceneNode* parent = content->node();
    for (int k = 1; k <= bands; ++k) {
        for (int i = _sourceCount - 1; i >= 0; --i) {
            SceneNode* source = _sourceItems[i].Get();
            if (!source) continue;
            SceneNode* copy = Instantiate(*source, parent);
            copy->SetName(source->name() + "_TopBand" + std::to_string(k));
            copy->SetAsFirstSibling();
            MapItem(copy, MusicIndexOf(source));
        }
    }
    for (int k = 1; k <= bands; ++k) {
        for (int i = 0; i < _sourceCount; ++i) {
            SceneNode* source = _sourceItems[i].Get();
            if (!source) continue;
            SceneNode* copy = Instantiate(*source, parent);
            copy->SetName(source->name() + "_BottomBand" + std::to_string(k));
            copy->SetAsLastSibling();
            MapItem(copy, MusicIndexOf(source));
        }
    }
    Canvas::ForceUpdateCanvases();
    Vec2 p = content->anchoredPosition();
    content->SetAnchoredPosition({p.x, p.y + _cycleHeight * bands});
    _centerAnchoredY = content->anchoredPosition().y;
}

void SidebarManager::SizeContent() {
    LayoutGroup* layout = layoutGroup.Get();
    RectTransform* content = contentPanel.Get();
    int children = content ? content->node()->childCount() : 0;
    if (!layout || _itemHeight <= 0 || children == 0) return;
    const float padding = layout->padding.top + layout->padding.bottom;
    float height;
    if (GridLayoutGroup* grid = _gridLayoutGroup.Get()) {
        int rows = std::max(1, Rows(children));
        height = _itemHeight * rows + padding + grid->spacing.y * std::max(0, rows - 1);
    } else if (VerticalLayoutGroup* list = _verticalLayoutGroup.Get()) {
        height = _itemHeight * children + padding + list->spacing * (children - 1);
    } else {
        return;
    }
    content->SetSizeWithCurrentAnchors(RectAxis::Vertical, height);
    Canvas::ForceUpdateCanvases();
}

// ---- per frame ----

void SidebarManager::Update() {
    if (!_isInitialized) return;
    ScrollView* sv = scrollRect.Get();
    if (sv && maxInertiaVelocity > 0) {
        Vec2 v = sv->velocity();
        float capped = Mathf::Clamp(v.y, -maxInertiaVelocity, maxInertiaVelocity);
        if (capped != v.y) sv->SetVelocity({v.x, capped});
    }
    RecenterWithinBands();
    if (selectedBgMarker || slotAtViewportCentre) RefreshSelectedSlotLine();
    RefreshSlotAnimation(false);
    if (_isAutoScrolling || _isDragging || !sv) return;
    float speed = std::fabs(sv->velocity().y);
    if (!_snapRequested) {
        if (speed > kMovingSpeed)
            _snapRequested = true;
        else
            return;
    }
    if (speed <= snapVelocityThreshold) StartSnap();
}

void SidebarManager::RecenterWithinBands() {
    RectTransform* content = contentPanel.Get();
    if (_cycleHeight <= 0 || !content) return;
    const float y = content->anchoredPosition().y;
    const float half = _cycleHeight / 2;
    float d = y - _centerAnchoredY;
    const float before = d;
    while (d > half) d -= _cycleHeight;
    while (d <= -half) d += _cycleHeight;
    if (d == before) return;
    SetContentY(_centerAnchoredY + d);
    // A snap under way goes on towards the same item in the band the content moved to.
    _snapTarget += d - before;
}

float SidebarManager::contentY() const {
    RectTransform* content = contentPanel.Get();
    return content ? content->anchoredPosition().y : 0;
}

void SidebarManager::SetContentY(float y) {
    RectTransform* content = contentPanel.Get();
    if (!content) return;
    content->SetAnchoredPosition({content->anchoredPosition().x, y});
}

float SidebarManager::ViewportY(SceneNode* item) const {
    auto* rt = dynamic_cast<RectTransform*>(&item->transform());
    RectTransform* viewport = _viewport.Get();
    if (!rt || !viewport) return 0;
    Vec2 c = rt->rect().center();
    Vec3 world = rt->TransformPoint({c.x, c.y, 0});
    return viewport->InverseTransformPoint(world).y;
}

void SidebarManager::RefreshSelectedSlotLine() {
    if (RectTransform* marker = selectedBgMarker.Get()) {
        _selectedSlotViewportY = ViewportY(marker->node());
        return;
    }
    if (slotAtViewportCentre) {
        _selectedSlotViewportY = _viewport ? ViewportY(_viewport->node()) : 0;
        return;
    }
    RectTransform* content = contentPanel.Get();
    if (!_viewport || !content || content->node()->childCount() == 0) {
        _selectedSlotViewportY = 0;
        return;
    }
    std::vector<float> heights;
    for (SceneNode* child : content->node()->children()) heights.push_back(ViewportY(child));
    std::sort(heights.begin(), heights.end(), std::greater<float>());
    _selectedSlotViewportY =
        heights[Mathf::Clamp(selectedSlotIndex, 0, static_cast<int>(heights.size()) - 1)];
}

SceneNode* SidebarManager::ItemInSlot() const {
    RectTransform* content = contentPanel.Get();
    if (!content) return nullptr;
    SceneNode* best = nullptr;
    float bestDistance = 0;
    for (SceneNode* child : content->node()->children()) {
        float d = std::fabs(ViewportY(child) - _selectedSlotViewportY);
        if (!best || d < bestDistance) {
            best = child;
            bestDistance = d;
        }
    }
    return best;
}

int SidebarManager::MusicIndexInSlot() const {
    return MusicIndexOf(ItemInSlot());
}

int SidebarManager::MusicIndexOf(const SceneNode* item) const {
    if (!item) return -1;
    for (auto& [node, index] : _itemToMusicIndex)
        if (node.Get() == item) return index;
    for (int i = 0; i < static_cast<int>(sidebarButtons.size()); ++i)
        if (sidebarButtons[i].Get() == item) return i;
    return -1;
}

void SidebarManager::MapItem(const SceneNode* item, int index) {
    for (auto& [node, i] : _itemToMusicIndex)
        if (node.Get() == item) return;  // listed twice: the first index stays
    _itemToMusicIndex.emplace_back(item, index);
}

bool SidebarManager::isResting() const {
    ScrollView* sv = scrollRect.Get();
    return _isInitialized && !_isDragging && !_isAutoScrolling && !_snapRoutine.running() &&
           !_snapRequested && (!sv || std::fabs(sv->velocity().y) <= kMovingSpeed);
}

// ---- snapping and stepping ----

void SidebarManager::StartSnap() {
    if (_snapRoutine.running()) return;
    _snapRoutine = StartRoutine(SnapToNearestRoutine());
}

Routine SidebarManager::SnapToNearestRoutine() {
    RecenterWithinBands();
    ScrollView* sv = scrollRect.Get();
    float speed = sv ? sv->velocity().y : 0;
    float a = (contentY() - _centerAnchoredY) / _itemStep;
    float step;
    if (std::fabs(speed) > kDirectionalSnapSpeed)
        step = speed > 0 ? std::ceil(a) : std::floor(a);
    else
        step = Mathf::RoundToEven(a);
    _snapTarget = _centerAnchoredY + step * _itemStep;

    while (true) {
        SetContentY(Mathf::SmoothDamp(contentY(), _snapTarget, _snapVelocity, snapSmoothTime, Mathf::Infinity,
                                      Time::unscaledDeltaTime()));
        if (std::fabs(contentY() - _snapTarget) <= snapCompleteDistance) break;
        co_await NextFrame();
    }
    SetContentY(_snapTarget);
    if (ScrollView* s = scrollRect.Get()) s->StopMovement();
    _snapVelocity = 0;
    RecenterWithinBands();
    _snapRequested = false;
    _snapRoutine = {};
    ApplySelection();
}

int SidebarManager::StepsTo(int index, int current) const {
    int steps = index - current;
    if (shortestPathOnClick && _sourceCount > 1) {
        int half = _sourceCount / 2;
        if (steps > half)
            steps -= _sourceCount;
        else if (steps < -half)
            steps += _sourceCount;
    }
    return steps;
}

void SidebarManager::ChangeMusic(int index) {
    if (audioSource.empty()) return;
    index = Mathf::Clamp(index, 0, static_cast<int>(audioSource.size()) - 1);
    if (!_isInitialized) {
        PlayMusic(index, true);
        return;
    }
    int current = MusicIndexInSlot();
    if (current < 0) {
        PlayMusic(index, true);
        return;
    }
    int steps = StepsTo(index, current);
    if (steps == 0) {
        if (_isAutoScrolling) {
            StopRoutines();
            _isAutoScrolling = false;
        }
        _snapRequested = true;
        StartSnap();
        return;
    }
    StopRoutines();
    _autoScrollRoutine = StartRoutine(AutoScrollBySteps(steps));
}

Routine SidebarManager::AutoScrollBySteps(int steps) {
    _isDragging = false;
    _snapRequested = false;
    _isAutoScrolling = true;
    if (ScrollView* sv = scrollRect.Get()) sv->StopMovement();
    const float direction = steps > 0 ? 1.0f : -1.0f;
    for (int remaining = std::abs(steps); remaining > 0; --remaining) {
        co_await AnimateContentY(contentY() + _itemStep * direction, autoStepDuration);
        RecenterWithinBands();
    }
    if (ScrollView* sv = scrollRect.Get()) sv->StopMovement();
    _isAutoScrolling = false;
    _autoScrollRoutine = {};
    ApplySelection();
}

Routine SidebarManager::AnimateContentY(float target, float duration) {
    const float start = contentY();
    if (duration <= 0) {
        SetContentY(target);
        co_return;
    }
    float t = 0;
    while (true) {
        t += Time::unscaledDeltaTime();
        float p = Mathf::Clamp01(t / duration);
        p = p * p * (3 - 2 * p);
        SetContentY(start + (target - start) * p);
        if (t >= duration) break;
        co_await NextFrame();
    }
    SetContentY(target);
}

void SidebarManager::CenterImmediately(int index) {
    int current = MusicIndexInSlot();
    if (current < 0) {
        PlayMusic(index, true);
        RefreshSlotAnimation(true);
        return;
    }
    SetContentY(contentY() + _itemStep * StepsTo(index, current));
    RecenterWithinBands();
    if (ScrollView* sv = scrollRect.Get()) sv->StopMovement();
    _snapRequested = false;
    ApplySelection();
}

void SidebarManager::ApplySelection() {
    int index = MusicIndexInSlot();
    if (index < 0) return;
    if (index != _currentMusicIndex) PlayMusic(index, false);
    RefreshSlotAnimation(true);
}

void SidebarManager::RefreshSlotAnimation(bool force) {
    SceneNode* item = ItemInSlot();
    if (!item || (item == _lastSelectedVisual.Get() && !force)) return;
    if (SceneNode* last = _lastSelectedVisual.Get()) {
        if (auto* animator = last->GetComponent<Animator>()) {
            animator->SetEnabled(false);
            animator->Rebind();  // back to its resting pose, not frozen mid-move
        }
    }
    if (auto* animator = item->GetComponent<Animator>()) {
        animator->SetEnabled(false);
        animator->Rebind();
        animator->Update(0);
        animator->SetEnabled(true);
    }
    _lastSelectedVisual = item;
}

void SidebarManager::PlayMusic(int index, bool restartAudioIfSame) {
    if (audioSource.empty()) return;
    index = Mathf::Clamp(index, 0, static_cast<int>(audioSource.size()) - 1);
    if (!restartAudioIfSame && index == _currentMusicIndex) return;
    for (auto& source : audioSource)
        if (source) source->Stop();
    if (AudioSource* source = audioSource[index].Get()) source->Play();
    if (!_isInitialized) {
        for (int i = 0; i < static_cast<int>(sidebarButtons.size()); ++i) {
            SceneNode* item = sidebarButtons[i].Get();
            if (!item) continue;
            if (auto* animator = item->GetComponent<Animator>()) animator->SetEnabled(i == index);
        }
    }
    _currentMusicIndex = index;
}

// ---- drags ----

void SidebarManager::OnBeginScrollDrag(PointerEventData&) {
    if (!_isInitialized || _isAutoScrolling) return;
    _isDragging = true;
    _snapRequested = false;
    StopRoutine(_snapRoutine);
    _snapRoutine = {};
    _snapVelocity = 0;
}

void SidebarManager::OnEndScrollDrag(PointerEventData&) {
    if (!_isInitialized || _isAutoScrolling) return;
    _isDragging = false;
    _snapRequested = true;
}

void SidebarManager::StopRoutines() {
    StopRoutine(_snapRoutine);
    _snapRoutine = {};
    StopRoutine(_autoScrollRoutine);
    _autoScrollRoutine = {};
}

void SidebarManager::OnDestroy() {
    StopRoutines();
}

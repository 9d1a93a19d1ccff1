/*
 * Runs an endless list through a one-off setup routine, the drag handlers and the per-frame
 * update. Setup measures the items, adds the copies and raises _isReady last; until then Update
 * and the handlers do nothing. A drag that moved leaves a snap request, which Update works off
 * through Snap over several frames. Positions are the content's anchored y, measured from
 * _centerAnchoredY in steps of _itemStep, so the items must share one height.
 */
#include "app/composer/InfiniteScrollSnapper.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace pb;

void InfiniteScrollSnapper::Start() {
    StartRoutine(Setup());
}

Routine InfiniteScrollSnapper::Setup() {
    if (!scrollRect) scrollRect = GetComponent<ScrollView>();
    if (!contentPanel && scrollRect) contentPanel = scrollRect->content;
    if (!layoutGroup && contentPanel) layoutGroup = contentPanel->node()->GetComponent<VerticalLayoutGroup>();
    if (!scrollRect || !contentPanel || !layoutGroup) {
        Log::Warning("InfiniteScrollSnapper is missing references.");
        co_return;
    }
    if (applyScrollRectTuning) {
        scrollRect->inertia = true;
        scrollRect->decelerationRate = decelerationRate;
        scrollRect->scrollSensitivity = scrollSensitivity;
    }
    // The heights read below need a finished layout, so a frame passes and the canvases are
    // updated first.
    co_await NextFrame();
    Canvas::ForceUpdateCanvases();
    // Fetched again because the content may have been destroyed while the routine waited.
    RectTransform* content = contentPanel.Get();
    if (!content) co_return;

    _sourceItems.clear();
    for (SceneNode* child : content->node()->children())
        if (auto* rt = dynamic_cast<RectTransform*>(&child->transform())) _sourceItems.emplace_back(rt);
    _itemStep = _cycleHeight = 0;
    if (!_sourceItems.empty() && layoutGroup) {
        RectTransform& first = *_sourceItems.front().Get();
        float height = LayoutUtility::GetPreferredHeight(first);
        if (height <= 0) height = first.rect().height;
        // Only the first item is measured: a height of 120 with spacing 10 gives a step of 130,
        // and five items a cycle of 650.
        _itemStep = height + layoutGroup->spacing;
        _cycleHeight = _itemStep * float(_sourceItems.size());
        _centerAnchoredY = ContentY();
    }
    if (_sourceItems.size() < 2 || _itemStep <= 0 || _cycleHeight <= 0) {
        Log::Warning("InfiniteScrollSnapper requires at least 2 same-sized children.");
        co_return;
    }

    int bands = std::max(cloneBandsPerSide, 1);
    if (autoExpandBandsToFillViewport) {
        RectTransform* view = scrollRect->viewport ? scrollRect->viewport.Get() : &scrollRect->viewRect();
        // A viewport 1500 high over a cycle of 650 asks for 3 + 1 = 4 bands; a cap of 3 lowers
        // that, but cloneBandsPerSide remains the minimum.
        int a = int(std::ceil(view->rect().height / _cycleHeight)) + 1;
        if (maxAutoBandsPerSide > 0) a = std::min(a, maxAutoBandsPerSide);
        bands = std::max(bands, a);
    }
    std::vector<SceneNode*> items;
    for (auto& h : _sourceItems) items.push_back(h->node());
    // Taking the items backwards and putting each copy first keeps the band in source order: C, B,
    // A inserted in turn read A, B, C.
    for (int b = 1; b <= bands; ++b)
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            SceneNode* copy = Instantiate(**it, content->node());
            copy->SetName((*it)->name() + "_TopBand" + std::to_string(b));
            copy->SetAsFirstSibling();
        }
    for (int b = 1; b <= bands; ++b)
        for (SceneNode* item : items)
            Instantiate(*item, content->node())->SetName(item->name() + "_BottomBand" + std::to_string(b));
    Canvas::ForceUpdateCanvases();
    // The top bands push the real items down by bands * _cycleHeight, so the content moves by the
    // same amount, 1300 for two bands of 650, and that becomes the new centre.
    SetContentY(ContentY() + _cycleHeight * float(bands));
    _centerAnchoredY = ContentY();
    _isReady = true;
    _snapRequested = _hasSnapTarget = false;
}

float InfiniteScrollSnapper::ContentY() const {
    RectTransform* c = contentPanel.Get();
    return c ? c->anchoredPosition().y : 0;
}

void InfiniteScrollSnapper::SetContentY(float y) {
    if (RectTransform* c = contentPanel.Get()) c->SetAnchoredPosition({c->anchoredPosition().x, y});
}

// Takes the offset from the centre modulo the cycle; floor makes negative offsets wrap upwards.
// With centre 1300 and cycle 650, y = 1250 has offset -50, which wraps to 600: the content moves
// to 1900 and 650 is returned.
float InfiniteScrollSnapper::Recenter() {
    if (_cycleHeight <= 0 || !contentPanel) return 0;
    const float y = ContentY();
    const float d = y - _centerAnchoredY;
    const float w = std::clamp(d - _cycleHeight * std::floor(d / _cycleHeight), 0.0f, _cycleHeight);
    if (std::fabs(w - d) <= 0.0001f) return 0;
    SetContentY(_centerAnchoredY + w);
    return ContentY() - y;
}

void InfiniteScrollSnapper::LimitVelocity() {
    ScrollView* scroll = scrollRect.Get();
    // A limit of zero or less turns the cap off.
    if (!scroll || maxInertiaVelocity <= 0) return;
    Vec2 v = scroll->velocity();
    const float clamped = std::clamp(v.y, -maxInertiaVelocity, maxInertiaVelocity);
    if (std::fabs(clamped - v.y) > 1e-4f) scroll->SetVelocity({v.x, clamped});
}

void InfiniteScrollSnapper::Update() {
    if (!_isReady) return;
    LimitVelocity();
    if (!_isDraggingThis && _snapRequested)
        Snap();
    else
        Recenter();
}

bool InfiniteScrollSnapper::BelongsHere(const PointerEventData& e) const {
    ScrollView* scroll = scrollRect.Get();
    if (!scroll) return false;
    SceneNode* own = scroll->node();
    if (e.pointerDrag.Get() == own) return true;
    for (SceneNode* n : {e.pointerPress.Get(), e.pointerEnter.Get()})
        if (n && (n == own || n->IsChildOf(own))) return true;
    return false;
}

void InfiniteScrollSnapper::OnBeginDrag(PointerEventData& e) {
    if (!_isReady || !BelongsHere(e)) return;
    _isDraggingThis = true;
    _didMoveDuringDrag = _snapRequested = _hasSnapTarget = false;
    _snapVelocity = 0;
    _lastDragContentY = ContentY();
    // Adding the shift keeps a wrap from counting as movement in the first OnDrag.
    _lastDragContentY += Recenter();
}

void InfiniteScrollSnapper::OnDrag(PointerEventData&) {
    if (!_isDraggingThis || !_isReady) return;
    // Measured before Recenter and stored after it; otherwise a wrap would look like a swipe of a
    // whole cycle the other way.
    const float diff = ContentY() - _lastDragContentY;
    if (std::fabs(diff) > 0.001f) {
        _didMoveDuringDrag = true;
        _snapDirection = diff > 0 ? 1 : -1;
    }
    Recenter();
    _lastDragContentY = ContentY();
}

void InfiniteScrollSnapper::OnEndDrag(PointerEventData&) {
    if (!_isDraggingThis || !_isReady) return;
    _isDraggingThis = false;
    // A press without movement requests no snap.
    if (_didMoveDuringDrag) {
        _snapRequested = true;
        _hasSnapTarget = false;
        if (ScrollView* scroll = scrollRect.Get())
            scroll->SetVelocity({scroll->velocity().x, scroll->velocity().y * releaseVelocityMultiplier});
    }
    _didMoveDuringDrag = false;
}

// Waits, recentring, until the fling slows to snapVelocityThreshold, then fixes one target and
// glides there. The glide itself doesn't recentre, because the target is an absolute y that a wrap
// would leave behind.
void InfiniteScrollSnapper::Snap() {
    ScrollView* scroll = scrollRect.Get();
    if (!scroll) return;
    if (!_hasSnapTarget) {
        const float v = scroll->velocity().y;
        Recenter();
        if (std::fabs(v) > snapVelocityThreshold) return;
        const float y = ContentY();
        const float base = _centerAnchoredY + _itemStep * std::floor((y - _centerAnchoredY) / _itemStep);
        const float f = std::clamp((y - base) / _itemStep, 0.0f, 1.0f);
        // With centre 1300, step 130 and y = 1350, the target is 1300 for direction -1 and 1430
        // for direction 1. If that boundary is within snapCompleteDistance, the list goes a full
        // step from y instead.
        if (_snapDirection <= 0) {
            _snapTargetY = _itemStep * f <= snapCompleteDistance ? y - _itemStep : y - _itemStep * f;
        } else {
            const float r = _itemStep * (1 - f);
            _snapTargetY = r <= snapCompleteDistance ? y + _itemStep : y + r;
        }
        _hasSnapTarget = true;
    }
    // _snapVelocity carries over between frames, and unscaled time keeps the glide independent of
    // the game's time scale.
    const float y = Mathf::SmoothDamp(ContentY(), _snapTargetY, _snapVelocity, snapSmoothTime,
                                      Mathf::Infinity, Time::unscaledDeltaTime());
    SetContentY(y);
    if (std::fabs(y - _snapTargetY) <= snapCompleteDistance) {
        SetContentY(_snapTargetY);
        scroll->SetVelocity({scroll->velocity().x, 0});
        _snapVelocity = 0;
        _snapRequested = _hasSnapTarget = false;
        Recenter();
    }
}

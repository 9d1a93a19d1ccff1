/*
 * Recycles the list's children by sibling order and moves the content back by the same distance,
 * so the layout shows an unbroken list. Start measures one step and subscribes OnScroll, which
 * does the work on each scroll event. One step serves for all items, so they need equal heights.
 */
#include "app/homepage/InfiniteScroll.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/ContentSizeFitter.h"

using namespace pb;

void InfiniteScroll::Start() {
    if (!scrollRect || !content || !layout || content->node()->childCount() == 0) {
        SetEnabled(false);
        return;
    }
    SceneNode* first = content->node()->GetChild(0);
    auto* firstRect = dynamic_cast<RectTransform*>(&first->transform());
    // An item 100 high with spacing 20 gives a step of 120.
    itemHeight = (firstRect ? firstRect->rect().height : 0) + layout->spacing;
    // The content keeps its size: items only change places.
    if (auto* fitter = content->node()->GetComponent<ContentSizeFitter>()) fitter->SetEnabled(false);
    listening_ = scrollRect->onValueChanged.AddListener([this](Vec2 p) { OnScroll(p); });
}

void InfiniteScroll::OnDestroy() {
    // The listener holds a bare this pointer, so it must not outlive the component.
    if (listening_ && scrollRect) scrollRect->onValueChanged.RemoveListener(*listening_);
    listening_.reset();
}

void InfiniteScroll::OnScroll(Vec2 normalizedPosition) {
    Log::Info(Format("Scroll Value: ({0:F2}, {1:F2})", normalizedPosition.x, normalizedPosition.y));
    RectTransform* rect = content.Get();
    // A zero height would never bring y back into range.
    if (!rect || itemHeight <= 0) return;
    SceneNode* list = rect->node();
    Vec2 position = rect->anchoredPosition();
    float y = position.y;
    // With a step of 120, y = 250 sends two items to the end and leaves 10; y = -30 brings the
    // last item to the front and gives 90.
    while (y > itemHeight) {
        list->GetChild(0)->SetAsLastSibling();
        y -= itemHeight;
    }
    while (y < 0) {
        list->GetChild(list->childCount() - 1)->SetAsFirstSibling();
        y += itemHeight;
    }
    if (y != position.y) rect->SetAnchoredPosition({position.x, y});
}

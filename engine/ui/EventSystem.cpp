/*
 * Keeps one PointerEventData per finger and one for the mouse, and Process takes each through the
 * same steps: a raycast at the new position, then press, release, or enter/exit and drag. The
 * raycast reads the draw entries collected by UiSystem, and its first hit is the object the later
 * steps start from. A press records which objects own the click and the drag; Drag and Release act
 * on those records. They are held as handles and read again at several points, because a handler
 * may destroy nodes.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiSystem.h"

namespace pb {

EventSystem& EventSystem::Current() {
    return Engine::Current().Service<EventSystem>();
}

void EventSystem::RaycastAll(Vec2 p, std::vector<RaycastResult>& out) const {
    out.clear();
    std::vector<UiDrawEntry>& entries = scratch_;
    Engine::Current().Service<UiSystem>().Collect(entries);
    // Later entries are drawn over earlier ones, so walking backwards yields the topmost hit
    // first; FirstHit relies on that order.
    for (int i = static_cast<int>(entries.size()) - 1; i >= 0; --i) {
        const UiDrawEntry& e = entries[i];
        if (!e.graphic || !e.graphic->raycastTarget || !e.blocksRaycasts) continue;
        // The clip rectangle is tested in screen space and its edges count as inside.
        if (e.clipped && !(p.x >= e.clip.x && p.x <= e.clip.x + e.clip.width && p.y >= e.clip.y &&
                           p.y <= e.clip.y + e.clip.height))
            continue;
        if (!e.graphic->Raycast(p, e.world)) continue;
        RaycastResult r;
        r.node = e.graphic->node();
        r.graphic = e.graphic;
        r.depth = i;
        r.sortingOrder = e.canvas ? e.canvas->sortingOrder : 0;
        r.screenPosition = p;
        out.push_back(r);
    }
}

RaycastResult EventSystem::FirstHit(Vec2 p) const {
    std::vector<RaycastResult> hits;
    RaycastAll(p, hits);
    return hits.empty() ? RaycastResult{} : hits.front();
}

bool EventSystem::IsPointerOverUi(int id) const {
    const PointerEventData* d = pointer(id);
    return d && d->pointerEnter.Get() != nullptr;
}

const PointerEventData* EventSystem::pointer(int id) const {
    // Touches are looked up first, so while finger 0 is down, id 0 means the finger and not the
    // mouse.
    if (auto it = touches_.find(id); it != touches_.end()) return &it->second;
    if (id == 0 && mouse_) return &*mouse_;
    return nullptr;
}

void EventSystem::Process() {
    if (!enabled) return;
    const InputState& in = Engine::Current().Service<InputState>();
    // A runner may feed the mouse as touch finger 0 as well; then the finger is the pointer and
    // the mouse's hover ends before the finger's events.
    if (mouse_ && in.FindTouch(0)) {
        // Released before the exit, so a held object gets its up and a running drag its end while
        // the mouse data still exists; reset() then drops it.
        if (mouse_->pointerPress.Get() || mouse_->pointerDrag.Get()) Release(*mouse_, false);
        EnterExit(*mouse_, nullptr);
        mouse_.reset();
    }

    for (const Touch& t : in.touches()) {
        bool pressed = t.phase == TouchPhase::Began;
        bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        auto [it, fresh] = touches_.try_emplace(t.fingerId);
        PointerEventData& d = it->second;
        d.pointerId = t.fingerId;
        // A finger seen for the first time has no earlier position, so a difference would give a
        // false jump.
        d.delta = pressed || fresh ? Vec2{} : t.position - d.position;
        d.position = t.position;
        // A fresh finger counts as pressed whatever its phase. One first seen as Ended therefore
        // gets a full press and release in this single call.
        ProcessPointer(d, pressed || fresh, released, true);
        if (released) touches_.erase(t.fingerId);
    }
    // Touches that vanished without an end (the input state was reset) end here.
    for (auto it = touches_.begin(); it != touches_.end();) {
        if (!in.FindTouch(it->first)) {
            // No new raycast is made here: the release works with the hit stored on the last frame
            // the finger was seen.
            Release(it->second, true);
            it = touches_.erase(it);
        } else {
            ++it;
        }
    }

    if (in.FindTouch(0) || !in.mousePresent()) return;
    bool fresh = !mouse_;
    if (fresh) mouse_.emplace();
    PointerEventData& m = *mouse_;
    m.pointerId = 0;
    m.delta = fresh ? Vec2{} : in.mousePosition() - m.position;
    m.position = in.mousePosition();
    m.scrollDelta = in.mouseScrollDelta();
    ProcessPointer(m, in.mouseDown(0), in.mouseUp(0), false);
    // Scrolling is sent after the pointer step, from the raycast that step stored, and goes to the
    // nearest scroll handler at or above the hit object.
    if (m.scrollDelta != Vec2{}) {
        SceneNode* over = m.pointerCurrentRaycast.gameObject();
        ExecuteEvents::ExecuteHierarchy<ScrollHandler>(over, [&](ScrollHandler& h) { h.OnScroll(m); });
    }
}

void EventSystem::ProcessPointer(PointerEventData& d, bool pressed, bool released, bool isTouch) {
    d.pointerCurrentRaycast = FirstHit(d.position);
    if (pressed) Press(d);
    // Returning here means the movement of the release frame is never sent as a drag; Release ends
    // the drag where it stood.
    if (released) {
        Release(d, isTouch);
        return;
    }
    EnterExit(d, d.pointerCurrentRaycast.gameObject());
    Drag(d);
}

void EventSystem::Press(PointerEventData& d) {
    d.eligibleForClick = true;
    d.delta = {};
    d.dragging = false;
    d.useDragThreshold = true;
    d.used = false;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    SceneNode* over = d.pointerCurrentRaycast.gameObject();
    // Enter comes before down, so a finger, which cannot hover first, still enters an object
    // before pressing it.
    EnterExit(d, over);

    SceneNode* pressed = ExecuteEvents::ExecuteHierarchy<PointerDownHandler>(
        over, [&](PointerDownHandler& h) { h.OnPointerDown(d); });
    // An object that handles only clicks still becomes pointerPress; Release clicks nothing else.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<PointerClickHandler>(over);
    float now = Time::unscaledTime();
    // lastPress and clickTime outlive Release, so repeated presses can be counted. Presses on one
    // object at 1.0, 1.2 and 1.6 seconds give counts 1, 2 and 1.
    if (pressed && d.lastPress.Get() == pressed && now - d.clickTime < 0.3f)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = pressed;
    d.lastPress = pressed;
    d.rawPointerPress = over;
    d.pointerDrag = ExecuteEvents::GetEventHandler<DragHandler>(over);
    if (SceneNode* drag = d.pointerDrag.Get())
        ExecuteEvents::Execute<InitializePotentialDragHandler>(
            drag, [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Release(PointerEventData& d, bool isTouch) {
    if (SceneNode* p = d.pointerPress.Get())
        ExecuteEvents::Execute<PointerUpHandler>(p, [&](PointerUpHandler& h) { h.OnPointerUp(d); });
    SceneNode* over = d.pointerCurrentRaycast.gameObject();
    SceneNode* clickHandler = ExecuteEvents::GetEventHandler<PointerClickHandler>(over);
    // Read again, since the up handler may have destroyed the object.
    SceneNode* pressed = d.pointerPress.Get();
    // Compares the nearest click handlers, not the raw hits: pressing a button's label and
    // releasing on its icon still clicks the button. A drop is tried only when there is no click.
    if (pressed && pressed == clickHandler && d.eligibleForClick)
        ExecuteEvents::Execute<PointerClickHandler>(pressed,
                                                    [&](PointerClickHandler& h) { h.OnPointerClick(d); });
    else if (d.pointerDrag.Get() && d.dragging)
        ExecuteEvents::ExecuteHierarchy<DropHandler>(over, [&](DropHandler& h) { h.OnDrop(d); });
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    // The end is sent only for a drag that has begun; a press that stayed below the threshold gets
    // none.
    if (SceneNode* drag = d.pointerDrag.Get(); drag && d.dragging)
        ExecuteEvents::Execute<EndDragHandler>(drag, [&](EndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.pointerDrag = nullptr;
    // A lifted finger is over nothing; the mouse still hovers where it is.
    EnterExit(d, isTouch ? nullptr : d.pointerCurrentRaycast.gameObject());
}

void EventSystem::Drag(PointerEventData& d) {
    if (!d.IsPointerMoving() || !d.pointerDrag.Get()) return;
    if (!d.dragging) {
        float t = pixelDragThreshold;
        // Squared lengths avoid a root. With a threshold of 10, a move of (6, 7) gives 85 < 100
        // and waits, while (6, 8) gives 100 and begins.
        if (d.useDragThreshold && (d.pressPosition - d.position).SqrMagnitude() < t * t) return;
        ExecuteEvents::Execute<BeginDragHandler>(d.pointerDrag.Get(),
                                                 [&](BeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
    }
    // The press goes to the drag target from here on; a different pressed object lets go.
    if (d.pointerPress.Get() != d.pointerDrag.Get()) {
        if (SceneNode* p = d.pointerPress.Get())
            ExecuteEvents::Execute<PointerUpHandler>(p, [&](PointerUpHandler& h) { h.OnPointerUp(d); });
        // Clearing both keeps Release from sending a second up or a click. A button dragged inside
        // a scrolling list loses its click this way, while an object that is both press and drag
        // target keeps it.
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    // Looked up again because the begin or up handler may have destroyed the target.
    if (SceneNode* drag = d.pointerDrag.Get())
        ExecuteEvents::Execute<DragHandler>(drag, [&](DragHandler& h) { h.OnDrag(d); });
}

void EventSystem::EnterExit(PointerEventData& d, SceneNode* target) {
    SceneNode* current = d.pointerEnter.Get();
    // A null current also covers an entered object that has since been destroyed; whatever is left
    // in hovered still gets its exit.
    if (!target || !current) {
        // Deepest first: up from the entered object, then anything else still hovered.
        std::vector<Handle<SceneNode>> order;
        for (SceneNode* t = current; t; t = t->parent())
            for (auto& h : d.hovered)
                if (h.Get() == t) order.emplace_back(t);
        for (auto& h : d.hovered)
            if (h && std::find(order.begin(), order.end(), h) == order.end()) order.push_back(h);
        d.hovered.clear();
        for (auto& h : order)
            if (SceneNode* n = h.Get())
                ExecuteEvents::Execute<PointerExitHandler>(
                    n, [&](PointerExitHandler& x) { x.OnPointerExit(d); });
        if (!target) {
            d.pointerEnter = nullptr;
            return;
        }
        // With no current there is no common ancestor, so the target and all its parents are
        // entered below.
        current = nullptr;
    }
    if (current == target) return;
    // The nearest ancestor shared by both, which neither exits nor enters. Moving from a button's
    // label to its icon exits the label and enters the icon; the button hears nothing.
    SceneNode* common = nullptr;
    for (SceneNode* a = current; a && !common; a = a->parent())
        if (target == a || target->IsChildOf(a)) common = a;
    for (SceneNode* t = current; t && t != common; t = t->parent()) {
        Handle<SceneNode> h(t);
        // Dropped from hovered before its handler runs, together with handles whose nodes are
        // gone.
        std::erase_if(d.hovered, [t](const Handle<SceneNode>& x) { return x.Get() == t || !x; });
        ExecuteEvents::Execute<PointerExitHandler>(t, [&](PointerExitHandler& x) { x.OnPointerExit(d); });
        if (!h) break;  // destroyed by its own exit handler
    }
    d.pointerEnter = target;
    for (SceneNode* t = target; t && t != common; t = t->parent()) {
        d.hovered.emplace_back(t);
        ExecuteEvents::Execute<PointerEnterHandler>(t, [&](PointerEnterHandler& x) { x.OnPointerEnter(d); });
    }
}

}  // namespace pb

// A fresh engine with a screen-space canvas (1920 x 1080 reference) and a driver that plays
// fingers and the mouse into it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputDriver.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace pb::test {

class UiTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvasNode = SceneNode::Create("Canvas");
        canvas = canvasNode->AddComponent<Canvas>();
    }

    // A node covering `r` in canvas units, measured from the parent's lower-left corner.
    static SceneNode* Box(const std::string& name, SceneNode* parent, Rect r) {
        SceneNode* n = SceneNode::Create(name, parent);
        auto& rt = n->UseTransform<RectTransform>();
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta(r.size());
        rt.SetAnchoredPosition(r.min());
        return n;
    }
    // The same with an Image, so the pointer can hit it.
    static SceneNode* Panel(const std::string& name, SceneNode* parent, Rect r) {
        SceneNode* n = Box(name, parent, r);
        n->AddComponent<Image>();
        return n;
    }
    static Rect ScreenRectOf(SceneNode* n) {
        Rect r;
        n->transform().ScreenRect(r);
        return r;
    }

    SceneNode* canvasNode = nullptr;
    Canvas* canvas = nullptr;
    InputDriver input{engine};
};

// Writes the pointer events it receives as "<node>:<event>" into a shared journal. It takes no
// drags, like a plain button; DragRecorder does.
class PointerRecorder : public Component,
                        public PointerEnterHandler,
                        public PointerExitHandler,
                        public PointerDownHandler,
                        public PointerUpHandler,
                        public PointerClickHandler {
    PB_COMPONENT(PointerRecorder)
  public:
    std::vector<std::string>* journal = nullptr;

    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }

  protected:
    void Note(const char* what) {
        if (journal) journal->push_back(node()->name() + ":" + what);
    }
};

class DragRecorder : public PointerRecorder,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler,
                     public DropHandler {
    PB_COMPONENT(DragRecorder)
  public:
    void OnBeginDrag(PointerEventData&) override { Note("begin-drag"); }
    void OnDrag(PointerEventData&) override {}
    void OnEndDrag(PointerEventData&) override { Note("end-drag"); }
    void OnDrop(PointerEventData&) override { Note("drop"); }
};

}  // namespace pb::test

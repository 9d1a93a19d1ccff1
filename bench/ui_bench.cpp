// The UI's per-frame costs. Goals (Release, one core): a raycast plus pointer-event dispatch
// over a canvas of 2,000 elements well under 1 ms; a layout pass of a 200-item vertical list
// under 0.5 ms.
#include <benchmark/benchmark.h>

#include "engine/core/DrawList.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputDriver.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

struct UiBench {
    pb::Engine engine;
    pb::SceneNode* canvas = nullptr;

    UiBench() {
        pb::Log::SetStderr(false);
        engine.scenes().Register("Bench", [] {});
        engine.scenes().LoadSceneNow("Bench");
        canvas = pb::SceneNode::Create("Canvas");
        canvas->AddComponent<pb::Canvas>();
    }
    ~UiBench() { pb::Log::SetStderr(true); }

    static pb::SceneNode* Element(pb::SceneNode* parent, const std::string& name, pb::Rect r) {
        pb::SceneNode* n = pb::SceneNode::Create(name, parent);
        auto& rt = n->UseTransform<pb::RectTransform>();
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta(r.size());
        rt.SetAnchoredPosition(r.min());
        n->AddComponent<pb::Image>();
        return n;
    }
};

// 2,000 elements: 40 x 25 buttons of 48 x 43 pixels, each with a label child.
void BM_RaycastAll(benchmark::State& state) {
    UiBench b;
    for (int i = 0; i < 1000; ++i) {
        pb::SceneNode* n =
            UiBench::Element(b.canvas, "Button", {float(i % 40) * 48, float(i / 40) * 43, 46, 41});
        n->AddComponent<pb::Button>();
        UiBench::Element(n, "Label", {4, 4, 38, 33})->AddComponent<pb::Text>()->text = "A";
    }
    std::vector<pb::RaycastResult> hits;
    for (auto _ : state) {
        pb::EventSystem::Current().RaycastAll({960, 540}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_RaycastAll)->Unit(benchmark::kMicrosecond);

// Builds the 2,000-element canvas: 40 x 25 buttons of 48 x 43 pixels, each with a label child.
void FillButtons(UiBench& b) {
    for (int i = 0; i < 1000; ++i) {
        pb::SceneNode* n =
            UiBench::Element(b.canvas, "Button", {float(i % 40) * 48, float(i / 40) * 43, 46, 41});
        n->AddComponent<pb::Button>();
        UiBench::Element(n, "Label", {4, 4, 38, 33});
    }
}

// A finger gliding over the canvas: one frame's pointer processing (raycast, enter/exit, drag).
void BM_PointerDispatch(benchmark::State& state) {
    UiBench b;
    FillButtons(b);
    auto& in = pb::InputState::Install(b.engine);
    b.engine.Frame(1.0 / 60);
    in.TouchDown(1, {10, 10});
    in.BeginFrame();
    auto& events = pb::EventSystem::Current();
    events.Process();
    float x = 10;
    for (auto _ : state) {
        x = x > 1900 ? 10 : x + 24;
        in.TouchMove(1, {x, 540});
        in.BeginFrame();
        events.Process();
    }
}
BENCHMARK(BM_PointerDispatch)->Unit(benchmark::kMicrosecond);

// A whole engine frame over that canvas with the finger moving: events, button updates, layout
// check and drawing 2,000 items (the list is cleared at present, as the renderer does).
void BM_UiFrame(benchmark::State& state) {
    UiBench b;
    FillButtons(b);
    b.engine.AddPhaseHandler(pb::Phase::Present, [&b] { b.engine.Service<pb::DrawList>().Clear(); });
    pb::InputDriver input(b.engine);
    input.Press({10, 10});
    float x = 10;
    for (auto _ : state) {
        x = x > 1900 ? 10 : x + 24;
        input.MoveTo({x, 540});
    }
    input.Release({x, 540});
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);

// A 200-item vertical list of labelled rows, sized to its content.
void BM_LayoutPass(benchmark::State& state) {
    UiBench b;
    pb::SceneNode* list = UiBench::Element(b.canvas, "List", {0, 0, 600, 1000});
    auto* group = list->AddComponent<pb::VerticalLayoutGroup>();
    group->spacing = 8;
    group->childForceExpandHeight = false;
    list->AddComponent<pb::ContentSizeFitter>()->verticalFit = pb::ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 200; ++i) {
        pb::SceneNode* row = UiBench::Element(list, "Row", {0, 0, 10, 10});
        row->AddComponent<pb::LayoutElement>()->preferredHeight = 80;
        UiBench::Element(row, "Label", {10, 10, 300, 60})->AddComponent<pb::Text>()->text = "Row";
    }
    auto& rt = list->UseTransform<pb::RectTransform>();
    for (auto _ : state) {
        pb::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
        benchmark::DoNotOptimize(rt.rect());
    }
}
BENCHMARK(BM_LayoutPass)->Unit(benchmark::kMicrosecond);

}  // namespace

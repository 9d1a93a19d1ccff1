// Runs one frame and returns what producers added to the DrawList in its render phase.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/backend/HeadlessRunner.h"
#include "engine/core/DrawList.h"
#include "engine/core/Engine.h"

namespace pb::test {

inline std::vector<DrawItem> RenderedFrame(Engine& engine, HeadlessRunner& runner) {
    DrawList& list = engine.Service<DrawList>();
    size_t start = 0;
    std::vector<DrawItem> out;
    auto before = engine.AddPhaseHandler(Phase::Animation, [&] { start = list.items().size(); });
    auto after = engine.AddPhaseHandler(Phase::Render, [&] {
        out.assign(list.items().begin() + long(std::min(start, list.items().size())), list.items().end());
    });
    runner.Step();
    engine.RemovePhaseHandler(Phase::Animation, before);
    engine.RemovePhaseHandler(Phase::Render, after);
    return out;
}

}  // namespace pb::test

// A fresh engine with a headless runner and a captured, silenced log for each test.
#pragma once

#include <gtest/gtest.h>

#include "engine/backend/HeadlessRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"

namespace pb::test {

class EngineTest : public ::testing::Test {
  protected:
    EngineTest() { Log::SetStderr(false); }
    ~EngineTest() override { Log::SetStderr(true); }

    // Registers an empty scene and loads it so nodes have somewhere to live.
    void SetUp() override {
        engine.scenes().Register("Test", [] {});
        engine.scenes().LoadSceneNow("Test");
    }

    LogCapture log;
    Engine engine;
    HeadlessRunner runner{engine};
};

}  // namespace pb::test

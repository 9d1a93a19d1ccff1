// The whole app in a headless engine, started on its first scene, with the local services
// quick (no ad delays), a recording browser, a settings store in a fresh folder, and a finger.
#pragma once

#include <filesystem>
#include <string>

#include "app/content/AppScenes.h"
#include "engine/core/Paths.h"
#include "engine/core/SettingsStore.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingBrowser.h"
#include "engine/ui/InputDriver.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/AdFixture.h"

namespace pb::test {

class AppTest : public AdTest {
  protected:
    void SetUp() override {
        AdTest::SetUp();
        dataDir = std::filesystem::temp_directory_path() /
                  ("playband-app-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Paths::SetDataDir(dataDir.string());
        browser = &Platform::Get().UseBrowser(std::make_unique<RecordingBrowser>());
    }
    void TearDown() override {
        Paths::SetDataDir("");
        std::filesystem::remove_all(dataDir);
    }
    // A launch: the settings file read afresh, the scenes registered, the first scene loaded.
    void Launch() {
        engine.SetSettings(std::make_unique<SettingsStore>((dataDir / "settings.json").string()));
        first = RegisterAppScenes(engine);
        engine.scenes().LoadSceneNow(first);
    }
    // Taps the centre of the first active node called `name`; false when there is none.
    bool TapNode(const std::string& name) {
        SceneNode* n = SceneNode::Find(name);
        Rect r;
        if (!n || !n->transform().ScreenRect(r)) return false;
        input.Tap(r.center());
        return true;
    }

    std::filesystem::path dataDir;
    RecordingBrowser* browser = nullptr;
    InputDriver input{engine};
    std::string first;
};

}  // namespace pb::test

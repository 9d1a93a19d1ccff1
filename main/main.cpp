// playband: the children's music app. Until the desktop runner lands this starts the engine
// headless, runs a short scripted second and reports what it did.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/backend/HeadlessRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneNode.h"

namespace {

void Usage() {
    std::puts(
        "usage: playband [--headless] [--data-dir DIR] [--seconds S]\n"
        "  Playband, a music app for small children.");
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 1.0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        } else if (a == "--data-dir" && i + 1 < argc) {
            pb::Paths::SetDataDir(argv[++i]);
        } else if (a == "--seconds" && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else if (a == "--headless" || a == "--tour") {
        } else if (a == "--out" && i + 1 < argc) {
            ++i;
        } else {
            std::fprintf(stderr, "playband: unknown argument '%s'\n", a.c_str());
            Usage();
            return 2;
        }
    }
    pb::Engine engine;
    engine.scenes().Register("Splash", [] { pb::SceneNode::Create("Playband"); });
    engine.scenes().LoadSceneNow("Splash");
    pb::HeadlessRunner runner(engine);
    runner.RunFor(seconds);
    pb::Log::Info("Playband engine ran " + std::to_string(engine.clock().frameCount()) + " frames in scene '" +
                  engine.scenes().activeSceneName() + "'");
    return 0;
}

#include "app/content/SoundWorkers.h"

#include <vector>

#include "engine/core/Engine.h"

namespace {

// One per engine: destroyed with it, on the main thread.
struct Stoppers {
    std::vector<std::function<void()>> stops;
    ~Stoppers() {
        for (auto& stop : stops) stop();
    }
};

}  // namespace

void SoundWorkers::StopWithEngine(std::function<void()> stop) {
    if (pb::Engine* e = pb::Engine::CurrentOrNull()) e->Service<Stoppers>().stops.push_back(std::move(stop));
}

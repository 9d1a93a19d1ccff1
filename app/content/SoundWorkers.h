// Background renderers of the app's sounds work only while an engine runs. Each worker, when it
// starts a thread (on the main thread), registers how to stop it; the engine's end stops and
// joins them all, so no worker is mid-render while the process exits and its statics go. A
// stopped worker starts again on its next request.
#pragma once

#include <functional>

struct SoundWorkers {
    static void StopWithEngine(std::function<void()> stop);
};

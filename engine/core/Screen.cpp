/*
 * Reads and writes the size and wake count held in the current engine's ScreenState service, so
 * each engine has its own and every call needs a current engine.
 */
#include "engine/core/Screen.h"

#include "engine/core/Engine.h"

namespace pb {

int Screen::width() {
    return Engine::Current().Service<ScreenState>().width;
}
int Screen::height() {
    return Engine::Current().Service<ScreenState>().height;
}
void Screen::SetSize(int width, int height) {
    auto& s = Engine::Current().Service<ScreenState>();
    s.width = width;
    s.height = height;
}

bool Screen::keepAwake() {
    Engine& engine = Engine::Current();
    return engine.Service<ScreenState>().wakeHolders > 0 && !engine.applicationPaused() && !engine.quitting();
}

}  // namespace pb

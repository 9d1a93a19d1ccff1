/*
 * Owns one Android framework and one browser, both set from construction on and replaceable at any
 * time.
 */
#include "engine/platform/Platform.h"

#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/platform/DesktopAndroidFramework.h"
#include "engine/platform/SystemBrowser.h"

namespace pb {

Platform::Platform()
    : android_(std::make_unique<DesktopAndroidFramework>()), browser_(std::make_unique<SystemBrowser>()) {}

Platform::~Platform() = default;

Platform& Platform::Get() {
    return Engine::Current().Service<Platform>();
}

// Null brings back the desktop default, so android() always has an object to dereference. The
// previous framework is destroyed, which leaves references obtained from android() or UseAndroid
// dangling.
void Platform::SetAndroid(std::unique_ptr<AndroidFramework> framework) {
    android_ = framework ? std::move(framework) : std::make_unique<DesktopAndroidFramework>();
}

void Platform::SetBrowser(std::unique_ptr<Browser> browser) {
    browser_ = browser ? std::move(browser) : std::make_unique<SystemBrowser>();
}

std::string Platform::persistentDataPath() const {
    return Paths::DataDir();
}

}  // namespace pb

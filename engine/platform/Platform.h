// What the app runs on, and the platform's facilities behind it: the Android framework, the
// system browser and the persistent data folder. One Platform per engine
// (Engine::Service<Platform>()); tests replace its parts to play another device.
//
//   auto& device = Platform::Get().UseAndroid(std::make_unique<FakeAndroidDevice>());
//   device.apiLevel = 27;
//
// Defaults on a desktop: platform Desktop, DesktopAndroidFramework (no activity), SystemBrowser.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/AndroidFramework.h"
#include "engine/platform/Browser.h"

namespace pb {

enum class RuntimePlatform { Android, IOS, Desktop };

class Platform {
  public:
    Platform();
    ~Platform();

    // The current engine's platform.
    static Platform& Get();

    RuntimePlatform platform() const { return platform_; }
    void SetPlatform(RuntimePlatform p) { platform_ = p; }
    bool isAndroid() const { return platform_ == RuntimePlatform::Android; }
    bool isIOS() const { return platform_ == RuntimePlatform::IOS; }

    AndroidFramework& android() { return *android_; }
    void SetAndroid(std::unique_ptr<AndroidFramework> framework);
    // Installs `framework` and returns it typed, e.g. a FakeAndroidDevice to script.
    template <class T>
    T& UseAndroid(std::unique_ptr<T> framework) {
        T& ref = *framework;
        SetAndroid(std::move(framework));
        return ref;
    }

    Browser& browser() { return *browser_; }
    void SetBrowser(std::unique_ptr<Browser> browser);
    template <class T>
    T& UseBrowser(std::unique_ptr<T> browser) {
        T& ref = *browser;
        SetBrowser(std::move(browser));
        return ref;
    }
    // Shorthand for browser().OpenURL(url).
    bool OpenURL(const std::string& url) { return browser_->OpenURL(url); }

    // The app's persistent data folder (Paths::DataDir), created when asked for.
    std::string persistentDataPath() const;

  private:
    RuntimePlatform platform_ = RuntimePlatform::Desktop;
    std::unique_ptr<AndroidFramework> android_;
    std::unique_ptr<Browser> browser_;
};

}  // namespace pb

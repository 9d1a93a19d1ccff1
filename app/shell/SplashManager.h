// Runs the start-up scene: the logo for a moment, the splash panel with its skip button, the
// once-per-installation consent panel, then "HomeScene". It also resets the once-per-launch
// flags at every start.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#ifndef PLAYBAND_POLICY_HOST
#define PLAYBAND_POLICY_HOST "https://playband.app"
#endif

namespace pb {
class SceneNode;
}

class SplashManager : public pb::Component {
    PB_COMPONENT(SplashManager)
  public:
    static constexpr const char* PrivacyAcceptedKey = "PrivacyAccepted";
    static constexpr const char* HowToShownPrefKey = "MidiSceneManager.HowToShown";
    static constexpr const char* FirstOpenAltKey = "IsFirstOpenAlt";
    // The privacy card's line, hidden until no browser opened (a direct child of the card).
    static constexpr const char* NoBrowserNoteName = "No Browser Note";
    // The consent panel's optional button that shows the policy inside the app.
    static constexpr const char* ReadHereButtonName = "Read Here";

    pb::Handle<pb::SceneNode> logoPanel;
    pb::Handle<pb::SceneNode> splashPanel;         // template
    pb::Handle<pb::SceneNode> privacyPolicyPanel;  // template
    pb::Handle<pb::SceneNode> mainCanvas;
    pb::Handle<pb::SceneNode> privacyCard;  // template: the policy's text, read inside the app
    // The maker's site (a build setting); the policy page is its "/privacy-policy.html".
    std::string privacyPolicyHost = PLAYBAND_POLICY_HOST;

    void CheckPrivacyPolicyAccepted();
    // Opens the policy page in the browser; when no browser opens, shows the policy here.
    void ShowPrivacyPolicy();
    void ShowPrivacyPolicyHere();
    void CallWithDelay(std::function<void()> functionToCall, float delay);
    bool splashShowing() const { return isSplashPanelActive; }

  protected:
    void Start() override;

  private:
    void InitSplashPanel();
    void SkipSplashPanel();
    void AcceptPrivacyPolicy(pb::SceneNode* privacyPanel);
    pb::Routine DelayedCall(std::function<void()> fn, float delay);
    pb::Routine DestroyWithDelay(pb::Handle<pb::SceneNode> node, float delay);
    pb::Routine ShowWithDelay(pb::Handle<pb::SceneNode> node, float delay);
    pb::Routine HideWithDelay(pb::Handle<pb::SceneNode> node, float delay);

    pb::Handle<pb::SceneNode> _splashPanel;
    pb::Handle<pb::SceneNode> _privacyCard;
    bool isSplashPanelActive = false;
};

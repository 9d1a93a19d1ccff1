/*
 * Runs the start-up scene as a chain of delayed routines: Start schedules the panel, a button
 * press or a timeout ends it, and the consent check then goes home directly or waits for
 * acceptance. The flag isSplashPanelActive lets only the first of the competing skips through.
 * Nodes that must outlast a delay are held by handle and tested again after the wait.
 */
#include "app/shell/SplashManager.h"

#include "app/shell/SceneNavigator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/SettingsStore.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTemplate.h"

namespace {
// The active button tagged `tag` (only the panel just made carries these tags here).
pb::Button* TaggedButton(const char* tag) {
    pb::SceneNode* n = pb::SceneNode::FindWithTag(tag);
    return n ? n->GetComponent<pb::Button>() : nullptr;
}
}  // namespace

void SplashManager::Start() {
    StartRoutine(DestroyWithDelay(logoPanel, 0.1f));
    StartRoutine(DelayedCall([this] { InitSplashPanel(); }, 0.1f));
    pb::SettingsStore& store = pb::Engine::Current().settings();
    store.SetInt(HowToShownPrefKey, 0);
    store.SetInt(FirstOpenAltKey, 0);
    store.Save();
}

void SplashManager::InitSplashPanel() {
    // Set before the template test: SkipSplashPanel returns at once while this is false, so a
    // missing template would otherwise never reach the consent check.
    isSplashPanelActive = true;
    if (!splashPanel) {
        SkipSplashPanel();
        return;
    }
    pb::SceneNode* panel = pb::UiTemplate::InstantiateAtOrigin(*splashPanel, mainCanvas.Get());
    _splashPanel = panel;
    if (pb::SceneNode* skip = pb::SceneNode::FindWithTag("Spawn1_1")) {
        skip->SetActive(false);
        StartRoutine(ShowWithDelay(skip, 2.0f));
        if (auto* b = skip->GetComponent<pb::Button>()) b->onClick.AddListener([this] { SkipSplashPanel(); });
    }
    // Nothing cancels this timeout when the button is pressed first; the late call finds the flag
    // cleared and returns. Counted from Start it falls at about 0.1 + 11.9 = 12 s.
    StartRoutine(DelayedCall([this] { SkipSplashPanel(); }, 11.9f));
}

void SplashManager::SkipSplashPanel() {
    if (!isSplashPanelActive) return;
    StartRoutine(DestroyWithDelay(_splashPanel, 0));
    isSplashPanelActive = false;
    CheckPrivacyPolicyAccepted();
}

void SplashManager::CheckPrivacyPolicyAccepted() {
    // The default 0 makes a key that was never written count as not accepted.
    if (pb::Engine::Current().settings().GetInt(PrivacyAcceptedKey, 0) != 0) {
        SceneNavigator::NavigateTo(SceneNavigator::HomeScene);
        return;
    }
    if (!privacyPolicyPanel) {
        // Without a consent panel the splash would stand still forever; consent stays unasked.
        pb::Log::Error("[SplashManager] The consent panel is missing; going home without asking for consent");
        SceneNavigator::NavigateTo(SceneNavigator::HomeScene);
        return;
    }
    pb::SceneNode* panel = pb::UiTemplate::InstantiateAtOrigin(*privacyPolicyPanel, mainCanvas.Get());
    pb::Handle<pb::SceneNode> shown(panel);
    if (pb::Button* accept = TaggedButton("Selector_3"))
        accept->onClick.AddListener([this, shown] { AcceptPrivacyPolicy(shown.Get()); });
    if (pb::Button* read = TaggedButton("Selector_1"))
        read->onClick.AddListener([this] { ShowPrivacyPolicy(); });
    // Looked up by name inside the panel, not by tag; a panel without it simply gets no such
    // listener.
    pb::SceneNode* here = panel->FindChild(ReadHereButtonName);
    if (pb::Button* button = here ? here->GetComponent<pb::Button>() : nullptr)
        button->onClick.AddListener([this] { ShowPrivacyPolicyHere(); });
}

void SplashManager::AcceptPrivacyPolicy(pb::SceneNode*) {
    pb::SettingsStore& store = pb::Engine::Current().settings();
    // Stored before leaving, so the next launch passes the test in CheckPrivacyPolicyAccepted.
    store.SetInt(PrivacyAcceptedKey, 1);
    store.Save();
    pb::Log::Info("Privacy Policy Accepted");
    SceneNavigator::NavigateTo(SceneNavigator::HomeScene);
}

void SplashManager::ShowPrivacyPolicy() {
    if (pb::Platform::Get().browser().OpenURL(privacyPolicyHost + "/privacy-policy.html")) return;
    // No browser: the policy here, with a line that says why.
    ShowPrivacyPolicyHere();
    // The handle is empty when ShowPrivacyPolicyHere had no template or canvas to work with.
    if (pb::SceneNode* card = _privacyCard.Get())
        if (pb::SceneNode* note = card->FindChild(NoBrowserNoteName)) note->SetActive(true);
}

void SplashManager::ShowPrivacyPolicyHere() {
    if (!privacyCard || !mainCanvas) return;
    // Replacing the old card keeps repeated presses from stacking cards, and the fresh copy starts
    // with the template's own state, without a note shown earlier.
    if (_privacyCard) pb::Destroy(_privacyCard.Get());
    _privacyCard = pb::Instantiate(*privacyCard, mainCanvas.Get(), false);
    _privacyCard->SetAsLastSibling();
}

void SplashManager::CallWithDelay(std::function<void()> functionToCall, float delay) {
    StartRoutine(DelayedCall(std::move(functionToCall), delay));
}

// Parameters are taken by value because the coroutine keeps them across the wait; a reference to
// the caller's temporary would dangle by then.
pb::Routine SplashManager::DelayedCall(std::function<void()> fn, float delay) {
    co_await pb::WaitForSeconds(delay);
    if (fn) fn();
}

pb::Routine SplashManager::DestroyWithDelay(pb::Handle<pb::SceneNode> node, float delay) {
    co_await pb::WaitForSeconds(delay);
    // The node may have been destroyed during the wait, or the handle may have been empty from the
    // start, as when no splash panel was made.
    if (node) pb::Destroy(node.Get());
}

pb::Routine SplashManager::ShowWithDelay(pb::Handle<pb::SceneNode> node, float delay) {
    co_await pb::WaitForSeconds(delay);
    if (node) node->SetActive(true);
}

pb::Routine SplashManager::HideWithDelay(pb::Handle<pb::SceneNode> node, float delay) {
    co_await pb::WaitForSeconds(delay);
    if (node) node->SetActive(false);
}

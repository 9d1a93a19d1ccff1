/*
 * Switches the About panel between its two pages and opens what lies beyond them: links, the
 * grown-ups' panel and the privacy policy. Start puts the help entries, the help page and the
 * browser note away, whatever state the scene saved them in. Handles that are not set are skipped.
 */
#include "app/homepage/AboutManager.h"

#include "app/homepage/HomepageManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/platform/Platform.h"

using namespace pb;

void AboutManager::Start() {
    for (auto& item : accordianItems)
        if (item) item->SetActive(false);
    if (helpContent) helpContent->SetActive(false);
    if (noBrowserNote) noBrowserNote->SetActive(false);
}

void AboutManager::ShowAboutContent() {
    if (aboutContent) aboutContent->SetActive(true);
    if (helpContent) helpContent->SetActive(false);
}

void AboutManager::ShowHelpContent() {
    if (aboutContent) aboutContent->SetActive(false);
    if (helpContent) helpContent->SetActive(true);
}

void AboutManager::OnAccordianClick(int index) {
    // Returns before the loop, since an index matching no entry would close them all.
    if (index < 0 || index >= int(accordianItems.size())) {
        Log::Warning("AboutManager: no help entry " + std::to_string(index));
        return;
    }
    for (int i = 0; i < int(accordianItems.size()); ++i) {
        SceneNode* item = accordianItems[i].Get();
        if (!item) continue;
        // The tapped entry flips, so tapping the open one leaves none open.
        item->SetActive(i == index ? !item->activeSelf() : false);
    }
}

void AboutManager::OpenLink(const std::string& url) {
    bool opened = Platform::Get().OpenURL(url);
    // A later link that does open hides the note again.
    if (noBrowserNote) noBrowserNote->SetActive(!opened);
}

// Both open over the About panel, inside it, so they go with it.
void AboutManager::ShowGrownUpsPanel() {
    // Each call makes a new copy; as the last sibling it is drawn over the page.
    if (grownUpsPanel) Instantiate(*grownUpsPanel, node(), false)->SetAsLastSibling();
}

void AboutManager::ShowPrivacyPolicyHere() {
    if (privacyCard) Instantiate(*privacyCard, node(), false)->SetAsLastSibling();
}

void AboutManager::GoBack() {
    if (auto* home = SceneNode::FindObjectOfType<HomepageManager>()) home->ShowMainPanel();
}

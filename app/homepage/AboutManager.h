// Runs the About panel: the about page and the help page, whose collapsible entries open one
// at a time, links to the maker's pages opened in the system browser, and the way back. The
// About page also opens the grown-ups' panel and the privacy policy inside the app; when no
// browser opens for a link, a note says so.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace pb {
class SceneNode;
}

class AboutManager : public pb::Component {
    PB_COMPONENT(AboutManager)
  public:
    pb::Handle<pb::SceneNode> aboutContent;
    pb::Handle<pb::SceneNode> helpContent;
    std::vector<pb::Handle<pb::SceneNode>> accordianItems;  // bodies of the help entries, in order
    pb::Handle<pb::SceneNode> grownUpsPanel;                // template
    pb::Handle<pb::SceneNode> privacyCard;                  // template: the policy's text
    pb::Handle<pb::SceneNode> noBrowserNote;                // shown when a link could not be opened

    void ShowAboutContent();
    void ShowHelpContent();
    // Entry `index` opens or closes; every other entry closes.
    void OnAccordianClick(int index);
    void OpenLink(const std::string& url);
    void ShowGrownUpsPanel();
    void ShowPrivacyPolicyHere();
    // Back to the home screen's main panel.
    void GoBack();

  protected:
    void Start() override;
};

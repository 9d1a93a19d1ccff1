// Runs the About panel: the about page and the help page, whose collapsible entries open one
// at a time, links to the maker's pages opened in the system browser, and the way back.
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

    void ShowAboutContent();
    void ShowHelpContent();
    // Entry `index` opens or closes; every other entry closes.
    void OnAccordianClick(int index);
    void OpenLink(const std::string& url);
    // Back to the home screen's main panel.
    void GoBack();

protected:
    void Start() override;
};

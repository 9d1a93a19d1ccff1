// The grown-ups' panel template (GrownUpsPanel runs it): two volume rows, three switches, Music
// Time's starting duration, the data folder and its button, and a close button.
#pragma once

namespace pb {
class SceneNode;
}

namespace GrownUpsPanelBuilder {

inline constexpr const char* TemplateName = "Grown-ups Panel";
pb::SceneNode* Template();

}  // namespace GrownUpsPanelBuilder

// The parental gate's panel: a dimmed screen that closes the gate when tapped, and a card with
// the sum question, ten big answer buttons (1 to 10) and a round close button. Built once into
// the TemplateLibrary; AdultManager puts copies of it on the "Main Canvas".
//
//   ParentalGate::AddTo(canvas);   // in a scene builder: the scene's AdultManager
#pragma once

class AdultManager;
namespace pb {
class SceneNode;
}

namespace ParentalGate {

inline constexpr const char* TemplateName = "Parental Gate";

// The panel template (built on first use).
pb::SceneNode* Template();
// Adds the scene's AdultManager to `node`, showing Template().
AdultManager* AddTo(pb::SceneNode* node);

}  // namespace ParentalGate

/*
 * Hooks the object's button up to OnTapped, which finds the controller by name, reports the kind,
 * plays the burst and destroys the object. If the controller is not found, the object stays and
 * can be tapped again.
 */
#include "app/games/tap/ScoreCollection.h"

#include "app/games/CatchScoring.h"
#include "app/games/tap/ScoreControllerClick.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

using namespace pb;

void ScoreCollection::Start() {
    if (Button* button = GetComponent<Button>()) {
        // The listener holds a handle instead of a bare pointer, so a click that comes after this
        // component has gone does nothing.
        Handle<ScoreCollection> self(this);
        button->onClick.AddListener([self] {
            if (ScoreCollection* s = self.Get()) s->OnTapped();
        });
    }
}

void ScoreCollection::OnTapped() {
    SceneNode* target = SceneNode::Find("Character");
    if (!target) {
        Log::Error("Target object is not assigned.");
        return;
    }
    ScoreControllerClick* controller = target->GetComponent<ScoreControllerClick>();
    if (!controller) {
        Log::Error("TargetScript is not attached to the target object.");
        return;
    }
    controller->OnTouchAction(objectIndex);
    if (const SceneNode* burst = explosionObject.Get()) {
        Vec3 at = transform().position();
        // The burst goes under the parent, because this node is destroyed right after and would
        // take its children along.
        CatchScoring::PlayBurst(*burst, node()->parent(), {at.x, at.y, 0}, &explostionAssets, BurstSeconds);
    }
    Destroy(node());
}

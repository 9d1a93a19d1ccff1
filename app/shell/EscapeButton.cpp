/*
 * Keeps an engine-wide list of enabled marks in the order they were enabled. OnEnable appends and
 * OnDisable removes, so a mark that is shown again becomes the newest. Top searches the list from
 * its end, and Press fires the click event of the button beside the mark.
 */
#include "app/shell/EscapeButton.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"
#include "engine/ui/Button.h"

namespace {
// Enabled marks, oldest first.
struct EscapeButtons {
    std::vector<pb::Handle<EscapeButton>> shown;
};
EscapeButtons& S() {
    return pb::Engine::Current().Service<EscapeButtons>();
}
}  // namespace

void EscapeButton::OnEnable() {
    S().shown.emplace_back(this);
}

void EscapeButton::OnDisable() {
    // Entries whose component no longer exists are dropped in the same pass.
    std::erase_if(S().shown, [this](const pb::Handle<EscapeButton>& h) { return !h || h.Get() == this; });
}

EscapeButton* EscapeButton::Top() {
    auto& shown = S().shown;
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        EscapeButton* b = it->Get();
        if (!b || !b->isActiveAndEnabled()) continue;
        pb::Button* button = b->node()->GetComponent<pb::Button>();
        // A newest button that can't be clicked is passed over, and an older one may be returned
        // instead.
        if (button && button->IsInteractable()) return b;
    }
    return nullptr;
}

// Invokes the event without asking whether the button is interactable; Top has made that check for
// its callers.
void EscapeButton::Press() {
    if (pb::Button* button = node()->GetComponent<pb::Button>()) button->onClick.Invoke();
}

/*
 * Guards an action behind an addition question. ShowAdultPanel stores two callbacks and builds the
 * panel, and WireButtons connects its answer and close buttons. Each decision goes through Finish,
 * which removes the panel and then runs at most one of the callbacks: the right answer gives
 * onComplete, while a wrong answer, a close or a newer request gives OnError.
 */
#include "app/cloud/AdultManager.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

// The first node named `name` at or below `root`, active or not.
pb::SceneNode* FindBelow(pb::SceneNode* root, const std::string& name) {
    pb::SceneNode* found = nullptr;
    // The walk visits the remaining nodes too; the test on found keeps the first match.
    root->Walk([&](pb::SceneNode* n) {
        if (!found && n->name() == name) found = n;
    });
    return found;
}

pb::Button* ButtonBelow(pb::SceneNode* root, const std::string& name) {
    pb::SceneNode* n = FindBelow(root, name);
    return n ? n->GetComponent<pb::Button>() : nullptr;
}

}  // namespace

AdultManager* AdultManager::Instance() {
    return pb::SingletonSlot<AdultManager>::Instance();
}

void AdultManager::Awake() {
    pb::ClaimSingleton(pb::SingletonSlot<AdultManager>::Get(), this, false);
}

std::pair<int, int> AdultManager::CreateTwoNumbersWithSumLessThan10() {
    // Drawing both again until the sum fits keeps all 66 pairs equally likely.
    int first = 0, second = 0;
    // A sum of 10 is kept, as with 4 and 6, while 7 and 5 are drawn again. Of the 121 possible
    // pairs, 11 + 10 + ... + 1 = 66 pass.
    do {
        first = pb::Random::Range(0, 11);
        second = pb::Random::Range(0, 11);
    } while (first + second > 10);
    return {first, second};
}

void AdultManager::ShowAdultPanel(std::function<void()> onComplete, std::function<void()> OnError) {
    // Only one request can be open; the older one ends with its error action, and its onComplete
    // is overwritten below.
    if (isOpen()) Finish(std::exchange(_OnError, nullptr));
    _onComplete = std::move(onComplete);
    _OnError = std::move(OnError);

    pb::SceneNode* canvas = pb::SceneNode::Find("Main Canvas");
    const char* missing = !modal    ? "no panel template is set"
                          : !canvas ? "the scene has no \"Main Canvas\""
                                    : nullptr;
    if (missing) {
        // Without a panel nobody can answer: the gate stays shut.
        pb::Log::Error(std::string("[AdultManager] Cannot show the gate: ") + missing);
        _onComplete = nullptr;
        Finish(std::exchange(_OnError, nullptr));
        return;
    }
    pb::SceneNode* panel = pb::Instantiate(*modal, canvas, false);
    // As the last sibling the panel is drawn over the canvas's other children.
    panel->SetAsLastSibling();
    // Taps compare their own panel with this handle, so it has to name the new panel before one
    // can count.
    _modal = panel;

    auto [first, second] = CreateTwoNumbersWithSumLessThan10();
    sum = first + second;
    pb::SceneNode* question = FindBelow(panel, "Question");
    pb::Text* label = question ? question->GetComponentInChildren<pb::Text>(true) : nullptr;
    if (label)
        label->text = std::to_string(first) + "+" + std::to_string(second) + "=";
    else
        pb::Log::Warning("[AdultManager] The gate panel has no \"Question\" text");
    WireButtons(panel);
}

void AdultManager::WireButtons(pb::SceneNode* panel) {
    pb::Handle<AdultManager> self(this);
    pb::Handle<pb::SceneNode> owner(panel);
    // A tap counts only while its panel is the open one: a decided panel ignores further taps.
    auto live = [self, owner]() -> AdultManager* {
        AdultManager* m = self.Get();
        return m && owner && m->_modal == owner ? m : nullptr;
    };
    for (const std::string& name : buttons) {
        int answer = 0;
        auto underscore = name.find('_');
        const char* begin = name.data() + (underscore == std::string::npos ? name.size() : underscore + 1);
        const char* end = name.data() + name.size();
        // The answer is the number after the first underscore: a name like "Answer_7" gives 7. The
        // ptr test rejects trailing characters, as in "Answer_7a"; without an underscore the range
        // is empty and parsing fails.
        auto parsed = std::from_chars(begin, end, answer);
        pb::Button* button = ButtonBelow(panel, name);
        if (underscore == std::string::npos || parsed.ec != std::errc() || parsed.ptr != end || !button) {
            pb::Log::Warning("[AdultManager] Skipping answer button \"" + name + "\"");
            continue;
        }
        button->onClick.AddListener([live, answer] {
            if (AdultManager* m = live()) m->CheckSum(answer);
        });
    }
    for (const char* name : {"AdultCloseButton", "AdultClosePanel"}) {
        pb::Button* button = ButtonBelow(panel, name);
        if (!button) {
            pb::Log::Warning(std::string("[AdultManager] The gate panel has no \"") + name + "\" button");
            continue;
        }
        button->onClick.AddListener([live] {
            if (AdultManager* m = live()) m->OnClose();
        });
    }
}

void AdultManager::CheckSum(int num) {
    // Both callbacks leave the fields before either runs, so an action that opens the gate again
    // can store new ones without losing them. One answer decides: a wrong one closes the panel
    // too.
    auto complete = std::exchange(_onComplete, nullptr);
    auto error = std::exchange(_OnError, nullptr);
    Finish(num == sum ? std::move(complete) : std::move(error));
}

void AdultManager::OnClose() {
    // Closing counts as not passing.
    _onComplete = nullptr;
    Finish(std::exchange(_OnError, nullptr));
}

void AdultManager::Finish(std::function<void()> action) {
    // The panel is gone before the action runs, so an action may open the gate again.
    if (pb::SceneNode* panel = _modal.Get()) pb::Destroy(panel);
    _modal.Reset();
    if (action) action();
}

void AdultManager::OnDestroy() {
    // Unlike Finish, this runs neither callback, so an open request ends silently.
    if (pb::SceneNode* panel = _modal.Get()) pb::Destroy(panel);
    _modal.Reset();
    _onComplete = nullptr;
    _OnError = nullptr;
}

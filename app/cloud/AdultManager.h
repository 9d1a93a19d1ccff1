// The parental gate: a sum of two small numbers that a grown-up answers before the parts of the
// app meant for adults open. ShowAdultPanel puts a fresh copy of `modal` on the "Main Canvas";
// one tap decides: the right answer runs onComplete, a wrong one or a close button runs
// OnError, and the panel goes away in every case. Each opening gets one decision.
//
//   if (AdultManager* gate = AdultManager::Instance())
//       gate->ShowAdultPanel([] { OpenAbout(); }, [] { pb::Log::Info("Error"); });
//
// The panel template needs, among its descendants: "Question" with a Text, buttons "PC_1" to
// "PC_10" (the number is the answer), and the close buttons "AdultCloseButton" and
// "AdultClosePanel".
#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace pb {
class SceneNode;
}

class AdultManager : public pb::Component {
    PB_COMPONENT(AdultManager)
  public:
    AdultManager() = default;
    // A copy keeps the settings; an open panel and its actions stay with the original.
    AdultManager(const AdultManager& o) : pb::Component(o), modal(o.modal), buttons(o.buttons), sum(o.sum) {}

    // The scene's gate, or null when the scene has none. One per scene: a second gate's node is
    // destroyed (the app's singleton rule), so a gate lives on a node of its own.
    static AdultManager* Instance();

    // The panel template, set by the scene builder.
    pb::Handle<pb::SceneNode> modal;
    std::array<std::string, 10> buttons = {"PC_1", "PC_2", "PC_3", "PC_4", "PC_5",
                                           "PC_6", "PC_7", "PC_8", "PC_9", "PC_10"};
    int sum = 0;  // the expected answer

    // Opens the gate and returns at once; the outcome arrives through one of the two actions
    // (either may be empty) while the deciding tap is handled. A gate still open is closed first
    // as a refusal, so every opening ends exactly once.
    void ShowAdultPanel(std::function<void()> onComplete, std::function<void()> OnError);
    void CheckSum(int num);
    void OnClose();
    // Two numbers from 0 to 10 whose sum is at most 10, every such pair equally likely.
    std::pair<int, int> CreateTwoNumbersWithSumLessThan10();

    // The live panel, or null when the gate is closed.
    pb::SceneNode* livePanel() const { return _modal.Get(); }
    bool isOpen() const { return livePanel() != nullptr; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    // Ends the current opening: runs `action` (already detached from the gate) and removes the panel.
    void Finish(std::function<void()> action);
    // Wires the answer and close buttons of `panel` to this gate.
    void WireButtons(pb::SceneNode* panel);

    pb::Handle<pb::SceneNode> _modal;
    std::function<void()> _onComplete;
    std::function<void()> _OnError;
};

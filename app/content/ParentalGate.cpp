/*
 * Lays out the sum question's panel as a detached node tree and hands it to the TemplateLibrary,
 * which runs Build() when it has no template of that name yet. Template() gives out this one
 * shared tree, and AddTo() sets it as the modal of a new AdultManager on a child node of its own.
 * Creation order is drawing order here: the shade first, then the card's shadow, then the card.
 */
#include "app/content/ParentalGate.h"

#include <memory>
#include <string>

#include "app/cloud/AdultManager.h"
#include "app/content/Palette.h"
#include "app/content/UiKit.h"
#include "engine/core/SceneNode.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ParentalGate {
namespace {

using pb::Rect;

// The card, centred on the reference canvas; everything below is placed inside it.
constexpr Rect kCard{300, 130, 1320, 820};
constexpr float kAnswerWidth = 200, kAnswerHeight = 160, kAnswerGap = 36;
// Colours that keep white numbers easy to read; the second row shifts them along.
constexpr pb::Color kAnswerColors[] = {Palette::Berry, Palette::Orange, Palette::Mint, Palette::Ocean,
                                       Palette::Grape};

std::unique_ptr<pb::SceneNode> Build() {
    auto root = pb::SceneNode::CreateDetached(TemplateName);
    UiKit::Stretch(root.get());

    // Tapping beside the card closes the gate, and nothing behind it takes the tap.
    pb::Image* shade = UiKit::Backdrop(root.get(), "AdultClosePanel", Palette::Shade);
    shade->node()->AddComponent<pb::Button>();

    // The shadow lies 14 units lower than the card and ignores raycasts, so a tap on the strip
    // that shows still reaches the shade's button.
    UiKit::Panel(root.get(), "Card Shadow", {kCard.x, kCard.y - 14, kCard.width, kCard.height},
                 pb::Color(0, 0, 0, 0.2f), 64)
        ->raycastTarget = false;
    // Unlike its shadow, the card takes raycasts, so a tap between the answers stops here and does
    // not close the gate.
    pb::SceneNode* card = UiKit::Panel(root.get(), "Card", kCard, Palette::Cream, 64)->node();

    UiKit::Label(card, "Title", "Grown-ups only", {160, 690, 1000, 90}, 64, Palette::Grape);
    UiKit::Label(card, "Hint", "Tap the answer", {160, 630, 1000, 60}, 40, Palette::Ink, false);

    pb::SceneNode* bubble =
        UiKit::Panel(card, "Question Bubble", {430, 420, 460, 190}, Palette::Sun, 60)->node();
    bubble->GetComponent<pb::Image>()->raycastTarget = false;
    UiKit::Label(bubble, "Question", "0+0=", {0, 0, 460, 190}, 140, Palette::Ink);

    // Two rows of five, 1 to 5 on top.
    const float rowWidth = 5 * kAnswerWidth + 4 * kAnswerGap;
    // The row is 5 * 200 + 4 * 36 = 1144 wide, which leaves 88 units on either side of it.
    const float left = (kCard.width - rowWidth) / 2;
    // Answer 7, for example, has column 1 in the lower row: x = 88 + 236 = 324, y = 40 and colour
    // (1 + 2) % 5 = 3, Ocean, under the Orange 2.
    for (int answer = 1; answer <= 10; ++answer) {
        int column = (answer - 1) % 5;
        float y = answer <= 5 ? 230 : 40;
        Rect r{left + column * (kAnswerWidth + kAnswerGap), y, kAnswerWidth, kAnswerHeight};
        UiKit::BigButton(card, "PC_" + std::to_string(answer), std::to_string(answer), r,
                         kAnswerColors[(column + (answer <= 5 ? 0 : 2)) % 5], 96);
    }

    UiKit::RoundButton(card, "AdultCloseButton", "\xC3\x97", {kCard.width - 30, kCard.height - 30}, 120,
                       Palette::Berry, 84);
    return root;
}

}  // namespace

pb::SceneNode* Template() {
    return pb::TemplateLibrary::GetOrBuild(TemplateName, Build);
}

AdultManager* AddTo(pb::SceneNode* node) {
    pb::SceneNode* holder = pb::SceneNode::Create("Parental Gate");
    holder->SetParent(node, false);
    auto* gate = holder->AddComponent<AdultManager>();
    gate->modal = Template();
    return gate;
}

}  // namespace ParentalGate

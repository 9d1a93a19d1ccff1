// "Splash": the first scene. It holds the persistent services, the ad overlay, the logo, and the
// splash and consent panel templates that SplashManager shows.
#include <memory>

#include "app/ads/AdManager.h"
#include "app/ads/AdOverlay.h"
#include "app/ads/InterstitialAdManager.h"
#include "app/cloud/NetworkConnectionChecker.h"
#include "app/content/Palette.h"
#include "app/content/PrivacyPolicyCard.h"
#include "app/content/SceneBuilders.h"
#include "app/content/UiKit.h"
#include "app/shell/BackKeyHandler.h"
#include "app/shell/EscapeButton.h"
#include "app/shell/SceneNavigator.h"
#include "app/shell/SplashManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Screen.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace pb;

namespace {

// Both panel roots are placed on this rect, so their children can be given in whole-screen units.
// Y grows upwards: the splash title at 560 stands above the subtitle at 420.
constexpr Rect kScreen{0, 0, kReferenceWidth, kReferenceHeight};

// Bright dots scattered over a backdrop: balloons of colour, never in the middle of the text.
void Confetti(SceneNode* parent) {
    // x and y are the centre of the dot and d is its diameter.
    struct Dot {
        float x, y, d;
        Color c;
    };
    const Dot dots[] = {
        {160, 880, 150, Palette::Sun},    {1700, 900, 190, Palette::Berry}, {300, 180, 120, Palette::Mint},
        {1560, 170, 140, Palette::Grape}, {980, 980, 70, Palette::Orange},  {90, 520, 80, Palette::Ocean},
        {1840, 540, 90, Palette::Orange}, {640, 90, 60, Palette::Berry},    {1260, 70, 75, Palette::Sun}};
    int i = 0;
    // Panel takes a corner and a size, so half the diameter comes off the centre: the first dot
    // (160, 880, 150) becomes {85, 805, 150, 150}. A corner radius of half the side, here 75,
    // turns that square into a circle. With raycastTarget off a dot never catches a tap meant for
    // something else.
    for (const Dot& d : dots)
        UiKit::Panel(parent, "Dot " + std::to_string(i++), {d.x - d.d / 2, d.y - d.d / 2, d.d, d.d}, d.c,
                     d.d / 2)
            ->raycastTarget = false;
}

// Returns a detached tree that TemplateLibrary takes over under the name given in BuildSplash. The
// order of the calls is the stacking order: backdrop, then dots, then the card with its text, then
// the button.
std::unique_ptr<SceneNode> BuildSplashPanel() {
    auto root = SceneNode::CreateDetached("Splash Panel");
    UiKit::Place(root.get(), kScreen);
    UiKit::Backdrop(root.get(), "Backdrop", Palette::Sky);
    Confetti(root.get());
    UiKit::Panel(root.get(), "Card", {460, 300, 1000, 520}, Palette::Cream, 80);
    UiKit::Label(root.get(), "Title", "Playband", {460, 560, 1000, 200}, 150, Palette::Berry);
    UiKit::Label(root.get(), "Subtitle", "Tap, sing and play!", {460, 420, 1000, 120}, 64, Palette::Ink);
    Button* skip = UiKit::RoundButton(root.get(), "Skip", "Go!", {1700, 150}, 220, Palette::Mint, 72, false);
    // No click handler is bound in this builder. The tag is what marks the button for code
    // elsewhere, so it must not change on its own.
    skip->node()->SetTag("Spawn1_1");
    return root;
}

// The rows are laid out by hand, from the bottom: buttons from 190 to 350, the line about what
// goes out from 400 to 540, the body from 570 to 760, the title from 760 up. A taller row has to
// take its space from a neighbour.
std::unique_ptr<SceneNode> BuildConsentPanel() {
    auto root = SceneNode::CreateDetached("Privacy Panel");
    UiKit::Place(root.get(), kScreen);
    UiKit::Backdrop(root.get(), "Shade", Palette::SkyDeep);
    UiKit::Panel(root.get(), "Card", {260, 140, 1400, 800}, Palette::Cream, 80);
    UiKit::Label(root.get(), "Title", "Hello, grown-ups!", {260, 760, 1400, 140}, 84, Palette::Grape);
    UiKit::Label(root.get(), "Body",
                 "Playband is made for small children. It shows a few ads chosen for kids, and counts which "
                 "parts of the app are played. Please read our privacy policy, then tap \"I agree\".",
                 {340, 570, 1240, 190}, 40, Palette::Ink, false);
    // What goes out, in one line, put together from translated parts (so no catalog key of its own).
    UiKit::Label(root.get(), "What Goes Out", PrivacyPolicyCard::WhatGoesOut(), {340, 400, 1240, 140}, 34,
                 Palette::SkyDeep, false)
        ->msgid.clear();
    // The three buttons share one row with gaps of 20: 330 to 770, 790 to 1130 and 1150 to 1590.
    // As on the splash panel, none gets a handler here.
    Button* accept =
        UiKit::BigButton(root.get(), "Accept", "I agree", {1150, 190, 440, 160}, Palette::Mint, 64);
    accept->node()->SetTag("Selector_3");
    Button* read = UiKit::BigButton(root.get(), "Read Policy", "Read the policy", {330, 190, 440, 160},
                                    Palette::Ocean, 52);
    read->node()->SetTag("Selector_1");
    // This button is known by its node name instead of a tag. The name comes from SplashManager's
    // own constant, so the two cannot drift apart.
    UiKit::BigButton(root.get(), SplashManager::ReadHereButtonName, "Read it here", {790, 190, 340, 160},
                     Palette::Grape, 46);
    return root;
}

// The ad stand-in made visible, above every scene.
void BuildAdOverlay() {
    SceneNode* canvas = UiKit::MainCanvas("Ad Overlay", 100);
    // Replaces whatever tag the canvas helper set, so this lasting canvas does not answer to it
    // beside the canvas of a scene.
    canvas->SetTag("Untagged");
    DontDestroyOnLoad(canvas);
    auto* overlay = canvas->AddComponent<AdOverlay>();
    // In headless (scripted) runs nobody is there to close the card.
    if (WallClock::simulated()) overlay->autoCloseAfter = 3;

    SceneNode* strip = UiKit::Node(canvas, "Banner Ad", {560, kReferenceHeight - 90, 800, 90});
    // Image and Button sit on the strip itself, which makes its whole area the click target. The
    // label's rect is relative to the strip, hence its start at 0, 0.
    auto* bg = strip->AddComponent<Image>();
    bg->color = Palette::White;
    // The spaces after the escape are needed: a hex escape swallows every hex digit that follows,
    // and the C of the next word is one.
    UiKit::Label(strip, "Text", "Ad  \xC2\xB7  Colouring book for kids", {0, 0, 800, 90}, 38, Palette::Ink,
                 false);
    strip->AddComponent<Button>()->onClick.AddBinding(overlay, &AdOverlay::ClickBanner);
    strip->SetActive(false);

    // The card node fills the canvas, so its children use screen units and the shade covers
    // everything below.
    SceneNode* card = UiKit::FillNode(canvas, "Interstitial Ad");
    UiKit::Backdrop(card, "Shade", Palette::Shade);
    UiKit::Panel(card, "Card", {360, 140, 1200, 800}, Palette::White, 60);
    UiKit::Label(card, "Title", "Advertisement", {360, 720, 1200, 140}, 80, Palette::Grape);
    UiKit::Label(card, "Body", "Bubble Bath Fun - a game for little ones", {360, 460, 1200, 200}, 56,
                 Palette::Ink);
    Button* close = UiKit::RoundButton(card, "Close", "\xC3\x97", {1480, 860}, 150, Palette::Berry, 96);
    close->onClick.AddBinding(overlay, &AdOverlay::CloseInterstitial);
    close->node()->AddComponent<EscapeButton>();  // Escape closes an ad card as its button does
    card->SetActive(false);

    // Both nodes start inactive, and the overlay reaches them through these two fields.
    overlay->bannerStrip = strip;
    overlay->interstitialCard = card;
}

void BuildSplash() {
    SceneNode* services = SceneNode::Create("App Services");
    services->AddComponent<SceneNavigator>()->persistUnlockedScenes = true;
    services->AddComponent<AdManager>();
    services->AddComponent<InterstitialAdManager>();
    services->AddComponent<NetworkConnectionChecker>();
    services->AddComponent<BackKeyHandler>();
    BuildAdOverlay();

    SceneNode* canvas = UiKit::MainCanvas();
    Image* logo = UiKit::Backdrop(canvas, "Logo Panel", Palette::Cream);
    // A child of the logo backdrop, so it is shown and hidden together with the node given to
    // SplashManager as logoPanel.
    UiKit::Label(logo->node(), "Logo", "Playband", {0, 390, kReferenceWidth, 300}, 180, Palette::Berry);

    auto* splash = SceneNode::Create("Splash Manager")->AddComponent<SplashManager>();
    splash->logoPanel = logo->node();
    splash->mainCanvas = canvas;
    // Built on the first call and found by name after that, so the name must be unique in the
    // library.
    splash->splashPanel = TemplateLibrary::GetOrBuild("Splash Panel", BuildSplashPanel);
    splash->privacyPolicyPanel = TemplateLibrary::GetOrBuild("Privacy Panel", BuildConsentPanel);
    splash->privacyCard = PrivacyPolicyCard::Template();
}

}  // namespace

void RegisterSplashScene(Engine& engine) {
    // Passes the function itself, not its result: nothing is built at registration.
    engine.scenes().Register("Splash", BuildSplash);
}

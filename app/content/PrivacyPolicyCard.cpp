/*
 * Builds a full-screen card with the policy text, and the sentence about outgoing requests that is
 * also part of that text. Build makes the node tree detached and the template library holds it
 * under one name. The paragraphs are translated and joined while the card is being built. The host
 * names and the interval come from NetworkConnectionChecker's defaults, so the wording follows
 * when those change.
 */
#include "app/content/PrivacyPolicyCard.h"

#include <cmath>
#include <memory>

#include "app/cloud/NetworkConnectionChecker.h"
#include "app/content/Palette.h"
#include "app/content/UiKit.h"
#include "app/shared/DismissablePanel.h"
#include "app/shell/EscapeButton.h"
#include "app/shell/SplashManager.h"
#include "engine/core/Catalog.h"
#include "engine/core/Format.h"
#include "engine/core/SceneNode.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace PrivacyPolicyCard {
namespace {

// "https://www.google.com/" -> "www.google.com"
std::string Host(const std::string& url) {
    size_t start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    return url.substr(start, url.find_first_of("/?#", start) - start);
}

std::unique_ptr<pb::SceneNode> Build() {
    auto root = pb::SceneNode::CreateDetached("Privacy Policy Card");
    UiKit::Stretch(root.get());
    auto* panel = root->AddComponent<DismissablePanel>();
    UiKit::Backdrop(root.get(), "Shade", Palette::Shade);
    UiKit::Panel(root.get(), "Card", {200, 50, 1520, 980}, Palette::Cream, 70);
    UiKit::Label(root.get(), "Title", "Our privacy policy", {200, 890, 1520, 110}, 72, Palette::Grape);
    pb::Text* note = UiKit::Label(root.get(), SplashManager::NoBrowserNoteName,
                                  "No web browser opened, so here is the policy inside the app.",
                                  {260, 830, 1400, 60}, 36, Palette::Berry);
    // Hidden from the start. The node's name is SplashManager's own constant, so the two cannot
    // drift apart as a literal could.
    note->node()->SetActive(false);
    // One paragraph a line; each is translated on its own.
    const std::string policy =
        pb::Tr(
            "Playband keeps what it stores on this device: its settings, the songs recorded in the composer, "
            "and "
            "a log of what the app did. There are no accounts and it asks for no names.") +
        "\n" +
        pb::Tr(
            "Ads are chosen for children: the ad network is told that the player is a child, so it shows no "
            "personal ads. Which parts of the app are played is counted in a file on this device.") +
        "\n" + WhatGoesOut() + " " +
        pb::Tr("Those sites see this computer's internet address, as every web site does.") + "\n" +
        pb::Tr(
            "A grown-up can turn the ads and the internet off: tap \"i\" on the home screen, answer the sum, "
            "then \"Grown-ups\".") +
        "\n" + pb::Format(pb::Tr("Questions: {0}"), PLAYBAND_POLICY_HOST "/contact.html");
    // The joined text is already translated and is no catalog entry as a whole, so its msgid is
    // emptied.
    UiKit::Label(root.get(), "Text", policy, {280, 190, 1360, 620}, 31, Palette::Ink, false)->msgid.clear();
    pb::Button* close =
        UiKit::BigButton(root.get(), "Close Policy", "Close", {760, 70, 400, 105}, Palette::Mint, 52);
    close->onClick.AddBinding(panel, &DismissablePanel::Dismiss);
    close->node()->AddComponent<EscapeButton>();
    return root;
}

}  // namespace

pb::SceneNode* Template() {
    return pb::TemplateLibrary::GetOrBuild("Privacy Policy Card", Build);
}

std::string WhatGoesOut() {
    const auto& urls = NetworkConnectionChecker::DefaultPingUrls;
    std::string hosts;
    // Grows the list as a sentence: three hosts a, b and c give "a", then "a, b", then "a, b and
    // c", with the last joint translated. The test for the first host comes before the one for the
    // last, so a single address gets no "and"; with no addresses the string stays empty.
    for (size_t i = 0; i < urls.size(); ++i)
        hosts = i == 0                 ? Host(urls[i])
                : i + 1 == urls.size() ? pb::Format(pb::Tr("{0} and {1}"), hosts, Host(urls[i]))
                                       : hosts + ", " + Host(urls[i]);
    // The interval is rounded to the nearest whole second, not cut: 29.6 would read as 30.
    return pb::Format(pb::Tr("To see whether it is online, Playband fetches the front pages of {0} every {1} "
                             "seconds. Nothing about your child is sent."),
                      hosts, int(std::lround(NetworkConnectionChecker::DefaultCheckInterval)));
}

}  // namespace PrivacyPolicyCard

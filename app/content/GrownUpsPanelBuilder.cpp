/*
 * Lays out the grown-ups' settings card as a detached node tree and hands it out as a shared
 * template. The GrownUpsPanel component goes on the root first; each row then binds its buttons to
 * that component's methods and stores the texts and marks it has to update in the component's
 * fields. No setting is read here, so the values in the labels are placeholders. Positions are
 * fixed reference pixels, so a new row or a wider button has to be fitted in by hand.
 */
#include "app/content/GrownUpsPanelBuilder.h"

#include <functional>
#include <memory>
#include <string>

#include "app/content/Palette.h"
#include "app/content/UiKit.h"
#include "app/grownups/GrownUpsPanel.h"
#include "app/shell/EscapeButton.h"
#include "engine/core/Catalog.h"
#include "engine/core/SceneNode.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RoundedRectSprite.h"
#include "engine/ui/Text.h"

namespace GrownUpsPanelBuilder {
namespace {

using pb::Rect;
constexpr float kLeft = 260;      // labels start here
constexpr float kRowLabel = 520;  // width of a row's label

// Finds the caption below a button's node, so the panel can rewrite it later. The button must have
// a text under it.
pb::Text* TextOf(pb::Button* b) {
    return b->node()->GetComponentInChildren<pb::Text>(true);
}

// "Music volume   [-]  75%  [+]"
pb::Text* VolumeRow(pb::SceneNode* root, GrownUpsPanel* panel, const std::string& name, float y,
                    void (GrownUpsPanel::*quieter)(), void (GrownUpsPanel::*louder)()) {
    // The name is both the caption and the prefix of the row's node names. Across, the label ends
    // at 780, then come quieter at 820 to 970, the value at 990 to 1210 and louder at 1230 to
    // 1380.
    UiKit::Label(root, name + " Label", name, {kLeft, y, kRowLabel, 110}, 48, Palette::Ink);
    UiKit::BigButton(root, name + " Quieter", "\xE2\x88\x92", {820, y, 150, 110}, Palette::Ocean, 80)
        ->onClick.AddBinding(panel, quieter);
    pb::Text* value = UiKit::Label(root, name + " Value", "100%", {990, y, 220, 110}, 56, Palette::Grape);
    UiKit::BigButton(root, name + " Louder", "+", {1230, y, 150, 110}, Palette::Ocean, 80)
        ->onClick.AddBinding(panel, louder);
    return value;
}

// The caller owns the returned tree; the raw pointers used inside are borrowed from it.
std::unique_ptr<pb::SceneNode> Build() {
    auto root = pb::SceneNode::CreateDetached(TemplateName);
    UiKit::Stretch(root.get());
    pb::SceneNode* r = root.get();
    auto* panel = r->AddComponent<GrownUpsPanel>();
    UiKit::Backdrop(r, "Shade", Palette::Shade);
    UiKit::Panel(r, "Card", {160, 30, 1600, 1020}, Palette::Cream, 70);
    UiKit::Label(r, "Title", "For grown-ups", {160, 920, 1600, 110}, 80, Palette::Grape);
    // The language, named in its own words, in the title row.
    pb::Button* language =
        UiKit::BigButton(r, "Language Switch", "", {210, 935, 420, 90}, Palette::Ocean, 36);
    // Added by hand under the button, so that TextOf has a text to find for languageText.
    UiKit::Label(language->node(), "Label", "", {15, 0, 390, 90}, 36, Palette::White);
    language->onClick.AddBinding(panel, &GrownUpsPanel::NextLanguage);
    panel->languageText = TextOf(language);

    panel->musicVolumeText = VolumeRow(r, panel, pb::N_("Music volume"), 790, &GrownUpsPanel::MusicQuieter,
                                       &GrownUpsPanel::MusicLouder);
    panel->soundVolumeText = VolumeRow(r, panel, pb::N_("Sound volume"), 660, &GrownUpsPanel::SoundQuieter,
                                       &GrownUpsPanel::SoundLouder);

    // Three switches in a row; each button's label says its state.
    struct Switch {
        const char* name;
        const char* label;  // until the panel says the state
        pb::Color color;
        // Pointers to members let one loop wire three different methods and fields.
        void (GrownUpsPanel::*toggle)();
        pb::Handle<pb::Text> GrownUpsPanel::*text;
    };
    const Switch switches[] = {
        {"Mute Switch", pb::N_("Mute"), Palette::Berry, &GrownUpsPanel::ToggleMute, &GrownUpsPanel::muteText},
        {"Ads Switch", pb::N_("Show ads"), Palette::Orange, &GrownUpsPanel::ToggleShowAds,
         &GrownUpsPanel::showAdsText},
        {"Internet Switch", pb::N_("Use the internet"), Palette::Mint, &GrownUpsPanel::ToggleUseInternet,
         &GrownUpsPanel::useInternetText}};
    for (int i = 0; i < 3; ++i) {
        // With a step of 480 the switches start at 260, 740 and 1220. The last ends at 1660,
        // inside the card's right edge at 1760.
        pb::Button* b = UiKit::BigButton(r, switches[i].name, switches[i].label,
                                         {kLeft + i * 480.f, 510, 440, 120}, switches[i].color, 42);
        b->onClick.AddBinding(panel, switches[i].toggle);
        // The dot binds tighter than ->*, so this picks the field named by the table row and then
        // writes it on the panel.
        panel->*switches[i].text = TextOf(b);
    }

    UiKit::Label(r, "Music Time Label", "Music Time starts with", {kLeft, 370, kRowLabel + 60, 110}, 44,
                 Palette::Ink);
    // The order is a contract: the same index goes to SetMusicTimeDefault and picks the slot in
    // musicTimeMarks.
    const char* options[] = {pb::N_("Always"), pb::N_("5 min"), pb::N_("15 min")};
    for (int i = 0; i < 3; ++i) {
        // Buttons start at 880, 1150 and 1420, 30 apart. Each ring reaches 12 past its button,
        // which leaves 6 between neighbouring rings.
        const float x = 880 + i * 270.f, w = 240, h = 110;
        pb::Button* b = UiKit::BigButton(r, std::string("Music Time ") + options[i], options[i],
                                         {x, 370, w, h}, Palette::Tiles[i + 2], 46);
        b->onClick.AddBinding<GrownUpsPanel>(
            panel, std::function<void(GrownUpsPanel*)>([i](GrownUpsPanel* p) { p->SetMusicTimeDefault(i); }));
        // A ring around the chosen one.
        pb::SceneNode* mark = UiKit::Node(b->node(), "Chosen", {-12, -12, w + 24, h + 24});
        auto* ring = mark->AddComponent<pb::Image>();
        ring->sprite = pb::RoundedRectSprite::Get(160, 160, 60, pb::Color::White(), 12);
        // Sliced stretching keeps the rounded corners in shape when the square sprite is drawn at
        // 264 by 134.
        ring->type = pb::Image::Type::Sliced;
        ring->color = Palette::Ink;
        // The ring lies over the button and must not take its taps.
        ring->raycastTarget = false;
        panel->musicTimeMarks[i] = mark;
    }

    UiKit::Label(r, "Data Folder Label", "Data folder (settings, recordings):", {kLeft, 250, 900, 70}, 38,
                 Palette::Ink, false);
    panel->dataFolderText =
        UiKit::Label(r, "Data Folder Path", "", {kLeft, 180, 1000, 70}, 32, Palette::SkyDeep, false);
    UiKit::BigButton(r, "Open Folder", "Open folder", {1290, 180, 370, 130}, Palette::SkyDeep, 46)
        ->onClick.AddBinding(panel, &GrownUpsPanel::OpenDataFolder);
    pb::Text* note = UiKit::Label(r, "Folder Note", "", {kLeft, 90, 1400, 70}, 34, Palette::Berry, false);
    // Hidden from the start, with no words yet; the panel gets the text itself, and through it the
    // node.
    note->node()->SetActive(false);
    panel->folderNote = note;

    pb::Button* close =
        UiKit::RoundButton(r, "Close Grown-ups", "\xC3\x97", {1700, 990}, 130, Palette::Berry, 84);
    close->onClick.AddBinding(panel, &GrownUpsPanel::Close);
    close->node()->AddComponent<EscapeButton>();
    return root;
}

}  // namespace

// Returns a borrowed pointer to the template, not a panel on the screen. TemplateName is both the
// library key and the root node's name.
pb::SceneNode* Template() {
    return pb::TemplateLibrary::GetOrBuild(TemplateName, Build);
}

}  // namespace GrownUpsPanelBuilder

/*
 * Turns taps on the panel into changes of GrownUpSettings and shows the outcome. The panel holds
 * no values of its own: an action reads the current setting, stores the new one, and calls
 * Refresh, which reads everything back and rewrites the labels and marks. What is on screen is
 * therefore the stored value after clamping, not the requested one. Labels and marks that are not
 * wired up are skipped.
 */
#include "app/grownups/GrownUpsPanel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/grownups/AppLanguage.h"
#include "app/grownups/GrownUpSettings.h"
#include "engine/core/Catalog.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneNode.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"

using namespace pb;

namespace {

std::string Percent(float v) {
    return std::to_string(int(std::lround(v * 100))) + "%";
}
std::string OnOff(bool on) {
    return on ? pb::Tr("On") : pb::Tr("Off");
}
// Steps land on whole quarters, whatever the saved value was.
float Stepped(float v, float delta) {
    // Adds the step first, then rounds to a multiple of VolumeStep, then clamps. From 0.6 a step
    // up gives 0.85 / 0.25 = 3.4, rounded to 3, so 0.75; from 0.9 it gives 1.15 / 0.25 = 4.6,
    // rounded to 5, so 1.25, clamped to 1.
    return std::clamp(std::round((v + delta) / GrownUpsPanel::VolumeStep) * GrownUpsPanel::VolumeStep, 0.0f,
                      1.0f);
}

}  // namespace

void GrownUpsPanel::StepMusic(float delta) {
    GrownUpSettings::SetMusicVolume(Stepped(GrownUpSettings::MusicVolume(), delta));
    Refresh();
}

void GrownUpsPanel::StepSound(float delta) {
    GrownUpSettings::SetSoundVolume(Stepped(GrownUpSettings::SoundVolume(), delta));
    Refresh();
}

void GrownUpsPanel::ToggleMute() {
    GrownUpSettings::SetMute(!GrownUpSettings::Mute());
    Refresh();
}

void GrownUpsPanel::ToggleShowAds() {
    GrownUpSettings::SetShowAds(!GrownUpSettings::ShowAds());
    Refresh();
}

void GrownUpsPanel::ToggleUseInternet() {
    GrownUpSettings::SetUseInternet(!GrownUpSettings::UseInternet());
    Refresh();
}

void GrownUpsPanel::NextLanguage() {
    std::vector<std::string> order = {""};
    order.insert(order.end(), AppLanguage::Codes().begin(), AppLanguage::Codes().end());
    auto at = std::find(order.begin(), order.end(), GrownUpSettings::Language());
    // A saved code that is not in the list starts over at the system's language. The modulo wraps
    // the end: with four codes the list has five entries, and index 4 leads to (4 + 1) % 5 = 0.
    const size_t next = at == order.end() ? 0 : (size_t(at - order.begin()) + 1) % order.size();
    GrownUpSettings::SetLanguage(order[next]);
    // Runs after SetLanguage, which brings in the new catalog. Refresh then rebuilds the labels
    // that contain a value, such as the mute state.
    for (Text* t : SceneNode::FindObjectsOfType<Text>(true)) t->Retranslate();
    Refresh();
}

void GrownUpsPanel::SetMusicTimeDefault(int option) {
    GrownUpSettings::SetMusicTimeDefault(option);
    Refresh();
}

void GrownUpsPanel::OpenDataFolder() {
    const std::string dir = Paths::DataDir();
    if (Platform::Get().browser().OpenFolder(dir)) return;
    if (folderNote) {
        folderNote->text = pb::Tr("No file manager opened. The folder is shown above.");
        folderNote->node()->SetActive(true);
    }
}

void GrownUpsPanel::Close() {
    // Removes the whole node, not just this component; AboutManager makes a new panel from its
    // template the next time.
    Destroy(node());
}

void GrownUpsPanel::Refresh() {
    if (musicVolumeText) musicVolumeText->text = Percent(GrownUpSettings::MusicVolume());
    if (soundVolumeText) soundVolumeText->text = Percent(GrownUpSettings::SoundVolume());
    if (muteText) muteText->text = pb::Format(pb::Tr("Mute: {0}"), OnOff(GrownUpSettings::Mute()));
    if (showAdsText)
        showAdsText->text = pb::Format(pb::Tr("Show ads: {0}"), OnOff(GrownUpSettings::ShowAds()));
    if (useInternetText)
        useInternetText->text =
            pb::Format(pb::Tr("Use the internet: {0}"), OnOff(GrownUpSettings::UseInternet()));
    if (languageText)
        languageText->text =
            pb::Format(pb::Tr("Language: {0}"), AppLanguage::NativeName(GrownUpSettings::Language()));
    const int option = GrownUpSettings::MusicTimeDefault();
    // The option read is within 0..2, so exactly one index matches and the other marks go dark.
    for (int i = 0; i < 3; ++i)
        if (musicTimeMarks[i]) musicTimeMarks[i]->SetActive(i == option);
    if (dataFolderText) dataFolderText->text = Paths::DataDir();
}

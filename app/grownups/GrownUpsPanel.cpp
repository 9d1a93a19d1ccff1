#include "app/grownups/GrownUpsPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/grownups/GrownUpSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneNode.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"

using namespace pb;

namespace {

std::string Percent(float v) { return std::to_string(int(std::lround(v * 100))) + "%"; }
const char* OnOff(bool on) { return on ? "On" : "Off"; }
// Steps land on whole quarters, whatever the saved value was.
float Stepped(float v, float delta) {
    return std::clamp(std::round((v + delta) / GrownUpsPanel::VolumeStep) * GrownUpsPanel::VolumeStep, 0.0f, 1.0f);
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

void GrownUpsPanel::SetMusicTimeDefault(int option) {
    GrownUpSettings::SetMusicTimeDefault(option);
    Refresh();
}

void GrownUpsPanel::OpenDataFolder() {
    const std::string dir = Paths::DataDir();
    if (Platform::Get().browser().OpenFolder(dir)) return;
    if (folderNote) {
        folderNote->text = "No file manager opened. The folder is shown above.";
        folderNote->node()->SetActive(true);
    }
}

void GrownUpsPanel::Close() { Destroy(node()); }

void GrownUpsPanel::Refresh() {
    if (musicVolumeText) musicVolumeText->text = Percent(GrownUpSettings::MusicVolume());
    if (soundVolumeText) soundVolumeText->text = Percent(GrownUpSettings::SoundVolume());
    if (muteText) muteText->text = std::string("Mute: ") + OnOff(GrownUpSettings::Mute());
    if (showAdsText) showAdsText->text = std::string("Show ads: ") + OnOff(GrownUpSettings::ShowAds());
    if (useInternetText) useInternetText->text = std::string("Use the internet: ") + OnOff(GrownUpSettings::UseInternet());
    const int option = GrownUpSettings::MusicTimeDefault();
    for (int i = 0; i < 3; ++i)
        if (musicTimeMarks[i]) musicTimeMarks[i]->SetActive(i == option);
    if (dataFolderText) dataFolderText->text = Paths::DataDir();
}

// The grown-ups' panel, opened from the About page (so behind the parental gate): music and
// sound volume in steps of a quarter, mute, Music Time's starting duration, show ads, use the
// internet, the language, and the data folder with a button that opens it. Every change is saved
// at once; a new language shows at once on every label.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace pb {
class SceneNode;
class Text;
}  // namespace pb

class GrownUpsPanel : public pb::Component {
    PB_COMPONENT(GrownUpsPanel)
  public:
    static constexpr float VolumeStep = 0.25f;

    pb::Handle<pb::Text> musicVolumeText;
    pb::Handle<pb::Text> soundVolumeText;
    pb::Handle<pb::Text> muteText;
    pb::Handle<pb::Text> showAdsText;
    pb::Handle<pb::Text> useInternetText;
    pb::Handle<pb::Text> languageText;
    std::array<pb::Handle<pb::SceneNode>, 3> musicTimeMarks;  // always, 5 min, 15 min
    pb::Handle<pb::Text> dataFolderText;
    pb::Handle<pb::Text> folderNote;  // says so when no file manager opened

    void MusicQuieter() { StepMusic(-VolumeStep); }
    void MusicLouder() { StepMusic(VolumeStep); }
    void SoundQuieter() { StepSound(-VolumeStep); }
    void SoundLouder() { StepSound(VolumeStep); }
    void ToggleMute();
    void ToggleShowAds();
    void ToggleUseInternet();
    // The next language: the system's, then English, French, German, Spanish.
    void NextLanguage();
    void SetMusicTimeDefault(int option);
    void OpenDataFolder();
    void Close();

  protected:
    void Start() override { Refresh(); }

  private:
    void StepMusic(float delta);
    void StepSound(float delta);
    void Refresh();
};

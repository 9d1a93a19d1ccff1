// The home screen's switchboard: the main panel (tiles and mascot), the About panel behind the
// parental gate, and the music modal. While the gate or the About panel is up the mascot is
// silent; while the music modal is open the home music is paused and the voice is silent.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace pb {
class SceneNode;
}

class HomepageManager : public pb::Component {
    PB_COMPONENT(HomepageManager)
  public:
    // The mascot's object; its audio source is the voice silenced behind the gate and About panel.
    static constexpr const char* UnicornManagerName = "Unicorn Manager";

    pb::Handle<pb::SceneNode> mainPanel;
    pb::Handle<pb::SceneNode> aboutPanel;  // template
    pb::Handle<pb::SceneNode> _aboutPanel;
    pb::Handle<pb::SceneNode> mainCanvas;  // parent of the About panel
    pb::Handle<pb::AudioSource> homeAudioSource;
    pb::Handle<pb::AudioSource> talkingAudioSource;
    pb::Handle<pb::SceneNode> babyMusicModal;  // template
    pb::Handle<pb::SceneNode> _babyMusicModal;

    void ShowAboutPanel();
    void ShowMainPanel();
    void GoBack();
    // Opens the music modal (once: a second call while it is open does nothing).
    void ShowBabyMusicModal();
    void CloseBabyMusicModal();

  private:
    void OpenAboutPanel();
    static void SetUnicornVolume(float volume);
};

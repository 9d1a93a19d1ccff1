// The composer's conductor: every slot plays its loop through its own audio source, kept in
// lock-step with one master loop, so any band the child puts together plays in time. It switches
// the instrument panels, opens and closes the voice recorder (every slot is silent while it is
// open), keeps the recordings of the visit as sound buttons in a strip, and asks for an
// interstitial every few minutes (remote configuration "COMPOSER_AD_MINS").
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"

namespace pb {
class AudioSource;
class Button;
class Image;
}  // namespace pb

class ComposerManager : public pb::Component {
    PB_COMPONENT(ComposerManager)
  public:
    static constexpr const char* SectionName = "Composer";
    static constexpr const char* SavedAudioPathsKey = "SavedAudioPaths";
    // A slot loop further than this from the master (in samples) is moved back in step.
    static constexpr int MaxDriftSamples = 512;

    float defaultComposerAdMins = 2;
    std::string composerAdMinsRemoteConfigKey = "COMPOSER_AD_MINS";
    float composerAdIntervalSeconds = 120;
    pb::RoutineHandle composerAdRoutine;

    pb::Handle<pb::AudioSource> masterSource;               // the scene plays it throughout the visit
    std::vector<pb::Handle<pb::AudioSource>> slaveSources;  // slot n plays through [n - 1]
    std::vector<pb::Handle<pb::SceneNode>> composerTiles;   // the slots, in the same order
    std::vector<pb::Handle<pb::SceneNode>> instrumentPanels;
    std::vector<pb::Handle<pb::Button>> instrumentButtons;  // button i shows panel i
    std::array<pb::Color, 4> colors{pb::Color(1, 0.5f, 0.5f, 1), pb::Color(0.5f, 1, 0.5f, 1),
                                    pb::Color(0.5f, 0.5f, 1, 1), pb::Color(1, 1, 0.5f, 1)};
    pb::Handle<pb::Image> sidebar;  // may be absent
    pb::Handle<pb::SceneNode> playingEqualizer;
    pb::Handle<pb::Button> homeButton;
    pb::Handle<pb::SceneNode> recordingModal;  // may be absent
    bool isModalOpen = false;
    std::vector<std::shared_ptr<pb::AudioClip>> recordedClips;
    pb::Handle<pb::SceneNode> soundsWrapper;  // inside a horizontal scroll view
    pb::Handle<pb::SceneNode> soundTemplate;  // a RecordedAudioButton

    void PlaceObject(int slaveIndex, std::shared_ptr<pb::AudioClip> clip);
    void JustSwapClip(int slaveIndex, std::shared_ptr<pb::AudioClip> clip);
    void MuteVolume(int slaveIndex);
    void ShowRecordingModal();
    void HideRecordingModal();
    void AddRecordedClip(std::shared_ptr<pb::AudioClip> clip);
    void LoadAudioClipsFromSettingsStore();
    void RemoveRecordedClip(int index);
    void SwitchGroup(int index);

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    pb::AudioSource* Slot(int slaveIndex) const;
    void StartClip(int slaveIndex, std::shared_ptr<pb::AudioClip> clip);
    void RestartAdRoutine();
    pb::Routine AdLoop();
    void FetchInterval();
};

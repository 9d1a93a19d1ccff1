// One round of the piano-key game, on each song object next to its SongDeck. For each moment of
// the song that starts a note, a falling key appears above the piano in a lane of the current
// mode (1, 3 or 7 keys); the stop zone pauses the song when a key lands, and a tap on the piano
// key of the oldest falling key's lane plays its note, removes the key and lets the song go on.
// A finished round celebrates, shows an interstitial and moves on: 1 -> 3 -> 7 keys, then the
// next song. A MIDI keyboard plays the lanes too, by pitch.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/haptics/HapticState.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"
#include "engine/midi/MidiEvent.h"

namespace pb {
class SongDeck;
class StreamSynth;
}  // namespace pb
class MidiSceneManager;

class MidiKeySpawn : public pb::Component {
    PB_COMPONENT(MidiKeySpawn)
  public:
    static constexpr std::array<const char*, 11> pianoKeyTags = {
        "PianoKey1_1", "PianoKey3_1", "PianoKey3_2", "PianoKey3_3", "PianoKey7_1", "PianoKey7_2",
        "PianoKey7_3", "PianoKey7_4", "PianoKey7_5", "PianoKey7_6", "PianoKey7_7"};

    int type = 1;                                 // the mode: number of lanes and piano keys (1, 3 or 7)
    pb::Handle<pb::SceneNode> one, three, seven;  // the pianos, tagged "Piano1", "Piano2", "Piano3"
    pb::Handle<pb::SceneNode> oneKey;             // spawn points, one per lane
    std::array<pb::Handle<pb::SceneNode>, 3> threeKeys;
    std::array<pb::Handle<pb::SceneNode>, 7> sevenKeys;
    pb::Handle<pb::SceneNode> templateToSpawn;  // the falling key
    pb::Handle<pb::SceneNode> canvasTransform;  // parent of the falling keys ("KeyCanvas")
    pb::Handle<pb::SongDeck> songDeck;
    pb::Handle<pb::StreamSynth> noteSynth;  // plays the note of a correct tap
    std::vector<pb::MidiEvent> deckEvents;  // pending notes, oldest first, one per falling key
    std::vector<pb::Handle<pb::SceneNode>> instantiatedTemplates;
    std::vector<int> sceneNodeIndex;  // the lane of each falling key
    int lastValue = 60;
    int lastIndex = 0;
    bool enableHaptics = true;
    pb::Handle<MidiSceneManager> midiSceneManager;

    void ChangeType(int value);
    void onPlayKey(int keyIndex);
    void OnMidiTick(const std::vector<pb::MidiEvent>& events);
    static int ExtractKeyIndex(const std::string& tag);
    // The lane a played pitch falls in: its white key within the octave (a black key counts as
    // the white one below it), spread over the mode's lanes from low to high.
    static int LaneForPitch(int note, int lanes);

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void SetupListeners();
    void ShowOnlyPiano(int mode);
    void ChangeTypeHandler(int value);
    void EndRound(pb::SongDeck& deck);
    void HandleEndOfRoundFlow();
    void ContinueEndOfRoundFlowAfterCelebrationAd();
    pb::Routine DelayThenNextMode();
    pb::SceneNode* SpawnPoint(int lane) const;
    void ClearFallingKeys();

    pb::ListenerToken tickToken_ = 0;
    bool subscribed_ = false;
    bool wasPlaying_ = false;  // the song, at the last Update
};

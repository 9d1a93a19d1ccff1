/*
 * Turns a song's notes into falling keys that the child taps away, in modes of one, three or seven
 * lanes. OnMidiTick adds to three queues, deckEvents, sceneNodeIndex and instantiatedTemplates,
 * whose fronts belong to the same key; onPlayKey takes that key off when its lane is tapped. Once
 * the song no longer plays and no key is left, EndRound leads through the celebration and the ad
 * step to the next mode or, after mode 7, to the next template. Callbacks hold handles, so they do
 * nothing once this component is gone.
 */
#include "app/pianokey/MidiKeySpawn.h"

#include <charconv>

#include "app/ads/InterstitialAdManager.h"
#include "app/haptics/HapticFeedbackService.h"
#include "app/pianokey/MidiSceneManager.h"
#include "app/pianokey/MidiStopper.h"
#include "app/shell/SceneNavigator.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/midi/MidiKeyboard.h"
#include "engine/midi/SongDeck.h"
#include "engine/midi/StreamSynth.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace pb;

namespace {

// Without an InterstitialAdManager the continuation runs at once, so the flow goes on either way.
void ThenAd(std::function<void()> onComplete, bool forceShowAd) {
    if (InterstitialAdManager* pacing = InterstitialAdManager::Instance())
        pacing->ShowTemplateThenAd(std::move(onComplete), forceShowAd, false);
    else
        onComplete();
}

// Where a mode's piano key tags start in pianoKeyTags.
int FirstTagOf(int mode) {
    // The tags lie in the order one, three, seven: index 0, then 1 to 3, then from 4 on. Lane 2 of
    // mode 3 is therefore tag 1 + 2 = 3.
    return mode == 1 ? 0 : mode == 3 ? 1 : 4;
}

}  // namespace

// Reads the number after the first underscore: "Spawn7_4" splits into "Spawn7" and "4" and gives
// 4. Parts after a second underscore are ignored. A tag without an underscore, or with other
// characters in that part, such as "4a", gives -1.
int MidiKeySpawn::ExtractKeyIndex(const std::string& tag) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at; (at = tag.find('_', from)) != std::string::npos; from = at + 1)
        parts.push_back(tag.substr(from, at - from));
    parts.push_back(tag.substr(from));
    if (parts.size() >= 2) {
        const std::string& s = parts[1];
        int value = 0;
        // from_chars accepts no leading plus sign, so one is stepped over here.
        const char* begin = s.data() + (s.size() > 1 && s[0] == '+' ? 1 : 0);
        auto [end, ec] = std::from_chars(begin, s.data() + s.size(), value);
        if (ec == std::errc() && end == s.data() + s.size() && begin != end) return value;
    }
    Log::Error("Failed to extract key index from tag: " + tag);
    return -1;
}

// Spreads the seven white keys over the lanes by whole-number division. Note 67 is G, white key 4:
// with three lanes 4 * 3 / 7 gives lane 1, with seven lanes it gives lane 4. Black keys share the
// lane of a neighbouring white key.
int MidiKeySpawn::LaneForPitch(int note, int lanes) {
    // Semitone within the octave -> white key (C D E F G A B = 0..6).
    static constexpr int kWhite[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
    // The second modulo keeps the table index within 0 to 11 for a negative note too.
    const int white = kWhite[((note % 12) + 12) % 12];
    return lanes <= 1 ? 0 : white * lanes / 7;
}

void MidiKeySpawn::Start() {
    canvasTransform = SceneNode::FindWithTag("KeyCanvas");
    SetupListeners();

    one = SceneNode::FindWithTag("Piano1");
    three = SceneNode::FindWithTag("Piano2");
    seven = SceneNode::FindWithTag("Piano3");
    if (SceneNode* n = three.Get()) n->SetActive(false);
    if (SceneNode* n = seven.Get()) n->SetActive(false);

    oneKey = SceneNode::FindWithTag("Spawn1_1");
    for (size_t i = 0; i < threeKeys.size(); ++i)
        threeKeys[i] = SceneNode::FindWithTag(Format("Spawn3_{0}", i + 1));
    for (size_t i = 0; i < sevenKeys.size(); ++i)
        sevenKeys[i] = SceneNode::FindWithTag(Format("Spawn7_{0}", i + 1));

    midiSceneManager = SceneNode::FindObjectOfType<MidiSceneManager>();
    // The taps sound as loud as the song's melody (full channel volume, as its file sets).
    if (StreamSynth* synth = noteSynth.Get())
        synth->Send(uint8_t(MidiEvent::ControlChange | (synth->channel & 0x0F)), 7, 127);

    songDeck = GetComponent<SongDeck>();
    if (SceneNode* stop = SceneNode::FindWithTag("Stopper"))
        if (auto* stopper = stop->GetComponent<MidiStopper>()) stopper->songDeck = songDeck;
    SongDeck* deck = songDeck.Get();
    if (!deck) {
        Log::Error("SongDeck component not found. Please attach one to this SceneNode.");
        return;
    }
    Handle<MidiKeySpawn> self(this);
    tickToken_ = deck->OnNoteEvents.AddListener([self](const std::vector<MidiEvent>& events) {
        if (MidiKeySpawn* spawn = self.Get()) spawn->OnMidiTick(events);
    });
    // Set only once the listener is in place, so OnDestroy uses tickToken_ only when there is
    // something to remove.
    subscribed_ = true;
}

void MidiKeySpawn::SetupListeners() {
    Handle<MidiKeySpawn> self(this);
    for (const char* tag : pianoKeyTags) {
        SceneNode* key = SceneNode::FindWithTag(tag);
        if (!key) {
            Log::Warning(std::string("Could not find SceneNode with tag: ") + tag);
            continue;
        }
        // Tags count from 1 and lanes from 0; a tag whose number cannot be read ends up as lane
        // -2.
        const int lane = ExtractKeyIndex(tag) - 1;
        auto* button = key->GetComponent<Button>();
        if (!button) {
            Log::Warning(std::string("Object with tag ") + tag + " doesn't have a Button component");
            continue;
        }
        button->onClick.AddListener([self, lane] {
            if (MidiKeySpawn* spawn = self.Get()) spawn->onPlayKey(lane);
        });
        Log::Info(Format("Added listener to {0} with keyIndex {1}", tag, lane));
    }
    for (int mode : {1, 3, 7}) {
        SceneNode* selector = SceneNode::FindWithTag(Format("Selector_{0}", mode));
        if (auto* button = selector ? selector->GetComponent<Button>() : nullptr)
            button->onClick.AddListener([self, mode] {
                if (MidiKeySpawn* spawn = self.Get()) spawn->ChangeType(mode);
            });
    }
}

void MidiKeySpawn::Update() {
    // A MIDI keyboard plays the lane of each note it sends.
    for (int note : MidiKeyboard::Get().notesDown()) onPlayKey(LaneForPitch(note, type));

    // The last key may be played before the song's last note has rung out: the round then ends
    // when the song does, not at a tap.
    SongDeck* deck = songDeck.Get();
    const bool playing = deck && deck->isPlaying();
    // Acts on the change from playing to not playing, so an idle deck without keys does not end a
    // round in every frame. If keys are still falling at that moment, the end is left to
    // onPlayKey.
    if (wasPlaying_ && !playing && instantiatedTemplates.empty()) EndRound(*deck);
    wasPlaying_ = playing;
}

void MidiKeySpawn::OnDestroy() {
    if (SongDeck* deck = songDeck.Get(); deck && subscribed_) deck->OnNoteEvents.RemoveListener(tickToken_);
    subscribed_ = false;
}

SceneNode* MidiKeySpawn::SpawnPoint(int lane) const {
    // Mode 1 has a single spawn point, so the lane does not matter.
    if (type == 1) return oneKey.Get();
    if (type == 3) return threeKeys[size_t(lane)].Get();
    return size_t(lane) < sevenKeys.size() ? sevenKeys[size_t(lane)].Get() : nullptr;
}

void MidiKeySpawn::OnMidiTick(const std::vector<MidiEvent>& events) {
    // Only the first note-on of a batch makes a key; further notes of a chord that arrive with it
    // are skipped.
    const MidiEvent* note = nullptr;
    for (const MidiEvent& e : events)
        if (e.command() == MidiEvent::NoteOn) {
            note = &e;
            break;
        }
    if (!note) return;
    deckEvents.push_back(*note);

    int lane;
    // A repeated note falls in the lane it fell in before, unless that lane is not in this mode.
    if (note->value() == lastValue && lastIndex < type) {
        lane = lastIndex;
    } else {
        lastValue = note->value();
        // Draws again until the lane differs from the last one. Mode 1 has only lane 0, so without
        // the type check the loop would never end there.
        do lane = Random::Range(0, type);
        while (lane == lastIndex && type != 1);
        lastIndex = lane;
    }
    sceneNodeIndex.push_back(lane);

    SceneNode* spawn = SpawnPoint(lane);
    SceneNode* templ = templateToSpawn.Get();
    SceneNode* key = nullptr;
    if (spawn && templ) {
        key = Instantiate(*templ, spawn->transform().position(), spawn->transform().rotation(),
                          canvasTransform.Get());
        // The falling key wears the colour of its piano key.
        SceneNode* pianoKey = SceneNode::FindWithTag(pianoKeyTags[size_t(FirstTagOf(type) + lane)]);
        Image* cap = pianoKey ? pianoKey->GetComponent<Image>() : nullptr;
        if (auto* image = key->GetComponent<Image>(); image && cap) image->color = cap->color;
    }
    // Added even when null: a missing spawn point or template must not put the three queues out of
    // step.
    instantiatedTemplates.emplace_back(key);
}

void MidiKeySpawn::onPlayKey(int keyIndex) {
    if (enableHaptics) HapticFeedbackService::PlayLight(20, 130);
    Log::Info(Format("Played button with key: {0}", keyIndex));
    Log::Info(Format("deckEvents.Count: {0}", deckEvents.size()));
    if (!sceneNodeIndex.empty()) Log::Info(Format("sceneNodeIndex[0]: {0}", sceneNodeIndex.front()));
    // Only the oldest key can be played. A tap in another lane sounds nothing and leaves the
    // queues as they are.
    if (deckEvents.empty() || sceneNodeIndex.empty() || keyIndex != sceneNodeIndex.front()) return;

    // Plays the note stored from the song, not one fixed to the lane, so the melody is kept
    // whichever lane the key fell in.
    if (StreamSynth* synth = noteSynth.Get()) synth->Play(deckEvents.front());
    deckEvents.erase(deckEvents.begin());
    if (instantiatedTemplates.empty()) return;
    if (SceneNode* key = instantiatedTemplates.front().Get()) Destroy(key);
    instantiatedTemplates.erase(instantiatedTemplates.begin());
    sceneNodeIndex.erase(sceneNodeIndex.begin());

    SongDeck* deck = songDeck.Get();
    // When the song stopped with keys still falling, Update did not end the round, so the tap that
    // removes the last key does it.
    if (deck && !deck->isPlaying() && instantiatedTemplates.empty()) EndRound(*deck);
    // A tap in the wrong lane has returned earlier, so only a right one resumes a paused song.
    if (deck && deck->isPaused()) deck->Play();
}

// Hides all three pianos first, then waits for the celebration if there is a manager to play it;
// otherwise the flow goes straight on.
void MidiKeySpawn::EndRound(SongDeck& deck) {
    Log::Info("Ended");
    Log::Info(deck.lastEvent() ? deck.lastEvent()->Describe() : std::string("no event"));
    Log::Info(FormatFixed(deck.duration(), 0));
    for (auto* piano : {&one, &three, &seven})
        if (SceneNode* n = piano->Get()) n->SetActive(false);
    Handle<MidiKeySpawn> self(this);
    if (MidiSceneManager* manager = midiSceneManager.Get())
        manager->PlayCelebrationThen([self] {
            if (MidiKeySpawn* spawn = self.Get()) spawn->HandleEndOfRoundFlow();
        });
    else
        HandleEndOfRoundFlow();
}

void MidiKeySpawn::HandleEndOfRoundFlow() {
    Handle<MidiKeySpawn> self(this);
    ThenAd(
        [self] {
            if (MidiKeySpawn* spawn = self.Get()) spawn->ContinueEndOfRoundFlowAfterCelebrationAd();
        },
        true);
}

void MidiKeySpawn::ContinueEndOfRoundFlowAfterCelebrationAd() {
    // A template is played through the modes 1, 3 and 7 in turn; only after mode 7 does the code
    // below choose what comes next.
    if (type == 1 || type == 3) {
        StartRoutine(DelayThenNextMode());
        return;
    }
    MidiSceneManager* manager = midiSceneManager.Get();
    if (!manager) {
        SceneNavigator::NavigateBack();
        return;
    }
    // After template 6 comes 7; after 7 the selection opens again and the spawned templates are
    // cleared.
    if (manager->currentTemplateIndex < 7) {
        manager->SpawnTemplateByIndex(manager->currentTemplateIndex + 1);
    } else {
        if (SceneNode* selection = manager->selectionCanvas.Get()) selection->SetActive(true);
        manager->ClearSpawnedTemplates();
    }
}

Routine MidiKeySpawn::DelayThenNextMode() {
    Log::Info("Delay started");
    co_await WaitForSeconds(0);
    // The mode is read after the wait, so a change made in the meantime decides what follows.
    if (type == 3) {
        ChangeType(7);
    } else if (type == 1) {
        ChangeType(3);
    } else {
        ThenAd([] { SceneNavigator::NavigateBack(); }, false);
    }
    Log::Info("Delay ended");
}

void MidiKeySpawn::ChangeType(int value) {
    Handle<MidiKeySpawn> self(this);
    ThenAd(
        [self, value] {
            if (MidiKeySpawn* spawn = self.Get()) spawn->ChangeTypeHandler(value);
        },
        false);
}

void MidiKeySpawn::ShowOnlyPiano(int mode) {
    // Any mode other than 1 and 3 shows the seven-key piano. The loop compares the addresses of
    // the members, so two empty handles are not taken for the same piano.
    const Handle<SceneNode>* shown = mode == 3 ? &three : mode == 1 ? &one : &seven;
    for (auto* piano : {&one, &three, &seven})
        if (SceneNode* n = piano->Get()) n->SetActive(piano == shown);
}

void MidiKeySpawn::ClearFallingKeys() {
    for (auto& key : instantiatedTemplates)
        if (SceneNode* n = key.Get()) Destroy(n);
    deckEvents.clear();
    instantiatedTemplates.clear();
    sceneNodeIndex.clear();
}

void MidiKeySpawn::ChangeTypeHandler(int value) {
    type = value;
    ShowOnlyPiano(value);
    // Keys of the broken-off round must go before the song restarts: a leftover at the front would
    // have to be tapped before any new key could be played.
    ClearFallingKeys();
    if (SongDeck* deck = songDeck.Get()) {
        deck->Stop();
        deck->SetPosition(0);
        deck->Play();
    }
}

// The composer fixture with the voice recorder's panel: buttons in a row (record/stop, pause,
// play, rewind, save, close), a waveform, two crop handles on one track and a playback slider.
#pragma once

#include <chrono>
#include <ctime>

#include "app/composer/AudioRecorderUI.h"
#include "app/composer/HoldableButton.h"
#include "engine/audio/HeadlessMicrophone.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/app/composer_fixture.h"

namespace pb::test {

// Adds a working recorder panel to the composer scene and leaves it open when SetUp ends. SetUp
// builds the base scene, wires the controls into AudioRecorderUI's fields, hands the panel to the
// manager as its recording modal and opens it through the manager. Tests then press buttons by
// their index in the row, feed sound through the headless microphone and read the recorder's
// fields directly. A simulated clock is shared state, so TearDown returns it to system time.
class Recorder : public ComposerTest {
  protected:
    static constexpr float kButtonY = 300;
    // Both crop sliders use this track, so value v sits at x = 300 + 1000 * v.
    static constexpr Rect kTrack{300, 600, 1000, 40};
    // Indexes in the row: 0 record and stop, 1 pause, 2 play, 3 rewind, 4 save, 5 close. Index 2
    // is at {600, 300}.
    static Vec2 ButtonAt(int i) { return {200 + 200.0f * i, kButtonY}; }

    // 14:05:09 on 3 March 2025, local time.
    static WallClock::TimePoint SavingTime() {
        // tm counts years from 1900 and months from 0, so 125 and 2 mean March 2025. With tm_isdst
        // at -1, mktime works out daylight saving itself, and the local time comes out the same in
        // whatever zone the test runs.
        std::tm t{};
        t.tm_year = 125, t.tm_mon = 2, t.tm_mday = 3, t.tm_hour = 14, t.tm_min = 5, t.tm_sec = 9,
        t.tm_isdst = -1;
        return std::chrono::system_clock::from_time_t(std::mktime(&t));
    }

    void SetUp() override {
        ComposerTest::SetUp();
        Build();
        mic = HeadlessMicrophone::Current();
        // The base fixture keeps its canvas in a local variable, so it is found again by tag.
        SceneNode* canvas = SceneNode::FindWithTag("MainCanvas");
        SceneNode* modal = UiKit::FillNode(canvas, "Recorder Panel");
        recorder = modal->AddComponent<AudioRecorderUI>();
        SceneNode* recordWrap = UiKit::FillNode(modal, "Record Wrapper");
        SceneNode* stopWrap = UiKit::FillNode(modal, "Stop Wrapper");
        recorder->recordBtnWrapper = recordWrap;
        recorder->stopBtnWrapper = stopWrap;
        // Record and stop share place 0. Only one of their wrappers is shown at a time, so Tap(0)
        // starts a take and the next Tap(0) ends it.
        recorder->recordBtn = Round(recordWrap, "Rec", 0);
        recorder->stopBtn = Round(stopWrap, "Stop", 0);
        recorder->pauseBtn = Round(modal, "Pause", 1);
        // Left empty for the recorder to fill; tests read the pause and resume wording from this
        // child.
        UiKit::Label(recorder->pauseBtn->node(), "Label", "", {0, 0, 120, 40});
        recorder->playBtn = Round(modal, "Play", 2);
        // The rewind node carries a Button and a HoldableButton, and tests reach the first through
        // the second.
        recorder->rewindBtnComponent = Round(modal, "Rewind", 3)->node()->AddComponent<HoldableButton>();
        recorder->saveBtn = Round(modal, "Save", 4);
        Round(modal, "Close", 5)->onClick.AddBinding(recorder, &AudioRecorderUI::OnCloseModal);
        recorder->waveformDisplay = UiKit::Panel(modal, "Waveform", {300, 700, 700, 120}, Color::White(), 0);
        SceneNode* crop = UiKit::Node(modal, "Crop", {0, 0, 1920, 1080});
        recorder->cropControlsContainer = crop;
        recorder->startCropSlider = MakeSlider(crop, "Start", kTrack);
        recorder->endCropSlider = MakeSlider(crop, "End", kTrack);
        // The end handle starts at the far right so that the whole take is kept; no listener is
        // called while the panel is still being wired.
        recorder->endCropSlider->SetValueWithoutNotify(1);
        recorder->playbackSlider = MakeSlider(modal, "Playback", {300, 500, 1000, 30});
        // Loops over the addresses of the two fields, so one body creates and assigns both shades.
        // They must be Filled images, since the crop is shown through fillAmount, and they let
        // presses through.
        for (auto* shade : {&recorder->startCropOverlayImage, &recorder->endCropOverlayImage}) {
            Image* img = UiKit::Panel(modal, "Shade", {300, 700, 700, 120}, Color::Black(), 0);
            img->type = Image::Type::Filled;
            img->raycastTarget = false;
            *shade = img;
        }
        recorder->microphoneMessage = UiKit::Label(modal, "Mic Message", "", {300, 900, 1000, 60});
        recorder->microphoneMessage->node()->SetActive(false);
        // The base fixture's empty node is put aside before the real panel takes its place.
        manager->recordingModal->SetActive(false);
        manager->recordingModal = modal;
        // Opened through the manager rather than by activating the node, so that the manager's own
        // open state matches what is on screen.
        manager->ShowRecordingModal();
        runner.Step(2);
    }
    void TearDown() override {
        // Done here and not at the end of a test, so the clock is restored even when an assertion
        // ends the test early.
        WallClock::UseSystemClock();
        ComposerTest::TearDown();
    }

    // Sits where Tap presses for the same index.
    static Button* Round(SceneNode* parent, const std::string& name, int i) {
        return UiKit::RoundButton(parent, name, "", ButtonAt(i), 120, Color::White(), 30, false);
    }
    // A slider whose only hit area is its round handle.
    static Slider* MakeSlider(SceneNode* parent, const std::string& name, Rect r) {
        SceneNode* n = UiKit::Node(parent, name, r);
        auto* s = n->AddComponent<Slider>();
        SceneNode* area = UiKit::FillNode(n, "Handle Area");
        Image* handle = UiKit::Panel(area, "Handle", {0, 0, 60, 60}, Color::White(), 30);
        auto& hr = handle->node()->UseTransform<RectTransform>();
        // Stretches with the slider's height; the size delta then adds 20, so a handle on the 40
        // high crop track is 60 by 60.
        hr.SetAnchors({0, 0}, {0, 1});
        hr.SetSizeDelta({60, 20});
        s->handleRect = &hr;
        return s;
    }
    void Tap(int button) {
        input.Tap(ButtonAt(button));
        runner.Step();
    }
    // Records `seconds` of what the microphone hears and stops.
    void Take(double seconds) {
        // The taps take frames of their own, so the take comes out slightly longer than asked.
        Tap(0);
        runner.RunFor(seconds);
        Tap(0);
    }
    AudioSource* Source() const { return recorder->audioSource.Get(); }
    bool Interactable(Selectable* s) const { return s->IsInteractable(); }
    // Largest absolute sample in [from, to). The range is cut at the end of the data, and an empty
    // range gives 0.
    static float Peak(const std::vector<float>& s, size_t from, size_t to) {
        float p = 0;
        for (size_t i = from; i < to && i < s.size(); ++i) p = std::max(p, std::fabs(s[i]));
        return p;
    }
    // Height of the pink bar in waveform column x.
    int BarHeight(int x) const {
        // Counts the pixels in the column that aren't the white background, so the result includes
        // the middle line.
        int n = 0;
        for (int y = 0; y < AudioRecorderUI::WaveformHeight; ++y)
            n += recorder->waveformTexture->GetPixel(x, y) != Texture::Pack(Color::White());
        return n;
    }

    HeadlessMicrophone* mic = nullptr;
    AudioRecorderUI* recorder = nullptr;
};

}  // namespace pb::test

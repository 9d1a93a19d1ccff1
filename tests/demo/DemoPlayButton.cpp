/*
 * Turns clicks, touches and digit keys into notes, and draws the button that shows the result.
 * Update looks for input and calls Press, which changes the label, restarts the bounce and plays a
 * clip through the AudioSource on the same node. Draw runs later from a render-phase handler and
 * reads the label and the bounce. Both take their rectangle from the node's transform and stop
 * early if it has none.
 */
#include "tests/demo/DemoPlayButton.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/DrawList.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Time.h"
#include "tests/demo/DemoArt.h"
#include "tests/demo/DemoRect.h"

namespace pb::demo {

namespace {

// C major pentatonic from C5: every key sounds nice with every other.
const float kScale[] = {523.25f, 587.33f, 659.25f, 783.99f, 880.0f, 1046.5f, 1174.7f, 1318.5f, 1568.0f};

}  // namespace

std::shared_ptr<AudioClip> DemoPlayButton::MakeTone(const std::string& name, float frequency, float seconds) {
    const int rate = 48000, frames = int(seconds * rate);
    auto clip = AudioClip::Create(name, frames, 1, rate);
    std::vector<float> data(size_t(frames), 0);
    for (int i = 0; i < frames; ++i) {
        float t = float(i) / rate;
        // The level rises over the first 5 ms, which avoids a click, then decays; after 1.2 s the
        // factor is exp(-4.2), about 0.015, so little is cut off at the end.
        float env = std::min(1.0f, t / 0.005f) * std::exp(-3.5f * t);
        float w = 2 * 3.14159265f * frequency * t;
        // The partials add up to at most 1.42, and 0.45 * 1.42 = 0.64 stays inside the -1 to 1
        // sample range.
        data[size_t(i)] = 0.45f * env * (std::sin(w) + 0.3f * std::sin(2 * w) + 0.12f * std::sin(3 * w));
    }
    clip->SetData(data.data(), data.size(), 0);
    return clip;
}

void DemoPlayButton::Awake() {
    Engine& engine = Engine::Current();
    Handle<DemoPlayButton> self(this);
    renderToken_ = engine.AddPhaseHandler(Phase::Render, [self] {
        if (DemoPlayButton* b = self.Get(); b && b->isActiveAndEnabled()) b->Draw();
    });
}

void DemoPlayButton::OnDestroy() {
    if (Engine* e = Engine::CurrentOrNull()) e->RemovePhaseHandler(Phase::Render, renderToken_);
}

void DemoPlayButton::Update() {
    // Fades from 1 to 0 in a third of a second. It comes before the early return so that the fade
    // goes on without a rectangle.
    bounce_ = std::max(0.0f, bounce_ - Time::deltaTime() * 3);
    Rect r;
    if (!transform().ScreenRect(r)) return;
    bool pressed = Input::GetMouseButtonDown(0) && r.Contains(Input::mousePosition());
    // Finger 0 is skipped here and counts only through the mouse test above. Several fingers
    // landing in one frame still make a single press, as they share one flag.
    for (const Touch& t : Input::touches())
        pressed = pressed || (t.fingerId != 0 && t.phase == TouchPhase::Began && r.Contains(t.position));
    if (pressed) Press(0);
    for (int k = 1; k <= 9; ++k)
        if (Input::GetKeyDown(KeyCode(int(KeyCode::Alpha0) + k))) Press(k - 1);
}

void DemoPlayButton::Press(int note) {
    ++presses;
    bounce_ = 1;
    // The count is raised first, so the first press shows "Again!" and the second "Play!".
    label = presses % 2 ? "Again!" : "Play!";
    // Clips are made on first use and then kept, shared by all buttons. The note must be 0 to 8,
    // as it indexes both this array and kScale.
    static std::shared_ptr<AudioClip> tones[9];
    if (!tones[note]) tones[note] = MakeTone("tone " + std::to_string(note + 1), kScale[note], 1.2f);
    if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(tones[note]);
    Log::Info("Demo: note " + std::to_string(note + 1));
}

void DemoPlayButton::Draw() {
    Rect r;
    if (!transform().ScreenRect(r)) return;
    DrawList& list = Engine::Current().Service<DrawList>();
    float s = Screen::height() / 1080.0f;
    // Squash and stretch after a press.
    float grow = 1 + 0.12f * bounce_ * std::sin(bounce_ * 9);
    // Scaling about the centre keeps the button in place. Update tests hits against the unscaled
    // rectangle, so the bounce does not change what can be pressed.
    Vec2 c = r.center();
    Rect b{c.x - r.width * grow / 2, c.y - r.height * grow / 2, r.width * grow, r.height * grow};
    float radius = b.height / 2;
    // Added in painting order: shadow, face, highlight on the upper half, then the label.
    AddRoundedRect(list, {b.x + 8 * s, b.y - 12 * s, b.width, b.height}, radius, Color(0, 0, 0, 0.18f));
    AddRoundedRect(list, b, radius, color);
    AddRoundedRect(list, {b.x + 14 * s, b.y + b.height * 0.5f, b.width - 28 * s, b.height * 0.42f},
                   radius * 0.8f, Color(1, 1, 1, 0.25f));
    AddText(list, label, b, 96 * s * grow, Color::White());
}

}  // namespace pb::demo

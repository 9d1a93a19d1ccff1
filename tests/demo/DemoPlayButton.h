// The demo's big button: a rounded, bouncy rectangle with a label. Pressing it (mouse, touch or
// an automation tap) plays a tone; the keys 1-9 play the notes of a little scale.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace pb {
class AudioClip;
}

namespace pb::demo {

class DemoPlayButton : public Component {
    PB_COMPONENT(DemoPlayButton)
  public:
    std::string label = "Play!";
    Color color = Color::Hex(0xff7a59);
    int presses = 0;

    const std::string* DisplayText() const override { return &label; }

    // A soft bell-like tone: a few harmonics under a quick attack and a long fade.
    static std::shared_ptr<AudioClip> MakeTone(const std::string& name, float frequency, float seconds);

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Press(int note);
    void Draw();

    float bounce_ = 0;  // 1 right after a press, fading to 0
    unsigned long long renderToken_ = 0;
};

}  // namespace pb::demo

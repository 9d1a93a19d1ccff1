// The simple voice jump: the louder the child, the higher the penguin flies to the right. A loud
// frame (shared microphone loudness above 0.1) sets the penguin's velocity to moveSpeed across
// and jumpForce × loudness up (at most maxJumpForce); a quiet one lets it fall. The water (tag
// "water") or the time ends the game, the goal (tag "Stopper") completes it; then it just
// stops. Labels show the time left and the score, the share of the way to finishLine.
// The game holds (no time passes, no sound counts) while the app is in the background.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"
#include "engine/physics/TriggerHandler.h"

namespace pb {
class Rigidbody2D;
class Text;
}  // namespace pb

class PenguinJump : public pb::Component, public pb::TriggerHandler {
    PB_COMPONENT(PenguinJump)
  public:
    static constexpr float LoudnessThreshold = 0.1f;

    float moveSpeed = 2;
    float jumpForce = 5;
    float maxJumpForce = 10;
    float timer = 99;
    bool gameActive = true;
    pb::Handle<pb::SceneNode> finishLine;
    pb::Handle<pb::Text> timerText, scoreText;
    pb::Handle<pb::Rigidbody2D> rb;
    float startX = 0;

  protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(pb::Collider2D& other) override;
    void OnApplicationFocus(bool hasFocus) override { hasFocus_ = hasFocus; }
    void OnApplicationPause(bool paused) override { paused_ = paused; }

  private:
    void StopGame();

    bool hasFocus_ = true, paused_ = false;
};

/*
 * Turns loudness into jumps and keeps the timer and the labels up to date. Update does nothing
 * once gameActive is false, which running out of time, the water and the goal each bring about.
 * The score is measured from startX, so Start has to run before the first Update.
 */
#include "app/moregames/voicejump/PenguinJump.h"

#include <algorithm>
#include <string>

#include "app/moregames/voicejump/MicrophoneInput.h"
#include "engine/core/Catalog.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Text.h"

using namespace pb;

void PenguinJump::Start() {
    rb = GetComponent<Rigidbody2D>();
    startX = transform().position().x;
}

void PenguinJump::Update() {
    if (!gameActive || !hasFocus_ || paused_) return;
    timer -= Time::deltaTime();
    // The rest of this frame still runs, so the labels are written once more after the time is up.
    if (timer <= 0) StopGame();
    if (Text* t = timerText.Get()) t->text = Format(Tr("Time: {0}"), Mathf::CeilToInt(timer));
    if (Text* t = scoreText.Get()) {
        int score = 0;
        // A finish at startX would divide by zero. With a start at 2 and a finish at 12, x = 7 is
        // a share of 0.5 and scores 50.
        if (SceneNode* finish = finishLine.Get(); finish && finish->transform().position().x != startX) {
            const float share =
                (transform().position().x - startX) / (finish->transform().position().x - startX);
            score = Mathf::Clamp(Mathf::RoundToInt(share * 100), 0, 100);
        }
        t->text = Format(Tr("Score: {0}"), score);
    }
    const float loudness = Mathf::Clamp01(MicrophoneInput::Loudness());
    Log::Info(Format("Microphone loudness: {0}", loudness));
    // With jumpForce 5, a loudness of 0.5 gives an upward speed of 2.5.
    if (loudness > LoudnessThreshold) {
        if (Rigidbody2D* body = rb.Get())
            body->SetVelocity({moveSpeed, std::min(jumpForce * loudness, maxJumpForce)});
    }
}

void PenguinJump::StopGame() {
    gameActive = false;
    Log::Info("Game Over");
}

void PenguinJump::OnTriggerEnter2D(Collider2D& other) {
    if (other.node()->CompareTag("water")) {
        StopGame();
    } else if (other.node()->CompareTag("Stopper")) {
        gameActive = false;
        Log::Info("Game Completed");
    }
}

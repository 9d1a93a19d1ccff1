// The penguin jump: a voice game on podiums over water. While the microphone hears a sound above
// volumeThreshold the penguin walks right and jumps whenever it stands on ground; the water
// (tag "Water") loses, the goal (tag "Stopper") wins, and so does nothing before the time runs
// out. The score is the share of the way from the start to the goal, 0 to 100, and never drops.
// A loss shows the try-again panel and 3 s later starts afresh through the hub (the game sits
// at index 2 of the hub's list); a win shows the winner panel and returns to the hub's tiles.
//
// It sits on the penguin, so it hears the penguin's trigger contacts. Loudness is the RMS of the
// latest sampleWindow output samples of the source that plays the microphone at 1 % volume.
// With no microphone, or without the permission, it says so to the grown-up on screen.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Catalog.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Vector.h"
#include "engine/physics/TriggerHandler.h"

namespace pb {
class AudioSource;
class Button;
class Collider2D;
class Image;
class Puppet;
class Rigidbody2D;
class Text;
}  // namespace pb

class PenguinJumpGame : public pb::Component, public pb::TriggerHandler {
    PB_COMPONENT(PenguinJumpGame)
  public:
    static constexpr int HubIndex = 2;                 // the hub's list holds this game here
    static constexpr float MicrophoneWaitSeconds = 2;  // for the first captured samples
    static constexpr const char* NoMicrophoneText =
        pb::N_("No microphone found. A grown-up can plug one in or let Playband use it.");
    static constexpr const char* SilentMicrophoneText =
        pb::N_("The microphone sends no sound. A grown-up can check it is switched on.");

    pb::Handle<pb::SceneNode> penguinCharacter;
    float volumeThreshold = 0.0001f;
    float jumpForce = 5;
    float moveSpeed = 2;
    int micSampleRate = 44100;
    int sampleWindow = 64;
    std::string lostAnimationName = "Try_again";
    float gameTime = 99;
    pb::Vec3 waterSplashOffset{0, -0.15f, 0};
    pb::Vec3 waterSplashScale{0.1537289f, 0.1537289f, 0.1537289f};
    float runtimeSplashDestroyDelay = 1.5f;
    float podiumMaxOffset = 80;

    pb::Handle<pb::Text> scoreText;
    pb::Handle<pb::Image> timerFill;
    pb::Handle<pb::SceneNode> gameOverPanel;
    pb::Handle<pb::Text> gameOverText;
    pb::Handle<pb::SceneNode> startPanel;
    pb::Handle<pb::Button> startButton;
    pb::Handle<pb::SceneNode> gameWonPanel, gameLostPanel;
    std::vector<pb::Handle<pb::SceneNode>> titleImages;
    pb::Handle<pb::Puppet> lostAnimation;
    pb::Handle<pb::Puppet> puppet;
    pb::Handle<pb::SceneNode> waterSplashTemplate;
    std::vector<pb::Handle<pb::SceneNode>> podiums;
    pb::Handle<pb::AudioSource> microphoneSource;
    pb::Handle<pb::AudioSource> playCompleteSource;
    pb::Handle<pb::Text> microphoneMessage;  // the note to the grown-up; hidden while all is well

    // Run-time state.
    pb::Handle<pb::Rigidbody2D> penguinRb;
    float currentTime = 0;
    float startPosition = 0;
    float finishPosition = 0;
    bool isGameStarted = false;
    bool isGameOver = false;
    bool isGameCompleted = false;
    int currentScore = 0;
    std::vector<pb::Vec3> podiumStartLocalPositions;
    bool hasCachedPodiumStartPositions = false;
    bool isJumping = false;
    bool isIdle = true;
    std::vector<float> samples;
    float currentLoudness = 0;

    void StartGame();
    void RestartFromButton();
    void RestartGame();
    void GoToHomeScene();

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(pb::Collider2D& other) override;

  private:
    void CachePodiumStartPositions();
    void RandomizePodiums();
    void StartMicrophone();
    void EndMicrophone();
    void DetectSound();
    void UpdateScore();
    void Move();
    void Jump();
    bool IsGrounded() const;
    void PlayAnimation(const std::string& name, bool loop);
    void PlayIdle();
    void ShowScore();
    void ShowTimer();
    void HideEndPanels();
    void ShowLostPanel();
    void ShowWonPanel();
    void PlayCompleteSound();
    void StopPenguin();
    void GameOver();
    void GameCompleted();
    void Respawn();
    void PlayWaterSplash(pb::Collider2D* water);
    void ShowMicrophoneMessage(const char* text);
    pb::Routine WaitForMicrophone(std::string device);
    pb::Routine JumpReset();
    pb::Routine RetryAfter(float delay);
    pb::Routine WinSequence();

    pb::RoutineHandle microphoneRoutine_;
    bool recording_ = false;
    pb::ListenerToken startToken_{};
    bool startBound_ = false;
};

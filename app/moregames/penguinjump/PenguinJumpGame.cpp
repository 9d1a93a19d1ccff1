/*
 * Runs a round on three flags: isGameStarted lets Update work, while isGameOver and
 * isGameCompleted stop it and shut out further trigger contacts. Start finds the nodes and
 * measures the course, StartGame shuffles the podiums and opens the microphone, and Update then
 * turns time, loudness and position into timer, movement and score. GameOver and GameCompleted
 * close the round at once and leave the delayed steps to routines. Capture lasts from
 * StartMicrophone to EndMicrophone, which both endings and OnDestroy reach.
 */
#include "app/moregames/penguinjump/PenguinJumpGame.h"

#include <cmath>

#include "app/ads/AdManager.h"
#include "app/ads/InterstitialAdManager.h"
#include "app/moregames/MoreGamesManager.h"
#include "app/shell/SceneNavigator.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Puppet.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Microphone.h"
#include "engine/core/Catalog.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace pb;

namespace {
const std::string kAnyDevice;  // the first microphone
}

void PenguinJumpGame::Start() {
    // A sampleWindow of zero or less gives an empty buffer, and DetectSound then does nothing.
    samples.assign(size_t(std::max(sampleWindow, 0)), 0.0f);
    if (!playCompleteSource) playCompleteSource = GetComponent<AudioSource>();
    if (!penguinCharacter) penguinCharacter = SceneNode::FindWithTag("Player");
    SceneNode* penguin = penguinCharacter.Get();
    if (!penguin) Log::Error("Penguin character not found! Make sure it has the 'Player' tag.");
    if (penguin) penguinRb = penguin->GetComponent<Rigidbody2D>();
    if (penguin && !penguinRb) Log::Error("The penguin character has no Rigidbody2D!");
    if (!puppet && penguin) {
        puppet = penguin->GetComponent<Puppet>();
        if (!puppet) puppet = penguin->GetComponentInChildren<Puppet>();
    }
    if (!puppet) Log::Warning("Puppet not found. Animations won't play.");
    // Only the x coordinate counts for the score. Without a stopper the course is measured to x =
    // 100.
    if (SceneNode* stopper = SceneNode::FindWithTag("Stopper")) {
        finishPosition = stopper->transform().position().x;
    } else {
        Log::Error("Stopper object not found! Make sure it has the 'Stopper' tag.");
        finishPosition = 100;
    }
    startPosition = penguin ? penguin->transform().position().x : 0;
    // Must run before StartGame first shifts the podiums, or shifted places would be taken for the
    // original ones.
    CachePodiumStartPositions();
    currentTime = gameTime;
    ShowScore();
    ShowTimer();
    if (SceneNode* panel = gameOverPanel.Get()) panel->SetActive(false);
    HideEndPanels();
    if (SceneNode* panel = startPanel.Get()) panel->SetActive(true);
    if (Button* b = startButton.Get()) {
        // The listener holds a handle instead of a bare pointer, so a click that arrives after
        // this component is gone does nothing.
        Handle<PenguinJumpGame> self(this);
        startToken_ = b->onClick.AddListener([self] {
            if (PenguinJumpGame* game = self.Get()) game->StartGame();
        });
        startBound_ = true;
    }
    PlayIdle();
    if (AdManager* ads = AdManager::Instance()) ads->ShowBannerAd();
}

// The list gets one entry for each podium, and an empty handle keeps a zero entry, so the indices
// of both lists stay in step. With no podiums the flag stays false.
void PenguinJumpGame::CachePodiumStartPositions() {
    podiumStartLocalPositions.clear();
    hasCachedPodiumStartPositions = false;
    if (podiums.empty()) return;
    podiumStartLocalPositions.assign(podiums.size(), Vec3{});
    for (size_t i = 0; i < podiums.size(); ++i)
        if (SceneNode* p = podiums[i].Get()) podiumStartLocalPositions[i] = p->transform().localPosition();
    hasCachedPodiumStartPositions = true;
}

void PenguinJumpGame::RandomizePodiums() {
    // A changed number of podiums makes the cached list useless, so it is taken again.
    if (!hasCachedPodiumStartPositions || podiumStartLocalPositions.size() != podiums.size())
        CachePodiumStartPositions();
    if (podiums.empty() || !hasCachedPodiumStartPositions) return;
    const size_t n = std::min(podiums.size(), podiumStartLocalPositions.size());
    for (size_t i = 0; i < n; ++i) {
        SceneNode* p = podiums[i].Get();
        if (!p) continue;
        const Vec3 start = podiumStartLocalPositions[i];
        // The offset is counted from the cached place, not the current one, so podiums do not
        // drift from round to round. A podium cached at x = 300 with an offset of 80 lands between
        // 220 and 380 each time.
        const float lo = start.x - podiumMaxOffset, hi = start.x + podiumMaxOffset;
        const float x = Mathf::Clamp(Random::Range(lo, hi), lo, hi);
        p->transform().SetLocalPosition({x, start.y, start.z});
    }
}

void PenguinJumpGame::StartGame() {
    if (SceneNode* panel = startPanel.Get()) panel->SetActive(false);
    HideEndPanels();
    RandomizePodiums();
    // Set whether or not the microphone opens, so the timer runs and the round can end even when
    // nothing can be heard.
    isGameStarted = true;
    StartMicrophone();
}

void PenguinJumpGame::StartMicrophone() {
    // Clears a note left by an earlier attempt before the checks below may show a new one.
    ShowMicrophoneMessage(nullptr);
    Platform& platform = Platform::Get();
    if (platform.isAndroid() &&
        !platform.android().HasUserAuthorizedPermission(AndroidFramework::kRecordAudio)) {
        // Asked for when the game opened; without it the capture hears nothing.
        Log::Warning("Microphone permission not granted.");
        ShowMicrophoneMessage(NoMicrophoneText);
        return;
    }
    const auto devices = Microphone::devices();
    if (devices.empty()) {
        Log::Warning("No microphone detected!");
        ShowMicrophoneMessage(NoMicrophoneText);
        return;
    }
    if (!microphoneSource) {
        auto* source = node()->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        microphoneSource = source;
    }
    AudioSource* source = microphoneSource.Get();
    // DetectSound reads the output of this source, so a change of volume may call for another
    // volumeThreshold.
    source->SetVolume(0.01f);
    const std::string& device = devices.front();
    Log::Info("Starting microphone: " + device);
    // Records into a looping clip of one second, which the source below plays in a loop as well.
    auto clip = Microphone::Start(device, true, 1, micSampleRate);
    if (!clip) {
        ShowMicrophoneMessage(NoMicrophoneText);
        return;
    }
    // Set only once capture has really begun, so EndMicrophone never ends a recording that this
    // game did not start.
    recording_ = true;
    source->Stop();
    source->SetClip(clip);
    source->SetLoop(true);
    // A wait left from an earlier start must not play the source alongside the new one.
    StopRoutine(microphoneRoutine_);
    microphoneRoutine_ = StartRoutine(WaitForMicrophone(device));
}

// Polls until the device has written its first samples, and only then plays the clip. The name is
// taken by value because the routine outlives the device list in StartMicrophone. A device that
// already delivers passes without waiting a frame.
Routine PenguinJumpGame::WaitForMicrophone(std::string device) {
    float waited = 0;
    while (Microphone::GetPosition(device) <= 0) {
        if (waited >= MicrophoneWaitSeconds) {
            Log::Warning("Microphone sent no sound: " + device);
            // Giving up leaves the capture open and the source unplayed; EndMicrophone still
            // closes the capture later.
            ShowMicrophoneMessage(SilentMicrophoneText);
            co_return;
        }
        co_await NextFrame();
        // Unscaled time lets the limit of 2 s expire even if game time is slowed or stopped.
        waited += Time::unscaledDeltaTime();
    }
    if (AudioSource* source = microphoneSource.Get()) source->Play();
    Log::Info("Microphone started successfully: " + device);
}

// May be called repeatedly: after a finished round OnDestroy calls it again, and recording_ turns
// that call into a no-op. The waiting routine is stopped first so that it cannot start the source
// afterwards.
void PenguinJumpGame::EndMicrophone() {
    StopRoutine(microphoneRoutine_);
    if (!recording_) return;
    recording_ = false;
    Microphone::End(kAnyDevice);
    // The loop would keep replaying the last second heard.
    if (AudioSource* source = microphoneSource.Get()) source->Stop();
}

// Null hides the note; any other text is translated and shown.
void PenguinJumpGame::ShowMicrophoneMessage(const char* text) {
    Text* t = microphoneMessage.Get();
    if (!t) return;
    if (text) t->text = Tr(text);
    t->node()->SetActive(text != nullptr);
}

void PenguinJumpGame::Update() {
    if (!isGameStarted || isGameOver || isGameCompleted) return;
    currentTime -= Time::deltaTime();
    ShowTimer();
    // Checked before the sound, so the penguin gets no further push in the frame in which time
    // runs out.
    if (currentTime <= 0) {
        GameOver();
        return;
    }
    DetectSound();
    UpdateScore();
}

// Loudness is the root of the mean square. If all 64 samples are 0.0002, the sum is 0.00000256,
// the mean 0.00000004 and the root 0.0002, which is above the default threshold of 0.0001, so the
// penguin moves.
void PenguinJumpGame::DetectSound() {
    AudioSource* source = microphoneSource.Get();
    if (!source || !source->clip() || samples.empty()) return;
    source->GetOutputData(samples, 0);
    double sum = 0;
    for (float s : samples) sum += double(s) * s;
    currentLoudness = float(std::sqrt(sum / double(samples.size())));
    if (currentLoudness > volumeThreshold) {
        Log::Info(Format("Sound detected! Loudness: {0}", currentLoudness));
        // Move comes before Jump because Jump keeps the horizontal speed that Move has just set.
        Move();
        if (!isJumping && IsGrounded()) Jump();
    } else if (isIdle) {
        Rigidbody2D* rb = penguinRb.Get();
        if (rb && rb->velocity().Magnitude() < 0.1f) PlayIdle();
    }
}

void PenguinJumpGame::Move() {
    Rigidbody2D* rb = penguinRb.Get();
    if (!rb) return;
    // Only the horizontal speed is replaced; the vertical one is kept so that a jump or fall goes
    // on undisturbed.
    rb->SetVelocity({moveSpeed, rb->velocity().y});
    if (!isJumping) PlayAnimation("walk", true);
    isIdle = false;
}

bool PenguinJumpGame::IsGrounded() const {
    SceneNode* penguin = penguinCharacter.Get();
    if (!penguin) return false;
    const Vec3 at = penguin->transform().position();
    return bool(Physics2D::Raycast({at.x, at.y - 0.5f}, {0, -1}, 0.1f));
}

void PenguinJumpGame::Jump() {
    Rigidbody2D* rb = penguinRb.Get();
    if (!rb) return;
    rb->SetVelocity({rb->velocity().x, jumpForce});
    PlayAnimation("walk", false);
    // Blocks another jump until JumpReset clears it. Without a body the method has already
    // returned, so the flag cannot get stuck there.
    isJumping = true;
    isIdle = false;
    StartRoutine(JumpReset());
}

Routine PenguinJumpGame::JumpReset() {
    // Waits for the fall first, because just after take-off the ground ray can still hit and would
    // end the jump at once. A missing body counts as falling.
    co_await WaitUntil([this] { return !penguinRb || penguinRb->velocity().y < 0; });
    co_await WaitUntil([this] { return IsGrounded(); });
    isJumping = false;
    // A penguin that lands while still moving sideways keeps its walking animation.
    if (Rigidbody2D* rb = penguinRb.Get(); rb && std::fabs(rb->velocity().x) < 0.1f) {
        PlayIdle();
        isIdle = true;
    }
}

void PenguinJumpGame::UpdateScore() {
    SceneNode* penguin = penguinCharacter.Get();
    if (!penguin) return;
    const float span = finishPosition - startPosition;
    // Start and goal at the same x would mean a division by zero.
    if (span == 0) return;
    // With the start at -5 and the goal at 15, a penguin at x = 3 has covered 8 of 20, so progress
    // is 0.4 and the score 40. Positions before the start or past the goal are clamped to 0 and
    // 100.
    const float progress = Mathf::Clamp01((penguin->transform().position().x - startPosition) / span);
    const int score = Mathf::RoundToInt(progress * 100);
    if (score > currentScore) {
        currentScore = score;
        ShowScore();
    }
}

void PenguinJumpGame::OnTriggerEnter2D(Collider2D& other) {
    // Contacts can still arrive while an ending plays, and they must not end the same round twice.
    if (isGameOver || isGameCompleted) return;
    if (other.node()->CompareTag("Water")) {
        Log::Info("You fell in the water!");
        PlayWaterSplash(&other);
        GameOver();
    } else if (other.node()->CompareTag("Stopper")) {
        Log::Info("Game OVer");
        GameCompleted();
    }
}

void PenguinJumpGame::PlayCompleteSound() {
    if (AudioSource* source = playCompleteSource.Get()) {
        source->Stop();
        source->Play();
    }
}

void PenguinJumpGame::StopPenguin() {
    if (Rigidbody2D* rb = penguinRb.Get()) rb->SetVelocity({0, 0});
}

void PenguinJumpGame::GameOver() {
    // The flags change first, which stops Update and trigger handling for the 3 s before the
    // retry.
    isGameOver = true;
    isGameStarted = false;
    PlayCompleteSound();
    StopPenguin();
    PlayAnimation("angry", false);
    if (SceneNode* panel = gameOverPanel.Get()) {
        panel->SetActive(true);
        if (Text* t = gameOverText.Get()) t->text = std::to_string(currentScore);
    }
    ShowLostPanel();
    EndMicrophone();
    StartRoutine(RetryAfter(3));
}

Routine PenguinJumpGame::RetryAfter(float delay) {
    co_await WaitForSeconds(delay);
    if (InterstitialAdManager* ads = InterstitialAdManager::Instance()) {
        // The callback may run long after this routine, when the game may be gone, hence the
        // handle.
        Handle<PenguinJumpGame> self(this);
        ads->ShowTemplateThenAd(
            [self] {
                if (PenguinJumpGame* game = self.Get()) game->Respawn();
            },
            true, false);
    } else {
        Respawn();
    }
}

// With a hub the game is spawned anew from its list; without one, this same object is reset in
// place.
void PenguinJumpGame::Respawn() {
    if (MoreGamesManager* hub = MoreGamesManager::Find())
        hub->SpawnTemplateByIndex(HubIndex);
    else
        RestartFromButton();
}

void PenguinJumpGame::GameCompleted() {
    isGameCompleted = true;
    isGameStarted = false;
    PlayCompleteSound();
    StopPenguin();
    StartRoutine(WinSequence());
}

Routine PenguinJumpGame::WinSequence() {
    co_await WaitForSeconds(0.5);
    PlayAnimation("celebration", true);
    co_await WaitForSeconds(2.1);
    // The goal's trigger can be touched before the penguin's position reaches the goal's x, so the
    // measured score may still be below 100 and is set outright.
    currentScore = 100;
    ShowScore();
    if (SceneNode* panel = gameOverPanel.Get()) {
        panel->SetActive(true);
        if (Text* t = gameOverText.Get()) t->text = "100";
    }
    ShowWonPanel();
    Log::Info("Game Completed");
    // The microphone stays open for the first 2.6 s of the sequence, without effect because Update
    // no longer listens. The hub follows 2 s later.
    EndMicrophone();
    co_await WaitForSeconds(2);
    if (MoreGamesManager* hub = MoreGamesManager::Find()) hub->GoBackSubHome();
}

void PenguinJumpGame::HideEndPanels() {
    if (SceneNode* p = gameWonPanel.Get()) p->SetActive(false);
    if (SceneNode* p = gameLostPanel.Get()) p->SetActive(false);
    for (auto& h : titleImages)
        if (SceneNode* t = h.Get()) t->SetActive(false);
}

void PenguinJumpGame::ShowLostPanel() {
    if (SceneNode* p = gameWonPanel.Get()) p->SetActive(false);
    if (SceneNode* p = gameLostPanel.Get()) p->SetActive(true);
    if (Puppet* lost = lostAnimation.Get(); lost && lost->animationState()) {
        lost->node()->SetActive(true);
        lost->animationState()->SetAnimation(0, lostAnimationName, false);
    }
}

// Hides all the titles and shows one at random. Empty handles are left out before the draw, so the
// choice always falls on an existing title. The draw needs an upper bound that is itself excluded,
// or the index could run past the end.
void PenguinJumpGame::ShowWonPanel() {
    if (SceneNode* p = gameWonPanel.Get()) p->SetActive(true);
    if (SceneNode* p = gameLostPanel.Get()) p->SetActive(false);
    std::vector<SceneNode*> titles;
    for (auto& h : titleImages)
        if (SceneNode* t = h.Get()) {
            t->SetActive(false);
            titles.push_back(t);
        }
    if (!titles.empty()) titles[size_t(Random::Range(0, int(titles.size())))]->SetActive(true);
}

void PenguinJumpGame::PlayWaterSplash(Collider2D* water) {
    SceneNode* penguin = penguinCharacter.Get();
    SceneNode* from = penguin ? penguin : node();
    Vec3 at = from->transform().position();
    // Moves the splash from the penguin's centre to the nearest point of the water collider; z
    // stays the penguin's.
    if (water) {
        const Vec2 closest = water->ClosestPoint({at.x, at.y});
        at.x = closest.x;
        at.y = closest.y;
    }
    at = at + waterSplashOffset;
    // The splash draws with the game, just above the penguin.
    SceneNode* parent = from->parent();
    Puppet* look = puppet.Get();
    // Without a puppet to compare with, the splash uses layer 0 and order 1.
    const int layer = look ? look->meshRenderer().sortingLayer : 0;
    const int order = look ? look->meshRenderer().sortingOrder + 1 : 1;
    if (SceneNode* templ = waterSplashTemplate.Get()) {
        SceneNode* splash = Instantiate(*templ, at, 0, parent);
        splash->transform().SetLocalScale(waterSplashScale);
        splash->SetActive(true);
        for (auto* s : splash->GetComponentsInChildren<SpriteRenderer>(true)) {
            s->sortingLayer = layer;
            s->sortingOrder = order;
        }
        for (auto* fx : splash->GetComponentsInChildren<ParticleSystem>(true)) {
            fx->renderer.sortingLayer = layer;
            fx->renderer.sortingOrder = order;
            fx->Play();
        }
        Destroy(splash, runtimeSplashDestroyDelay);
        return;
    }
    // With no template set, an equivalent effect is built from scratch below.
    SceneNode* splash = SceneNode::Create("WaterSplashRuntime", parent);
    splash->transform().SetPosition(at);
    // Its settings are in world units: undo the scale of the layout above it.
    const Vec3 above = parent ? parent->transform().lossyScale() : Vec3{1, 1, 1};
    // Under a parent scaled to 0.02 the local scale becomes 50, and 0.02 * 50 gives a world scale
    // of 1.
    splash->transform().SetLocalScale({1 / above.x, 1 / above.y, 1});
    auto* fx = splash->AddComponent<ParticleSystem>();
    fx->main.duration = 0.35f;
    fx->main.looping = false;
    fx->main.playOnAwake = false;
    fx->main.startLifetime = 0.65f;
    fx->main.startSpeed = 0;
    fx->main.startSize = 0.16f;
    fx->main.startColor = Color(0.12f, 0.67f, 0.9f, 1);
    fx->main.gravityModifier = 0.9f;
    fx->main.simulationSpace = SimulationSpace::World;
    fx->main.maxParticles = 32;
    fx->emission.rateOverTime = 0;
    // A single burst of 24 at time 0, with no steady emission, makes one splash and stays below
    // the limit of 32 particles.
    fx->emission.bursts = {{0, 24}};
    fx->shape.shapeType = EmitterShape::Box;
    fx->shape.scale = {0.7f, 0.06f, 0.01f};
    // The start speed is 0, so the motion comes from these ranges: up to 1.4 to either side and
    // 2.2 to 3.8 upwards, with gravity pulling the drops back.
    fx->velocityOverLifetime.enabled = true;
    fx->velocityOverLifetime.space = SimulationSpace::World;
    fx->velocityOverLifetime.x = MinMax(-1.4f, 1.4f);
    fx->velocityOverLifetime.y = MinMax(2.2f, 3.8f);
    fx->sizeOverLifetime.enabled = true;
    // Each particle shrinks from full size to nothing over its life.
    fx->sizeOverLifetime.size = AnimationCurve({{0, 1, 0, 0}, {1, 0, 0, 0}});
    fx->sizeOverLifetime.multiplier = 1;
    fx->renderer.sortingLayer = layer;
    fx->renderer.sortingOrder = order;
    fx->Play();
    // The default delay of 1.5 s outlasts the 0.35 s duration plus the 0.65 s particle lifetime,
    // so the splash is not cut short.
    Destroy(splash, runtimeSplashDestroyDelay);
}

// Returns to the start panel without starting a round; the podiums stay as they are until
// StartGame shuffles them again.
void PenguinJumpGame::RestartFromButton() {
    if (SceneNode* panel = gameOverPanel.Get()) panel->SetActive(false);
    HideEndPanels();
    if (SceneNode* panel = startPanel.Get()) panel->SetActive(true);
    isGameOver = isGameCompleted = isGameStarted = false;
    SceneNode* penguin = penguinCharacter.Get();
    if (penguin && penguinRb) {
        Vec3 at = penguin->transform().position();
        penguin->transform().SetPosition({startPosition, at.y, at.z});
        penguinRb->SetVelocity({0, 0});
    }
    PlayIdle();
    // UpdateScore only ever raises the score, so the old value has to be cleared or it would hide
    // the progress of the next round.
    currentScore = 0;
    currentTime = gameTime;
    ShowScore();
    ShowTimer();
}

void PenguinJumpGame::RestartGame() {
    SceneNavigator::ReloadCurrentScene();
}
void PenguinJumpGame::GoToHomeScene() {
    SceneNavigator::NavigateBack();
}

// Everything plays on track 0, so a new animation takes the place of the current one.
void PenguinJumpGame::PlayAnimation(const std::string& name, bool loop) {
    Puppet* p = puppet.Get();
    if (p && p->animationState()) p->animationState()->SetAnimation(0, name, loop);
}

void PenguinJumpGame::PlayIdle() {
    PlayAnimation("resting", true);
}

void PenguinJumpGame::ShowScore() {
    if (Text* t = scoreText.Get()) t->text = std::to_string(currentScore);
}

void PenguinJumpGame::ShowTimer() {
    // The time can fall slightly below zero in the last frame, so it is raised to 0 first. With 33
    // of 99 seconds left the bar is a third full, and a gameTime of 0 gives an empty bar instead
    // of a division by zero.
    if (Image* fill = timerFill.Get())
        fill->fillAmount = gameTime > 0 ? std::max(currentTime, 0.0f) / gameTime : 0;
}

// Gives back what outlives this component: the microphone, the listener on the start button and
// the banner shown in Start. startBound_ is tested because the token means nothing if no listener
// was added.
void PenguinJumpGame::OnDestroy() {
    EndMicrophone();
    if (Button* b = startButton.Get(); b && startBound_) b->onClick.RemoveListener(startToken_);
    if (AdManager* ads = AdManager::Instance()) ads->HideBannerAd();
}

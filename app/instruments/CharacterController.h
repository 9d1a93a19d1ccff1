// Runs a character's skeletal animations: an idle loop, a happy reaction to a note and, after
// playCountForVeryHappy happy reactions, a very happy one. A character may be made of several
// skeletons, each driving several tracks; the first skeleton marked useForCompletion tells when a
// reaction has finished (its completionTrackIndex track), otherwise a timer of the set's length
// does.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/TrackEntry.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace pb {
class Puppet;
}

class CharacterController : public pb::Component {
    PB_COMPONENT(CharacterController)
  public:
    struct TrackAnimation {
        std::vector<std::string> animationNames;  // one non-empty name is drawn per play
        bool loop = false;
        float mixDuration = 0;  // applied when above 0
    };
    struct SkeletonTracks {
        pb::Handle<pb::Puppet> puppet;
        std::vector<TrackAnimation> tracks;  // entry t drives track t
        int completionTrackIndex = 0;        // below 0 means 0
        bool useForCompletion = true;
    };
    enum class AnimationState { Idle = 0, Happy = 1, VeryHappy = 2 };
    struct CompletionSubscription {
        pb::TrackEntryPtr trackEntry;
        pb::ListenerToken handler = 0;
    };

    CharacterController() = default;
    // Copies keep the settings; run-time state starts afresh.
    CharacterController(const CharacterController& o)
        : Component(o),
          idleSkeletonTracks(o.idleSkeletonTracks),
          happySkeletonTracks(o.happySkeletonTracks),
          veryHappySkeletonTracks(o.veryHappySkeletonTracks),
          minIdleTime(o.minIdleTime),
          maxIdleTime(o.maxIdleTime),
          playCountForVeryHappy(o.playCountForVeryHappy) {}

    std::vector<SkeletonTracks> idleSkeletonTracks;
    std::vector<SkeletonTracks> happySkeletonTracks;
    std::vector<SkeletonTracks> veryHappySkeletonTracks;
    float minIdleTime = 0.2f;
    float maxIdleTime = 0.5f;
    int playCountForVeryHappy = 4;

    void StartIdleAnimations();
    void PlaySlightlyHappyAnimation();
    void PlayVeryHappyAnimation();
    void ReturnToIdle() { ReturnToIdle(true); }

    AnimationState currentState() const { return currentState_; }
    int playCounter() const { return playCounter_; }
    size_t completionSubscriptionCount() const { return completionSubscriptions_.size(); }
    bool idleRunning() const { return idleAnimationRoutine_.running(); }
    bool fallbackRunning() const { return fallbackReturnRoutine_.running(); }

    // Longest non-looping candidate animation of a set (0 when none).
    static float SetDuration(const std::vector<SkeletonTracks>& set);

  protected:
    void Start() override;
    void OnDisable() override;

  private:
    using Handler = void (CharacterController::*)();

    void ReturnToIdle(bool resetCounter);
    void OnHappyAnimationComplete();
    void OnVeryHappyAnimationComplete();
    void StopRoutines();
    void RemoveCompletionSubscriptions();
    void StartFallbackReturn(const std::vector<SkeletonTracks>& set, AnimationState expected);
    bool PlaySet(const std::vector<SkeletonTracks>& set, Handler onComplete);
    pb::TrackEntryPtr PlayTracks(const SkeletonTracks& entry);
    pb::Routine IdleLoop();
    pb::Routine FallbackReturn(float seconds, AnimationState expected);
    static const std::string* DrawName(const TrackAnimation& track);

    AnimationState currentState_ = AnimationState::Idle;
    pb::RoutineHandle idleAnimationRoutine_;
    pb::RoutineHandle fallbackReturnRoutine_;
    int playCounter_ = 0;
    std::vector<CompletionSubscription> completionSubscriptions_;
};

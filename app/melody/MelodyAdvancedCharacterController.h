// A melody figure made of several animated parts: skeletons animated on several tracks each, and
// parts played by animator state machines. When the melody starts every part switches to its
// melody animation, resuming where it left off; when it pauses each part either returns to its
// idle animation (ReturnToIdle, keeping the time to resume from) or freezes where it is
// (PauseMelody), as configured per part.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/melody/IMelodyAnimationController.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"

namespace pb {
class Animator;
class AnimationState;
class Puppet;
}  // namespace pb

class MelodyAdvancedCharacterController : public pb::Component, public IMelodyAnimationController {
    PB_COMPONENT(MelodyAdvancedCharacterController)
  public:
    enum class StopBehavior { ReturnToIdle = 0, PauseMelody = 1 };

    // One skeletal track.
    struct RigTrackConfig {
        int trackIndex = 0;
        std::string idleAnimationName = "idle";
        std::string melodyAnimationName = "playing";
        bool loopMelodyAnimation = true;
        StopBehavior stopBehavior = StopBehavior::ReturnToIdle;
    };
    // One skeleton; an empty rigObjectTransform means the first skeleton under this controller.
    struct RigSourceConfig {
        std::string sourceName;  // used in warnings
        pb::Handle<pb::SceneNode> rigObjectTransform;
        std::vector<RigTrackConfig> trackConfigs;
    };
    // One animator state machine.
    struct AnimatorSourceConfig {
        std::string sourceName;
        pb::Handle<pb::Animator> animator;
        int layer = 0;
        std::string idleStateName = "idle";
        std::string melodyStateName = "playing";
        StopBehavior stopBehavior = StopBehavior::ReturnToIdle;
    };

    struct RigSourceRuntime;
    struct RigTrackRuntime {
        RigSourceRuntime* sourceRuntime = nullptr;
        RigTrackConfig config;
        pb::TrackEntryPtr currentTrackEntry;  // the entry last set or adopted here
        float savedTrackTime = 0;
        bool hasSavedTrackTime = false;    // once set it stays set
        bool isPausedMelodyTrack = false;  // the melody entry is frozen in place
    };
    struct RigSourceRuntime {
        RigSourceConfig config;
        pb::Handle<pb::Puppet> puppet;
        pb::Handle<pb::AnimationState> animationState;
        std::vector<std::unique_ptr<RigTrackRuntime>> tracks;
    };
    struct AnimatorSourceRuntime {
        AnimatorSourceConfig config;
        int idleStateHash = 0;  // 0 = not yet known
        int melodyStateHash = 0;
        float savedNormalizedTime = 0;
        bool hasSavedNormalizedTime = false;
    };

    std::vector<RigSourceConfig> rigSources;
    std::vector<AnimatorSourceConfig> animatorSources;

    void StartMelodyAnimation() override;
    void PauseMelodyAnimation() override;

    bool isMelodyStateActive() const { return isMelodyStateActive_; }
    const std::vector<std::unique_ptr<RigSourceRuntime>>& rigSourceRuntimes() const {
        return rigSourceRuntimes_;
    }
    const std::vector<AnimatorSourceRuntime>& animatorSourceRuntimes() const {
        return animatorSourceRuntimes_;
    }
    size_t completionHandlerCount() const { return completionHandlers_.size(); }

    static bool IsTrackEntryPlayingAnimation(const pb::TrackEntry* trackEntry,
                                             const std::string& animationName);
    static float GetValidTrackTime(float savedTime, float duration, bool loops);
    static float SanitizeNormalizedTime(float normalizedTime);

    MelodyAdvancedCharacterController() = default;
    // A copy takes the configuration; the run-time records are built when it wakes.
    MelodyAdvancedCharacterController(const MelodyAdvancedCharacterController& o)
        : Component(o), rigSources(o.rigSources), animatorSources(o.animatorSources) {}

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void CacheRigSources();
    void CacheAnimatorSources();
    pb::Puppet* ResolvePuppet(const RigSourceConfig& sourceConfig) const;
    void ApplyIdleState();
    void PlayRigMelodyTrack(RigTrackRuntime& track, bool resumeFromSavedTime);
    void PauseRigTrack(RigTrackRuntime& track);
    void PlayRigIdleTrack(RigTrackRuntime& track);
    void RegisterTrackCompletion(RigTrackRuntime& track, const pb::TrackEntryPtr& trackEntry);
    void UnregisterTrackCompletion(RigTrackRuntime& track);
    void OnRigTrackComplete(pb::TrackEntry* completedTrack);
    void PlayAnimatorMelodyState(AnimatorSourceRuntime& source);
    void PauseAnimatorState(AnimatorSourceRuntime& source);
    void PlayAnimatorIdleState(AnimatorSourceRuntime& source);
    bool TryGetAnimatorStateHash(pb::Animator* animator, int layer, const std::string& stateName,
                                 int cachedHash, int& stateHash);

    struct Completion {
        pb::TrackEntryPtr entry;
        RigTrackRuntime* track;
        pb::ListenerToken token;
    };

    bool isMelodyStateActive_ = false;
    std::vector<std::unique_ptr<RigSourceRuntime>> rigSourceRuntimes_;
    std::vector<AnimatorSourceRuntime> animatorSourceRuntimes_;
    std::map<pb::TrackEntry*, Completion> completionHandlers_;
    std::set<std::string> missingAnimatorStateWarnings_;
};

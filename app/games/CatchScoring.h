// The catch scoring the arcade games share: a caught (or tapped) object of one of five kinds
// counts for its kind, fills that kind's progress image, ticks the haptics, plays a catch sound,
// makes the figure cheer when it rests, pops a burst, and when every kind is complete the
// playing field goes and the hub moves on (or, without a hub, the scene is left).
//
// The score controllers keep their own fields and lend them for each catch (Parts); what differs
// between the games is in Options.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"

namespace pb {
class AudioSource;
class Image;
class Puppet;
}  // namespace pb

class CatchScoring {
  public:
    static constexpr int KindCount = 5;
    static constexpr int DefaultTarget = 20;

    struct Options {
        bool hapticBeforeCount = true;  // else the tick follows the fill
        bool popAfterSound = false;  // the pop sound (when set) after the catch sound, else before the count
        int targetScore = DefaultTarget;
        float burstSeconds = 0.3835f;
    };

    // A controller's fields, borrowed for one call.
    struct Parts {
        std::vector<int>& scores;
        const std::vector<pb::Handle<pb::Image>>& images;
        pb::Puppet* puppet = nullptr;
        const std::string& idleAnimation;
        const std::string& happyAnimation;
        pb::AudioSource* scoreSource = nullptr;
        const std::vector<std::shared_ptr<pb::AudioClip>>& clips;
        pb::AudioSource* popSource = nullptr;
        pb::SceneNode* gameScene = nullptr;
    };

    // The burst of a catch: a copy of `burstTemplate` where the object was, playing animation
    // `kind` of `animations` (when it has a puppet and the list holds one), gone after a while.
    struct Burst {
        const pb::SceneNode* burstTemplate = nullptr;
        const std::vector<std::string>* animations = nullptr;
    };

    // The kind tags "object1" ... "object5".
    static const char* KindTag(int kind);
    // The kind index of a tag, or -1 for any other tag.
    static int KindIndex(const std::string& tag);

    // Scores a catch of `kind`; `caught` (may be null) is popped by the burst and destroyed.
    static void Catch(const Parts& parts, const Options& options, int kind, pb::SceneNode* caught = nullptr,
                      const Burst* burst = nullptr);
    // A burst of `animation` at the world point (x, y, 0) under parent.
    static void PlayBurst(const pb::SceneNode& burstTemplate, pb::SceneNode* parent, pb::Vec3 at,
                          const std::string* animation, float seconds);
    // Every frame: the figure rests again once nothing plays on its track 0.
    static void KeepIdle(pb::Puppet* puppet, const std::string& idleAnimation);
    // Every count has reached the target (no counts at all counts as complete).
    static bool Complete(const std::vector<int>& scores, int target);
    // The playing field goes; the hub moves on, or the scene is left when there is no hub.
    static void EndGame(pb::SceneNode* gameScene);
};

// The home screen's talking mascot: greets the child with one of its greetings, then keeps
// going for as long as the home scene is open, one spoken line and three wordless moves per
// cycle. A line is a talking animation of the puppet plus the voice clip at the same index of
// the parallel clip list (none: the line plays silently). The next step starts 0.2 s after the
// longer of the animation and its clip; while a line's voice outlasts its animation, the talk
// motion goes on over it (looped on kTalkTrack, track 0 keeps the line), so the mouth moves for
// as long as the voice sounds.
//
// A tap (OnTapped) makes the mascot giggle and jump: the step in progress ends, the reaction is
// a step of its own under the same timing rule, and then the talk loop starts a new cycle.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Puppet.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class HomepageUnicorn : public pb::Component {
    PB_COMPONENT(HomepageUnicorn)
  public:
    using Clips = std::vector<std::shared_ptr<pb::AudioClip>>;

    pb::Handle<pb::Puppet> puppet;                     // looked up on this node and below when unset
    pb::Handle<pb::AnimationState> rigAnimationState;  // taken from the puppet at start
    pb::Handle<pb::AudioSource> audioSource;           // the voice: this node's source, added when absent

    std::vector<std::string> greetings = {"Home/En QN4 Home 18", "Home/En QN4 Home 15",
                                          "Home/En QN4 Home 17"};
    Clips greetingsSounds;
    std::vector<std::string> randomTalks = DefaultTalks();
    Clips randomTalksSounds;
    std::vector<std::string> betweenAnimation = DefaultMoves();

    // The answer to a tap: a jump with a giggle.
    std::string tapAnimation = "A_movements/jump";
    std::shared_ptr<pb::AudioClip> tapSound;

    bool playAnimationRandomly = false;
    pb::RoutineHandle animationRoutine;

    // Ends the talk loop at once; the mascot keeps the animation it was showing.
    void StopRandomAnimations();
    // The child tapped the mascot. Taps during the giggle are ignored; after a stopped talk loop
    // the mascot giggles and then stays still.
    void OnTapped();
    bool isReacting() const { return reacting_; }

    static std::vector<std::string> DefaultTalks();
    // The wordless moves between lines; the mascot's puppet has an animation for each.
    static std::vector<std::string> DefaultMoves();
    static constexpr int kMovesPerCycle = 3;
    static constexpr int kTalkTrack = 1;

  protected:
    void Start() override;

  private:
    pb::Routine Greeting();
    pb::Routine TalkLoop(std::vector<std::string> lines, Clips clips, std::vector<std::string> moves,
                         int movesPerCycle);
    // Plays one animation on track 0 (with its clip, if any) and waits until both are done, plus
    // 0.2 s. A spoken line keeps its talk motion going while the voice outlasts the animation.
    pb::Routine PlayAnimation(std::string name, std::shared_ptr<pb::AudioClip> clip, bool spoken = false);
    pb::Routine React(bool thenTalk);
    void EndTalkMotion();
    void Restart(pb::Routine routine);
    static std::shared_ptr<pb::AudioClip> ClipAt(const Clips& clips, int index);

    int played_ = 0;  // animations started, so a cycle that found none can yield
    bool reacting_ = false;
};

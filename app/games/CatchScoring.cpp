/*
 * Runs one catch from start to finish: haptics and sounds, the count and its progress image, the
 * figure's cheer, the burst, and the check for the end of the game. It has no state of its own;
 * the counts live in the controller's vector, which Parts refers to, so they change there
 * directly. Catch starts a cheer that does not loop, and KeepIdle, called each frame by the
 * controller, brings the figure back to rest afterwards.
 */
#include "app/games/CatchScoring.h"

#include <algorithm>

#include "app/haptics/HapticFeedbackService.h"
#include "app/moregames/MoreGamesManager.h"
#include "app/shell/SceneNavigator.h"
#include "engine/anim/Puppet.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"

using namespace pb;

namespace {
const char* const kKindTags[CatchScoring::KindCount] = {"object1", "object2", "object3", "object4",
                                                        "object5"};
}

const char* CatchScoring::KindTag(int kind) {
    // Inverse of KindIndex: kind 2 gives "object3" and "object3" gives 2. An index out of range
    // gives an empty string instead of reading past the table.
    return kind >= 0 && kind < KindCount ? kKindTags[kind] : "";
}

int CatchScoring::KindIndex(const std::string& tag) {
    for (int k = 0; k < KindCount; ++k)
        if (tag == kKindTags[k]) return k;
    return -1;
}

void CatchScoring::Catch(const Parts& parts, const Options& options, int kind, SceneNode* caught,
                         const Burst* burst) {
    auto haptic = [] { HapticFeedbackService::PlayLight(20, 130); };
    if (options.hapticBeforeCount) haptic();
    if (parts.popSource && !options.popAfterSound) parts.popSource->Play();

    if (kind >= 0 && kind < int(parts.scores.size())) {
        int& count = parts.scores[size_t(kind)];
        count += 1;
        // Counts may run past the target while other kinds are still short, so the fill is capped
        // at 1: 7 of 20 shows 0.35, and 23 of 20 shows 1. Raising the target to at least 1 avoids
        // dividing by zero. A kind with no image is still counted.
        if (kind < int(parts.images.size()))
            if (Image* image = parts.images[size_t(kind)].Get())
                image->fillAmount = std::min(1.0f, float(count) / float(std::max(options.targetScore, 1)));
    } else {
        // An unknown kind adds no score, but the rest of the catch still runs: sounds, cheer, and
        // removal of the object.
        Log::Error(Format("No score for kind {0} ({1} kinds)", kind, int(parts.scores.size())));
    }
    if (!options.hapticBeforeCount) haptic();

    if (parts.scoreSource && !parts.clips.empty()) {
        parts.scoreSource->SetClip(parts.clips[size_t(Random::Range(0, int(parts.clips.size())))]);
        parts.scoreSource->Play();
    }
    if (parts.popSource && options.popAfterSound) parts.popSource->Play();

    if (Puppet* p = parts.puppet; p && p->animationState()) {
        TrackEntryPtr current = p->animationState()->GetCurrent(0);
        // The cheer starts only from the idle animation, so quick catches in a row don't restart a
        // cheer that is already playing.
        if (current && current->animation().name == parts.idleAnimation)
            if (TrackEntryPtr happy = p->animationState()->SetAnimation(0, parts.happyAnimation, false))
                happy->SetTimeScale(1);
    }

    if (caught) {
        if (burst && burst->burstTemplate && burst->animations && !burst->animations->empty()) {
            // A kind beyond the list still gets its burst, but with no animation chosen, so the
            // copy plays whatever the template starts with. An empty list means no burst at all.
            const std::string* animation = kind >= 0 && kind < int(burst->animations->size())
                                               ? &(*burst->animations)[size_t(kind)]
                                               : nullptr;
            // The position and parent are read before the object is destroyed below. The burst
            // goes under that parent, not under the object, so it outlives what was caught.
            Vec3 at = caught->transform().position();
            PlayBurst(*burst->burstTemplate, caught->parent(), {at.x, at.y, 0}, animation,
                      options.burstSeconds);
        }
        Destroy(caught);
    }

    // Checked last, after the count has been updated, because EndGame switches off the playing
    // field.
    if (Complete(parts.scores, options.targetScore)) EndGame(parts.gameScene);
}

void CatchScoring::PlayBurst(const SceneNode& burstTemplate, SceneNode* parent, Vec3 at,
                             const std::string* animation, float seconds) {
    SceneNode* copy = Instantiate(burstTemplate, at, 0, parent);
    if (Puppet* p = copy->GetComponentInChildren<Puppet>(); p && animation && p->animationState())
        if (TrackEntryPtr e = p->animationState()->SetAnimation(0, *animation, false)) e->SetTimeScale(1);
    Destroy(copy, seconds);
}

void CatchScoring::KeepIdle(Puppet* puppet, const std::string& idleAnimation) {
    if (!puppet || !puppet->animationState()) return;
    TrackEntryPtr current = puppet->animationState()->GetCurrent(0);
    // A looping entry counts as playing for good; one that doesn't loop counts until its track
    // time reaches the end. Idle itself is started without looping, so it is set again here each
    // time it runs out.
    bool playing = current && (current->loop() || current->trackTime() < current->animationEnd());
    if (!playing)
        if (TrackEntryPtr idle = puppet->animationState()->SetAnimation(0, idleAnimation, false))
            idle->SetTimeScale(1);
}

bool CatchScoring::Complete(const std::vector<int>& scores, int target) {
    // With a target of 20, {20, 25, 20, 20, 19} is not complete yet; one more catch of the last
    // kind makes it so.
    return std::all_of(scores.begin(), scores.end(), [target](int s) { return s >= target; });
}

void CatchScoring::EndGame(SceneNode* gameScene) {
    // The field is deactivated, not destroyed, before the hub or the navigator takes over.
    if (gameScene) gameScene->SetActive(false);
    if (MoreGamesManager* hub = MoreGamesManager::Find())
        hub->OnGameEnd();
    else
        SceneNavigator::NavigateBack();
}

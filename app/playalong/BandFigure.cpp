/*
 * Starts looping and one-shot animations on track 0 after checking that the skeleton has them. The
 * return value tells the caller whether anything started, which the bands use to keep their
 * playing state.
 */
#include "app/playalong/BandFigure.h"

#include "engine/anim/AnimationState.h"
#include "engine/core/Log.h"

#include <cctype>

using namespace pb;

namespace {
// `kind` must not be empty: with no `who`, its first letter is raised and the rest appended, so
// "playing" gives "Playing animation".
std::string Missing(const std::string& who, const char* kind, const std::string& name) {
    std::string what =
        who.empty() ? std::string(1, char(std::toupper(kind[0]))) + (kind + 1) : who + " " + kind;
    return what + " animation '" + name + "' not found!";
}
}  // namespace

bool BandFigure::Has(const AnimationState* state, const std::string& name) {
    return state && !name.empty() && state->data().FindAnimation(name);
}

bool BandFigure::Idle(AnimationState* state, const std::string& name, const std::string& who) {
    if (!state || name.empty()) return false;
    if (!Has(state, name)) {
        Log::Warning(Missing(who, "idle", name));
        return false;
    }
    state->SetAnimation(0, name, true);
    return true;
}

// On a null return `done` is dropped and never runs, so callers must not wait for it.
TrackEntryPtr BandFigure::PlayOnce(AnimationState* state, const std::string& name, const std::string& who,
                                   std::function<void()> done) {
    if (!state || name.empty()) return nullptr;
    if (!Has(state, name)) {
        Log::Warning(Missing(who, "playing", name));
        return nullptr;
    }
    TrackEntryPtr entry = state->SetAnimation(0, name, false);
    if (entry && done) {
        // The listener needs its own token to remove itself, but the token exists only after
        // AddListener returns; the shared slot is filled then.
        auto token = std::make_shared<ListenerToken>();
        // A strong pointer here would make the entry own a listener that owns the entry, and
        // neither would be freed.
        std::weak_ptr<TrackEntry> weak = entry;
        *token = entry->complete.AddListener([weak, token, done](TrackEntry&) {
            if (auto e = weak.lock()) e->complete.RemoveListener(*token);
            done();
        });
    }
    return entry;
}

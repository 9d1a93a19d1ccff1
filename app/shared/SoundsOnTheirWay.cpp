/*
 * Measures how long sounds have been pending without a break and turns that into a fade level.
 * Start records where the notes rest and Update moves the timers. Both end in Apply, which sets
 * the figure's activity, opacity and note positions from that state.
 */
#include "app/shared/SoundsOnTheirWay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

using namespace pb;

namespace {
constexpr float kPi = 3.14159265f;
}

void SoundsOnTheirWay::Start() {
    if (SceneNode* f = figure.Get()) {
        auto* group = f->GetComponent<CanvasGroup>();
        if (!group) group = f->AddComponent<CanvasGroup>();
        group->blocksRaycasts = false;  // never in the way of what lies under it
        group->interactable = false;
    }
    // An empty entry still gets a home, so both lists keep the same indices.
    for (auto& note : notes) noteHomes_.push_back(note ? note->anchoredPosition() : Vec2{});
    Apply();
}

void SoundsOnTheirWay::Update() {
    const float dt = Time::unscaledDeltaTime();
    const bool waiting = soundsPending && soundsPending() > 0;
    waited_ = waiting ? waited_ + dt : 0;
    const float target = waited_ >= showDelay ? 1.0f : 0.0f;
    const float step = fadeSeconds > 0 ? dt / fadeSeconds : 1.0f;
    // Clamping to the target lets a fade-out land on exactly 0, where showing() turns false and
    // Apply switches the figure off.
    alpha_ = target > alpha_ ? std::min(target, alpha_ + step) : std::max(target, alpha_ - step);
    clock_ = showing() ? clock_ + dt : 0;
    Apply();
}

void SoundsOnTheirWay::Apply() {
    SceneNode* f = figure.Get();
    if (!f) return;
    if (f->activeSelf() != showing()) f->SetActive(showing());
    if (!showing()) return;
    if (SceneNode* parent = node()->parent();
        stayInFront && parent && parent->GetChild(parent->childCount() - 1) != node())
        node()->SetAsLastSibling();
    // Eases both ends of the fade: 0.25 becomes about 0.16, while 0.5 stays 0.5.
    if (auto* group = f->GetComponent<CanvasGroup>()) group->alpha = alpha_ * alpha_ * (3 - 2 * alpha_);
    // Each note hops in turn, half a hop behind the one before, and tips with its hop.
    for (size_t i = 0; i < notes.size() && i < noteHomes_.size(); ++i) {
        RectTransform* note = notes[i].Get();
        if (!note) continue;
        // With 0.7 s a hop, the first note is at phase 0.5 after 0.35 s: full height, tipped by
        // 12. At 1.05 s the phase is 1.5: full height again, tipped the other way.
        const float phase = bounceSeconds > 0 ? clock_ / bounceSeconds + 0.5f * float(i) : 0;
        const float hop = std::fabs(std::sin(kPi * phase));
        note->SetAnchoredPosition({noteHomes_[i].x, noteHomes_[i].y + bounceHeight * hop});
        note->SetLocalRotation(12 * std::sin(kPi * phase));
    }
}

/*
 * Switches from animation to scrolling with one delayed call; without an animator the delay is 0
 * and scrolling is still turned on.
 */
#include "app/homepage/ScrollRectAnimationFix.h"

using namespace pb;

void ScrollRectAnimationFix::Start() {
    if (scrollRect) scrollRect->SetEnabled(false);
    float length = scrollAnimator ? scrollAnimator->GetCurrentAnimatorStateInfo(0).length : 0;
    Invoke([this] { HandOver(); }, length);
}

void ScrollRectAnimationFix::HandOver() {
    if (scrollAnimator) scrollAnimator->SetEnabled(false);
    if (scrollRect) scrollRect->SetEnabled(true);
}

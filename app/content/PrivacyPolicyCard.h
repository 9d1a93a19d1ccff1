// The privacy policy as a card inside the app (for when no browser opens, or a grown-up
// prefers it), and the one line the consent card says about what goes out.
#pragma once

#include <string>

namespace pb {
class SceneNode;
}

namespace PrivacyPolicyCard {

// The card template (built on first use): the policy's text, a hidden "No Browser Note" line
// and a close button that Escape presses too.
pb::SceneNode* Template();
// "To see whether it is online, Playband fetches the front pages of www.google.com and
// www.wikipedia.org every 30 seconds. Nothing about your child is sent." — from the connectivity
// checker's own addresses.
std::string WhatGoesOut();

}  // namespace PrivacyPolicyCard

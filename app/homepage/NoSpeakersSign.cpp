/*
 * Sets its node's visibility once, in Awake, from the mixer's outputMissing().
 */
#include "app/homepage/NoSpeakersSign.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/SceneNode.h"

void NoSpeakersSign::Awake() {
    node()->SetActive(pb::AudioMixer::Get().outputMissing());
}

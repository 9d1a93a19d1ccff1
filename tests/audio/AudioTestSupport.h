// Shared fixture of the audio tests: an engine with the headless output device attached, and
// small clips whose samples tell where in the clip a played sample came from.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/HeadlessAudioDevice.h"
#include "tests/support/EngineFixture.h"

namespace pb::test {

// A mono clip whose frame i holds f(i).
inline std::shared_ptr<AudioClip> MakeClip(const char* name, int frames, int rate,
                                           const std::function<float(int)>& f) {
    auto clip = AudioClip::Create(name, frames, 1, rate);
    for (int i = 0; i < frames; ++i) clip->data()[size_t(i)] = f(i);
    return clip;
}

// Frame i holds a distinct value in (0, 0.5], so a played sample names its source frame.
inline float Ramp(int i) {
    return 0.5f * float(i % 10007 + 1) / 10007.0f;
}

class AudioTest : public EngineTest {
  protected:
    AudioSource* AddSource(std::shared_ptr<AudioClip> clip, const char* name = "Speaker") {
        auto* node = SceneNode::Create(name);
        auto* s = node->AddComponent<AudioSource>();
        s->SetPlayOnAwake(false);
        s->SetClip(std::move(clip));
        return s;
    }
    // Left channel of the device output from frame `from` on.
    std::vector<float> Left(int64_t from, int64_t count) const {
        std::vector<float> out;
        const auto& p = device.played();
        for (int64_t i = from; i < from + count && 2 * i < int64_t(p.size()); ++i)
            out.push_back(p[size_t(2 * i)]);
        return out;
    }

    HeadlessAudioDevice device{engine};
};

}  // namespace pb::test

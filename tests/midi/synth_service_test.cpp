// The shared synthesizer is one of the mixer's streams for as long as it is the shared one.
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/midi/SynthService.h"
#include "tests/midi/RecordingSynth.h"
#include "tests/support/EngineFixture.h"

namespace pb::test {
namespace {

using SynthServiceTest = EngineTest;

TEST_F(SynthServiceTest, TheMixerPlaysTheSharedSynthesizerUntilItIsReplaced) {
    auto first = std::make_shared<RecordingSynth>();
    auto second = std::make_shared<RecordingSynth>();
    auto& service = engine.Service<SynthService>();
    service.SetSynthesizer(first);
    EXPECT_EQ(service.synthesizer(), first);
    runner.RunFor(0.5);
    EXPECT_NEAR(first->streamedFrames, AudioMixer::kSampleRate / 2, AudioMixer::kMaxBlock);

    service.SetSynthesizer(second);
    const int before = first->streamedFrames;
    runner.RunFor(0.5);
    EXPECT_EQ(first->streamedFrames, before);
    EXPECT_GT(second->streamedFrames, 0);
}

}  // namespace
}  // namespace pb::test

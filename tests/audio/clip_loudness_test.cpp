// Evening out clips: a steady tone, a plucked note and a sharp tick all reach the level asked for,
// the sharp ones through the limiter, which never lets a peak past the ceiling or jumps.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/ClipLoudness.h"
#include "tests/audio/AudioTestSupport.h"

namespace pb::test {
namespace {

TEST(ClipLoudness, SteadyPluckedAndSharpClipsAllReachTheLevelBelowTheCeiling) {
    static constexpr float kTwoPi = 6.2831853f;
    const struct {
        const char* what;
        int frames;
        float (*shape)(int);
    } cases[] = {
        {"steady tone", 48000, [](int i) { return 0.05f * std::sin(kTwoPi * 440 * i / 48000); }},
        {"plucked note", 48000,
         [](int i) { return 0.2f * std::exp(-i / 4800.0f) * std::sin(kTwoPi * 660 * i / 48000); }},
        {"sharp tick", 4800,
         [](int i) { return 0.1f * std::exp(-i / 600.0f) * std::sin(kTwoPi * 3000 * i / 48000); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto clip = MakeClip(c.what, c.frames, 48000, c.shape);
        ClipLoudness::Normalize(*clip, -21);
        EXPECT_NEAR(ClipLoudness::Level(*clip), -21, 0.3);
        EXPECT_LE(ClipLoudness::Peak(*clip), ClipLoudness::kCeiling);
        // Limiting eases the gain; a step between samples stays within what the wave itself makes.
        float step = 0;
        for (int i = 1; i < clip->samples(); ++i)
            step = std::max(step, std::fabs(clip->data()[i] - clip->data()[i - 1]));
        EXPECT_LT(step, 0.9f);
    }
    auto silence = AudioClip::Create("silence", 4800, 1, 48000);
    ClipLoudness::Normalize(*silence, -21);
    EXPECT_EQ(ClipLoudness::Peak(*silence), 0);
    EXPECT_EQ(ClipLoudness::Level(*silence), -120);
}

}  // namespace
}  // namespace pb::test

// A fixture for the tests of a section (melody, play-along, composer...): the headless speakers,
// so a test hears what the child hears, and a character-kit puppet whose animations last known
// seconds, so a test can run exactly to the end of one.
//
//   animation       seconds  played
//   "idle"          1.0      looping
//   "playing"       2.0      looping
//   "playing1"      1.5      looping
//   "playing2"      0.75     looping
//   "dance"         1.25     looping
//   "happy"         0.5      once
//   "celebration"   3.0      once
//
// Track time adds up frame times in float, so at 60 frames a second an animation completes on the
// frame that reaches its length or the one after: RunFor(Seconds(name) + 1.0 / 60) is past its
// end, RunFor(Seconds(name) - 1.0 / 60) is before it. Use it over any engine fixture:
//
//   class MelodyTest : public test::SectionTestOn<test::AppTest> {};   // the whole app
//   class Mover : public test::SectionTest {};                         // a bare engine
//
//   Puppet* p = AddPuppet(SceneNode::Create("Singer"));
//   p->animationState()->SetAnimation(0, "happy", false);
//   runner.RunFor(Seconds("happy") + 1.0 / 60);
//   EXPECT_GT(HeardRms(mark), 0.05);   // mark = HeardFrames() taken before
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/CharacterKit.h"
#include "engine/anim/Puppet.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/HeadlessAudioDevice.h"
#include "tests/support/EngineFixture.h"

namespace pb::test {

struct KnownAnimation {
    const char* name;
    float seconds;
    bool loops;  // how sections play it
};

inline constexpr KnownAnimation kKnownAnimations[] = {
    {"idle", 1.0f, true},   {"playing", 2.0f, true}, {"playing1", 1.5f, true},     {"playing2", 0.75f, true},
    {"dance", 1.25f, true}, {"happy", 0.5f, false},  {"celebration", 3.0f, false},
};

// The kit character "tester" with the animations above; shared by every puppet of the process.
inline std::shared_ptr<const SkeletonData> KnownSkeleton() {
    static const std::shared_ptr<const SkeletonData> data = [] {
        CharacterDesign tester;
        tester.name = "tester";
        tester.instrument = Instrument::Guitar;
        for (const KnownAnimation& a : kKnownAnimations) {
            AnimationDesign design = CharacterKit::Named(a.name);
            design.duration = a.seconds;
            tester.animations.push_back(design);
        }
        return std::shared_ptr<const SkeletonData>(CharacterKit::Build(tester));
    }();
    return data;
}

template <class Base = EngineTest>
class SectionTestOn : public Base {
  protected:
    // The length of a known animation; 0 for another name.
    static float Seconds(const std::string& animation) {
        for (const KnownAnimation& a : kKnownAnimations)
            if (animation == a.name) return a.seconds;
        return 0;
    }

    // Adds a puppet showing the known skeleton to `node` (world units; set fitToRect on
    // a UI node).
    static Puppet* AddPuppet(SceneNode* node) {
        auto* puppet = node->AddComponent<Puppet>();
        puppet->SetSkeletonData(KnownSkeleton());
        return puppet;
    }

    // A mono 440 Hz tone at `level` peak, for sections that need clips to play.
    static std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds, float level = 0.2f) {
        const int rate = 48000, frames = int(seconds * float(rate));
        auto clip = AudioClip::Create(name, frames, 1, rate);
        for (int i = 0; i < frames; ++i)
            clip->data()[size_t(i)] = level * float(std::sin(2 * 3.14159265358979 * 440.0 * i / rate));
        return clip;
    }

    // Stereo frames heard so far: take one as a mark before the sound a test waits for.
    int64_t HeardFrames() const { return int64_t(speakers.played().size() / 2); }
    // Loudness (RMS over both channels) of what was heard from frame `from` on; 0 for nothing.
    double HeardRms(int64_t from = 0) const {
        const auto& p = speakers.played();
        double sum = 0;
        size_t n = 0;
        for (size_t i = size_t(std::max<int64_t>(from, 0)) * 2; i < p.size(); ++i, ++n)
            sum += double(p[i]) * p[i];
        return n ? std::sqrt(sum / double(n)) : 0;
    }
    // The clips sounding now, by name, with how many sources play each.
    static std::map<std::string, int> Sounding() {
        std::map<std::string, int> out;
        for (auto& s : AudioSource::Playing()) ++out[s.clip];
        return out;
    }

    HeadlessAudioDevice speakers{this->engine};
};

using SectionTest = SectionTestOn<>;

}  // namespace pb::test

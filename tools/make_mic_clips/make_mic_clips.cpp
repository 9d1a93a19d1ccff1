// Writes the sounds that scripted runs play into the headless microphone (assets/mic/): a child
// singing "aah" in short and long takes, and a quiet breath that no voice game counts.
//   build/debug/engine/audio/make_mic_clips [output folder]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"

namespace {

constexpr int kRate = 8000;
constexpr double kPi = 3.14159265358979;

// A sung vowel: a 300 Hz voice with a little vibrato and five harmonics, faded in and out.
std::vector<float> Sing(double seconds, double level) {
    std::vector<float> out(size_t(seconds * kRate));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        phase += 2 * kPi * (300 + 6 * std::sin(2 * kPi * 5 * t)) / kRate;
        double v = 0;
        for (int h = 1; h <= 5; ++h) v += std::sin(h * phase) / h;
        const double fade = std::min({1.0, t / 0.02, (seconds - t) / 0.02});
        out[i] = float(level * 0.6 * v * fade);
    }
    return out;
}

// A soft breath: quiet noise from a fixed seed.
std::vector<float> Breath(double seconds, double level) {
    std::vector<float> out(size_t(seconds * kRate));
    unsigned state = 12345;
    for (float& s : out) {
        state = state * 1664525u + 1013904223u;
        s = float(level * (double(state >> 8) / double(1u << 24) * 2 - 1));
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path out = argc > 1 ? argv[1] : PLAYBAND_SOURCE_DIR "/assets/mic";
    struct Clip {
        const char* file;
        std::vector<float> samples;
    };
    const Clip clips[] = {
        {"sing_short.wav", Sing(0.3, 0.8)},
        {"sing_long.wav", Sing(8.0, 0.8)},
        {"breath.wav", Breath(2.0, 0.004)},
    };
    for (const Clip& c : clips) {
        const std::string path = (out / c.file).string();
        if (!pb::WavFile::Save16(path, c.samples.data(), c.samples.size(), 1, kRate)) return 1;
        std::printf("%s\n", path.c_str());
    }
    return 0;
}

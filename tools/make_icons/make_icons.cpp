// Draws the app's icons from the mascot: the unicorn puppet on a sky-blue rounded square,
// rendered once large and scaled down to each size the desktop asks for.
//   build/<dir>/main/make_icons [output folder]   (default: the repository's assets/icons)
// Writes playband-<size>.png for the hicolor sizes. The output depends only on the character
// file and the renderer, so running it again gives the same files.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/anim/Puppet.h"
#include "engine/backend/PngWriter.h"
#include "engine/backend/Renderer.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneNode.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080, kSquare = 1080;  // the icon is the middle square
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

// Inside a square of side 1 with corners rounded by `radius`: 1 inside, 0 outside, soft at the edge.
double RoundedCoverage(double x, double y, double radius, double pixel) {
    double dx = std::max({radius - x, x - (1 - radius), 0.0}),
           dy = std::max({radius - y, y - (1 - radius), 0.0});
    double outside = std::sqrt(dx * dx + dy * dy) - radius;
    return std::clamp(0.5 - outside / pixel, 0.0, 1.0);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : std::string(PLAYBAND_SOURCE_DIR) + "/assets/icons";
    const std::string character = std::string(PLAYBAND_SOURCE_DIR) + "/assets/characters/unicorn.json";

    pb::Engine engine;
    auto renderer = pb::Renderer::CreateSoftware(kWidth, kHeight);
    if (!renderer) return 1;
    renderer->Attach(engine);
    auto* camera = pb::SceneNode::Create("Main Camera")->AddComponent<pb::Camera>();
    camera->node()->SetTag("MainCamera");
    camera->backgroundColor = pb::Color::Hex(0x8FD8FF);
    pb::SceneNode* unicorn = pb::SceneNode::Create("Unicorn");
    auto* puppet = unicorn->AddComponent<pb::Puppet>();
    if (!puppet->LoadSkeleton(character)) {
        std::fprintf(stderr, "make_icons: cannot read %s\n", character.c_str());
        return 1;
    }
    puppet->startingAnimation = "idle";
    unicorn->transform().SetLocalPosition({0, -4.2f, 0});
    unicorn->transform().SetLocalScale({2.6f, 2.6f, 1});
    for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60);

    std::vector<uint32_t> pixels;
    if (!renderer->ReadPixels(pixels)) return 1;
    const int left = (kWidth - kSquare) / 2;
    int failures = 0;
    for (int size : kSizes) {
        // Each icon pixel averages the square of big pixels under it, then takes the rounded mask.
        std::vector<uint32_t> icon(size_t(size) * size);
        const double step = double(kSquare) / size;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                Rgba sum;
                int n = 0;
                for (int sy = int(y * step); sy < int((y + 1) * step); ++sy)
                    for (int sx = int(x * step); sx < int((x + 1) * step); ++sx, ++n) {
                        uint32_t p = pixels[size_t(sy) * kWidth + left + sx];
                        const uint8_t* c = reinterpret_cast<const uint8_t*>(&p);
                        sum.r += c[0], sum.g += c[1], sum.b += c[2];
                    }
                double alpha = RoundedCoverage((x + 0.5) / size, (y + 0.5) / size, 0.22, 1.0 / size);
                uint8_t out[4] = {uint8_t(std::lround(sum.r / n)), uint8_t(std::lround(sum.g / n)),
                                  uint8_t(std::lround(sum.b / n)), uint8_t(std::lround(alpha * 255))};
                std::copy(out, out + 4, reinterpret_cast<uint8_t*>(&icon[size_t(y) * size + x]));
            }
        std::string path = dir + "/playband-" + std::to_string(size) + ".png";
        if (!pb::PngWriter::Write(path, size, size, icon.data())) {
            ++failures;
            continue;
        }
        std::printf("%s\n", path.c_str());
    }
    return failures ? 1 : 0;
}

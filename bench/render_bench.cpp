// Software rendering of typical frames at the reference size (1920 x 1080): what headless runs
// and screenshots cost. Goal: a busy scene under 16 ms a frame in Release.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/backend/Renderer.h"
#include "engine/core/DrawList.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

using namespace pb;

// A disc as a fan of flat triangles.
DrawItem Disc(Vec2 c, float r, Color color) {
    // Vertex 0 is the centre and 1 to 48 form the rim, giving 48 triangles.
    DrawMesh m;
    m.vertices.push_back({c, {}, color});
    const int n = 48;
    for (int i = 0; i < n; ++i) {
        float a = 6.2831853f * i / n;
        m.vertices.push_back({{c.x + r * std::cos(a), c.y + r * std::sin(a)}, {}, color});
    }
    // The modulo closes the fan: the first triangle is {0, 1, 2} and the last, for i = 47, is {0,
    // 48, 1}.
    for (uint32_t i = 0; i < n; ++i) m.indices.insert(m.indices.end(), {0, 1 + i, 1 + (i + 1) % n});
    DrawItem item;
    item.shape = std::move(m);
    return item;
}

// What each benchmark here needs: an engine, a full-size software renderer and a list that is
// filled once and then drawn unchanged in every iteration.
struct Frame {
    Engine engine;
    std::unique_ptr<Renderer> renderer = Renderer::CreateSoftware(1920, 1080);
    DrawList list;
    Frame() { Log::SetStderr(false); }
};

// Multiplying and wrapping scatters the discs without random numbers, so each run draws the same
// picture: disc 20 lies at x = 1940 % 1920 = 20, y = 1060.
void BM_FlatShapes(benchmark::State& state) {
    Frame f;
    for (int i = 0; i < state.range(0); ++i)
        f.list.Add(Disc({float(i * 97 % 1920), float(i * 53 % 1080)}, 60, Color::Hex(0xff7a59)));
    for (auto _ : state) f.renderer->Render(f.list, Color::White());
}
BENCHMARK(BM_FlatShapes)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_Sprites(benchmark::State& state) {
    Frame f;
    auto tex = std::make_shared<Texture>("sprite", 128, 128);
    // Slightly transparent texels, so that sprites have to be blended with what lies beneath.
    for (auto& p : tex->EditPixels()) p = Texture::Pack(Color(1, 1, 1, 0.8f));
    for (int i = 0; i < state.range(0); ++i) {
        DrawItem item;
        item.space = DrawSpace::World;
        // Placed in world units on a grid 16 wide and 9 high: sprite 99 is at x = 3 - 8 = -5, y =
        // 6 - 4.5 = 1.5.
        item.shape =
            DrawList::Quad({float(i % 16) - 8, float(i / 16 % 9) - 4.5f}, {1, 1}, Color::White(), tex);
        f.list.Add(std::move(item));
    }
    for (auto _ : state) f.renderer->Render(f.list, Color::White());
}
BENCHMARK(BM_Sprites)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_CachedText(benchmark::State& state) {
    Frame f;
    for (int i = 0; i < 20; ++i) {
        DrawText t;
        // The number makes all 20 lines different, so one line's cached result cannot serve for
        // another, while each stays the same from frame to frame.
        t.text = "Twinkle twinkle little star " + std::to_string(i);
        t.rect = {0, float(i * 50), 1920, 50};
        t.fontSize = 40;
        DrawItem item;
        item.shape = std::move(t);
        f.list.Add(std::move(item));
    }
    for (auto _ : state) f.renderer->Render(f.list, Color::White());
}
BENCHMARK(BM_CachedText)->Unit(benchmark::kMillisecond);

}  // namespace

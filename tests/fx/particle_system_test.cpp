// Particle effects built at run time, played frame by frame through the headless runner.
#include <gmock/gmock.h>

#include "engine/core/DrawList.h"
#include "engine/core/Random.h"
#include "engine/fx/ParticleSystem.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RenderedFrame.h"

namespace pb::test {
namespace {

// Supplies a short one-shot splash that each test bends to its needs, and a way to collect the
// items one frame draws. The splash waits for Play, emits through its burst alone and uses world
// space, so counts and positions can be worked out from its settings.
class Particles : public EngineTest {
  protected:
    // The water splash of the penguin game, built from its settings.
    ParticleSystem* Splash(Vec3 at = {}) {
        auto* node = SceneNode::Create("WaterSplashRuntime");
        node->transform().SetPosition(at);
        auto* fx = node->AddComponent<ParticleSystem>();
        fx->main.duration = 0.35f;
        fx->main.looping = false;
        fx->main.playOnAwake = false;
        fx->main.startLifetime = 0.65f;
        fx->main.startSpeed = 0;
        fx->main.startSize = 0.16f;
        fx->main.startColor = Color(0.12f, 0.67f, 0.9f, 1);
        fx->main.gravityModifier = 0.9f;
        fx->main.simulationSpace = SimulationSpace::World;
        fx->main.maxParticles = 32;
        fx->emission.rateOverTime = 0;
        // 24 particles at time 0. With the rate set to zero nothing else is emitted.
        fx->emission.bursts = {{0, 24}};
        fx->shape.shapeType = EmitterShape::Box;
        fx->shape.scale = {0.7f, 0.06f, 0.01f};
        fx->velocityOverLifetime.enabled = true;
        fx->velocityOverLifetime.space = SimulationSpace::World;
        fx->velocityOverLifetime.x = {-1.4f, 1.4f};
        fx->velocityOverLifetime.y = {2.2f, 3.8f};
        fx->sizeOverLifetime.enabled = true;
        // The size falls from full at birth to nothing at the end of life.
        fx->sizeOverLifetime.size = AnimationCurve({{0, 1, 0, 0}, {1, 0, 0, 0}});
        return fx;
    }

    std::vector<DrawItem> RenderFrame() { return RenderedFrame(engine, runner); }
};

TEST_F(Particles, RunTimeSplashHoldsItsBurstOfTwentyFourAndNoneAfterItsLifetime) {
    ParticleSystem* fx = Splash({2, -1, 0});
    runner.Step(3);
    EXPECT_EQ(fx->particleCount(), 0) << "does not play by itself";
    fx->Play();
    runner.Step();
    EXPECT_EQ(fx->particleCount(), 24);
    for (const Particle& p : fx->particles()) {
        // The box is 0.7 wide and 0.06 high, so births lie within 0.35 and 0.03 of the node; the
        // tolerances add 0.01 to each.
        EXPECT_NEAR(p.position.x, 2, 0.36);
        EXPECT_NEAR(p.position.y, -1, 0.04);
        EXPECT_GE(p.extraVelocity.y, 2.2f);
        EXPECT_LE(p.extraVelocity.y, 3.8f);
    }
    // Now past the 0.35 s duration but short of the 0.65 s lifetime: emission is over, yet the
    // effect counts as playing while particles live.
    runner.RunFor(0.55);
    EXPECT_EQ(fx->particleCount(), 24) << "no more after the burst";
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_FALSE(fx->isEmitting());
    // Brings the total to about 0.69 s, just beyond the lifetime, so the whole burst has gone at
    // once.
    runner.RunFor(0.12);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_TRUE(fx->isStopped());
    EXPECT_TRUE(RenderFrame().empty());
}

TEST_F(Particles, BurstsAreCappedByMaximumParticles) {
    ParticleSystem* fx = Splash();
    // The first burst asks for more than the limit of 32 and fills it. The second comes at 0.1 s,
    // when none has died yet, and finds no room.
    fx->emission.bursts = {{0, 50}, {0.1f, 5}};
    fx->Play();
    runner.Step();
    EXPECT_EQ(fx->particleCount(), 32);
    runner.RunFor(0.2);
    EXPECT_EQ(fx->particleCount(), 32);
}

TEST_F(Particles, RateOverTimeAndRepeatedBurstsInALoopingEffect) {
    auto* fx = SceneNode::Create("Sparkles")->AddComponent<ParticleSystem>();
    fx->main.duration = 1;
    // Longer than the test runs, so no particle dies and the count equals the number emitted.
    fx->main.startLifetime = 10;
    fx->emission.rateOverTime = 10;
    fx->emission.bursts = {{0.5f, 3, 2, 0.1f}};  // 3 at 0.5 s and 3 at 0.6 s of every cycle
    runner.RunFor(2.05);
    // Two seconds at 10 per second give 20, and two cycles of two bursts of 3 give 12. The
    // tolerance of 1 covers the extra 0.05 s and frame rounding.
    EXPECT_NEAR(fx->particleCount(), 20 + 2 * 6, 1);
    EXPECT_TRUE(fx->isPlaying()) << "plays on awake and loops";
}

TEST_F(Particles, SameSeedSameParticles) {
    auto run = [&] {
        // Seeding inside the lambda starts both runs from the same random state.
        Random::InitState(42);
        ParticleSystem* fx = Splash();
        fx->shape.shapeType = EmitterShape::Circle;
        fx->shape.radius = 0.5f;
        // A range instead of a fixed speed, so the velocities compared below depend on random
        // draws too.
        fx->main.startSpeed = {1, 3};
        fx->Play();
        runner.RunFor(0.3);
        std::vector<Particle> out = fx->particles();
        // Removes the first effect at once so that it cannot draw random numbers during the second
        // run. The particles were copied out before this.
        DestroyImmediate(fx->node());
        return out;
    };
    std::vector<Particle> a = run(), b = run();
    ASSERT_EQ(a.size(), 24u);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].velocity, b[i].velocity);
    }
}

TEST_F(Particles, StopEndsEmissionAndMayClear) {
    auto* fx = SceneNode::Create("Fountain")->AddComponent<ParticleSystem>();
    fx->main.startLifetime = 1;
    fx->emission.rateOverTime = 30;
    runner.RunFor(0.5);
    int n = fx->particleCount();
    // About 15 are expected after half a second at 30 per second; the loose bound avoids depending
    // on exact frame timing.
    EXPECT_GT(n, 10);
    fx->Stop();
    EXPECT_FALSE(fx->isPlaying());
    runner.RunFor(0.3);
    EXPECT_LE(fx->particleCount(), n) << "live particles finish their life";
    EXPECT_GT(fx->particleCount(), 0);
    // 1.3 s after Stop, longer than the 1 s lifetime, so even the youngest particle has died.
    runner.RunFor(1);
    EXPECT_EQ(fx->particleCount(), 0);
    fx->Play();
    runner.RunFor(0.5);
    EXPECT_GT(fx->particleCount(), 10);
    // Unlike the plain Stop above, this one must empty the effect without another frame.
    fx->Stop(ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(fx->particleCount(), 0);
}

TEST_F(Particles, WorldParticlesStayWhereTheyWereBornLocalOnesFollowTheNode) {
    for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
        ParticleSystem* fx = Splash();
        fx->main.simulationSpace = space;
        // With gravity, start speed and the velocity module all out of play, a particle can only
        // shift sideways if it follows the node.
        fx->main.gravityModifier = 0;
        fx->velocityOverLifetime.enabled = false;
        fx->Play();
        runner.Step();
        // Moved after the particles were born: world ones must remain near x = 0, local ones must
        // appear near 5.
        fx->transform().SetPosition({5, 0, 0});
        std::vector<DrawItem> items = RenderFrame();
        ASSERT_EQ(items.size(), 1u);
        const auto& mesh = std::get<DrawMesh>(items[0].shape);
        float x = mesh.vertices.front().position.x;
        // 0.4 covers the 0.35 half width of the emitter box.
        EXPECT_NEAR(x, space == SimulationSpace::World ? 0 : 5, 0.4);
        DestroyImmediate(fx->node());
    }
}

TEST_F(Particles, DrawnAsSoftDiscsOrStarsThatShrinkAndFade) {
    ParticleSystem* fx = Splash();
    fx->emission.bursts = {{0, 1}};
    fx->renderer.sortingOrder = 5;
    fx->colorOverLifetime.enabled = true;
    fx->colorOverLifetime.end = Color(1, 1, 1, 0);
    fx->Play();
    runner.Step();
    fx->main.gravityModifier = 0;
    std::vector<DrawItem> young = RenderFrame();
    runner.RunFor(0.3);
    std::vector<DrawItem> old = RenderFrame();
    ASSERT_EQ(young.size(), 1u);
    ASSERT_EQ(old.size(), 1u);
    EXPECT_EQ(young[0].sortingOrder, 5);
    // The first vertex is taken as the shape's centre, so the farthest vertex from it gives the
    // radius.
    auto radius = [](const DrawItem& item) {
        const auto& m = std::get<DrawMesh>(item.shape);
        float r = 0;
        for (const Vertex& v : m.vertices)
            r = std::max(r, Vec2::Distance(v.position, m.vertices.front().position));
        return r;
    };
    auto centre = [](const DrawItem& item) { return std::get<DrawMesh>(item.shape).vertices.front().color; };
    // Half of the start size of 0.16, as the particle has barely aged.
    EXPECT_NEAR(radius(young[0]), 0.08f, 0.01f);
    // Around half of the 0.65 s life has passed, where the size curve is near 0.5, well under the
    // bound of 0.7.
    EXPECT_LT(radius(old[0]), radius(young[0]) * 0.7f);
    EXPECT_LT(centre(old[0]).a, centre(young[0]).a);
    EXPECT_NEAR(centre(young[0]).b, 0.9f, 0.01f);
    EXPECT_EQ(std::get<DrawMesh>(young[0].shape).vertices.back().color.a, 0) << "soft rim";

    fx->renderer.shape = ParticleShape::Star;
    std::vector<DrawItem> star = RenderFrame();
    ASSERT_EQ(star.size(), 1u);
    // One centre and the ten corners of a five-pointed star.
    EXPECT_EQ(std::get<DrawMesh>(star[0].shape).vertices.size(), 11u);
}

}  // namespace
}  // namespace pb::test

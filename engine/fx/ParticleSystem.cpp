/*
 * Moves, ages, emits and draws the particles of one effect. Enabling it registers with FxSystem,
 * whose phase handler calls Simulate; that moves the living particles, drops the expired ones, and
 * then emits for the elapsed span through Emission, Emit and EmitOne. Draw builds one mesh from
 * what is left and changes no state. Positions and velocities are kept in the simulation space, so
 * gravity, the extra velocity and the drawing matrix are each chosen to match it.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/SceneNode.h"
#include "engine/core/WorldDrawSystem.h"
#include "engine/fx/FxSystem.h"

namespace pb {
namespace {

constexpr float kGravity = 9.81f;
constexpr int kDiscSegments = 12;
constexpr int kMaxCyclesPerStep = 64;  // a huge step on a tiny looping cycle stays bounded

// Positive angles turn counter-clockwise: (0, 1) by 90 degrees becomes (-1, 0).
Vec2 Rotate(Vec2 v, float degrees) {
    float r = degrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The colour is even out to 55% of the radius, then fades to alpha 0 at the rim, which gives the
// soft edge without a texture.
void AddDisc(DrawMesh& m, Vec2 centre, float radius, Color c) {
    // All particles share one mesh, so indices start after the vertices already there.
    uint32_t base = uint32_t(m.vertices.size());
    m.vertices.push_back({centre, {}, c});
    for (int i = 0; i < kDiscSegments; ++i) {
        float t = 2 * Mathf::Pi * i / kDiscSegments;
        Vec2 dir{std::cos(t), std::sin(t)};
        m.vertices.push_back({centre + dir * (radius * 0.55f), {}, c});
        m.vertices.push_back({centre + dir * radius, {}, c.WithAlpha(0)});
    }
    for (uint32_t i = 0; i < kDiscSegments; ++i) {
        uint32_t j = (i + 1) % kDiscSegments;
        // Inner and outer vertices alternate after the centre: with base 0 and i = 1, in0 is 3,
        // out0 is 4, in1 is 5 and out1 is 6.
        uint32_t in0 = base + 1 + 2 * i, out0 = in0 + 1, in1 = base + 1 + 2 * j, out1 = in1 + 1;
        m.indices.insert(m.indices.end(), {base, in0, in1, in0, out0, out1, in0, out1, in1});
    }
}

void AddStar(DrawMesh& m, Vec2 centre, float radius, float rotation, Color c) {
    uint32_t base = uint32_t(m.vertices.size());
    m.vertices.push_back({centre, {}, c});
    for (int i = 0; i < 10; ++i) {
        // Even steps are tips and odd ones notches, so ten steps of 36 degrees make five points.
        float r = i % 2 ? radius * 0.45f : radius;
        m.vertices.push_back({centre + Rotate({0, r}, rotation + 36.0f * i), {}, c});
    }
    for (uint32_t i = 0; i < 10; ++i)
        m.indices.insert(m.indices.end(), {base, base + 1 + i, base + 1 + (i + 1) % 10});
}

}  // namespace

float MinMax::Draw() const {
    // Equal bounds take nothing from the random sequence, so turning a constant into a range
    // shifts the draws that follow.
    return min == max ? min : Random::Range(min, max);
}

void ParticleSystem::OnEnable() {
    FxSystem::Get().Add(this);
    WorldDrawSystem::Install(Engine::Current());
}

void ParticleSystem::OnDisable() {
    // The engine may already be gone when a component is disabled.
    if (Engine* e = Engine::CurrentOrNull()) e->Service<FxSystem>().Remove(this);
}

void ParticleSystem::Play() {
    awakeHandled_ = true;
    // Living particles stay; only the cycle time and the emission carry start over.
    playing_ = emitting_ = true;
    time_ = 0;
    rateCarry_ = 0;
}

void ParticleSystem::Stop(StopBehavior behavior) {
    awakeHandled_ = true;
    // Simulate doesn't look at playing_ to move particles, so those left alive finish their lives.
    playing_ = emitting_ = false;
    if (behavior == StopBehavior::StopEmittingAndClear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the cap new particles are dropped; old ones are not replaced.
    if (int(particles_.size()) >= std::max(0, main.maxParticles)) return;
    Vec2 pos, dir{0, 1};
    if (shape.enabled) {
        switch (shape.shapeType) {
            case EmitterShape::Cone: {
                float u = Random::Range(-1.0f, 1.0f);
                pos = {u * shape.radius, 0};
                // The lean follows the starting place, so the stream fans out: with radius 1 and
                // angle 25, u = 1 starts at x = 1 leaning 25 degrees right, and u = -1 mirrors it.
                dir = Rotate({0, 1}, -u * shape.angle);
                break;
            }
            case EmitterShape::Circle: {
                Vec2 p = Random::insideUnitCircle();
                pos = p * shape.radius;
                // A point almost at the centre has no usable direction and keeps the default,
                // straight up.
                if (p.SqrMagnitude() > 1e-8f) dir = p.Normalized();
                break;
            }
            case EmitterShape::Box:
                pos = {Random::Range(-0.5f, 0.5f) * shape.scale.x,
                       Random::Range(-0.5f, 0.5f) * shape.scale.y};
                break;
        }
    }
    Particle p;
    p.velocity = dir * main.startSpeed.Draw();
    // Above zero, because Draw divides the age by it.
    p.lifetime = std::max(1e-4f, main.startLifetime.Draw());
    p.size = main.startSize.Draw();
    p.color = main.startColor;
    p.rotation = Random::Range(0.0f, 360.0f);
    Affine2D m = node()->transform().worldMatrix();
    bool world = main.simulationSpace == SimulationSpace::World;
    // Converted once at birth, so world particles don't follow the node when it moves later.
    if (world) {
        pos = m.Apply(pos);
        p.velocity = m.ApplyVector(p.velocity);
    }
    p.position = pos;
    if (velocityOverLifetime.enabled) {
        Vec2 v{velocityOverLifetime.x.Draw(), velocityOverLifetime.y.Draw()};
        bool moduleWorld = velocityOverLifetime.space == SimulationSpace::World;
        // The module's space and the simulation space are set separately; the velocity is
        // converted only where they differ.
        if (moduleWorld && !world) v = m.Inverse().ApplyVector(v);
        if (!moduleWorld && world) v = m.ApplyVector(v);
        p.extraVelocity = v;
    }
    particles_.push_back(p);
}

void ParticleSystem::Emission(float from, float to) {
    if (!emission.enabled || to < from) return;
    // Carries fractions from step to step: at 10 per second and steps of 0.016 s each adds 0.16,
    // so the seventh reaches 1.12, emits one and keeps 0.12.
    rateCarry_ += std::max(0.0f, emission.rateOverTime) * (to - from);
    int n = int(std::min(rateCarry_, float(std::max(0, main.maxParticles))));
    rateCarry_ -= float(n);
    if (rateCarry_ > 1) rateCarry_ = 0;  // capped by maxParticles: don't bank the rest
    Emit(n);
    for (const Burst& b : emission.bursts) {
        for (int c = 0; c < std::max(1, b.cycles); ++c) {
            float t = b.time + c * std::max(0.0f, b.repeatInterval);
            // The start counts and the end doesn't, so a burst on the border of two steps fires
            // once. A burst at or after the cycle's duration never fires.
            if (t >= from && t < to) Emit(b.count);
        }
    }
}

void ParticleSystem::Simulate(float dt) {
    if (!std::isfinite(dt) || dt < 0) return;
    // Decided at the first step, not on enabling, so modules set right after adding the component
    // still count.
    if (!awakeHandled_) {
        awakeHandled_ = true;
        if (main.playOnAwake) Play();
    }
    Vec2 gravity{0, -kGravity * main.gravityModifier};
    // Gravity points down in the world; the inverse matrix keeps it so for local particles on a
    // rotated node.
    if (main.simulationSpace == SimulationSpace::Local)
        gravity = node()->transform().worldMatrix().Inverse().ApplyVector(gravity);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += (p.velocity + p.extraVelocity) * dt;
    }
    // Done before emission, so expired particles free room under the cap, and new ones first move
    // in the next step.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());

    if (emitting_) {
        float d = std::max(main.duration, 1e-3f);
        float from = time_, to = time_ + dt;
        if (main.looping) {
            // Splits a step at each cycle end: with duration 5, time 4.9 and dt 0.3 it emits for
            // 4.9 to 5, then for 0 to 0.2.
            for (int i = 0; to >= d && i < kMaxCyclesPerStep; ++i) {
                Emission(from, d);
                from = 0;
                to -= d;
            }
            // Past the limit the remaining whole cycles emit nothing; only the place within the
            // cycle is kept.
            if (to >= d) to = std::fmod(to, d);
            Emission(from, to);
            time_ = to;
        } else {
            Emission(from, std::min(to, d));
            time_ = std::min(to, d);
            if (to >= d) emitting_ = false;
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Draw(DrawContext& ctx) const {
    if (!renderer.enabled || particles_.empty() || ctx.alpha <= 0) return;
    bool local = main.simulationSpace == SimulationSpace::Local;
    // Local particles go through the node's matrix, world ones through the world's; sizes are
    // the node's units either way (as the shape and the speeds are).
    const Affine2D& m = local ? ctx.world : ctx.fromWorld;
    // Length of the node's x axis in the world, so rotation doesn't alter it: a = 0, b = 2 gives
    // 2. The y scale has no part in it.
    float unit = std::hypot(ctx.world.a, ctx.world.b);
    DrawMesh mesh;
    for (const Particle& p : particles_) {
        float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        float size = p.size * unit;
        if (sizeOverLifetime.enabled)
            size *= sizeOverLifetime.size.Evaluate(life) * sizeOverLifetime.multiplier;
        Color c = p.color;
        if (colorOverLifetime.enabled)
            c = c * Color::Lerp(colorOverLifetime.start, colorOverLifetime.end, life);
        c.a *= ctx.alpha;
        if (size <= 0 || c.a <= 0) continue;
        Vec2 at = m.Apply(p.position);
        if (renderer.shape == ParticleShape::Star)
            AddStar(mesh, at, size / 2, p.rotation, c);
        else
            AddDisc(mesh, at, size / 2, c);
    }
    if (mesh.indices.empty()) return;
    DrawItem item;
    item.sortingLayer = renderer.sortingLayer;
    item.sortingOrder = renderer.sortingOrder;
    item.shape = std::move(mesh);
    ctx.Add(std::move(item));
}

}  // namespace pb

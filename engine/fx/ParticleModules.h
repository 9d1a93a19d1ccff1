// The settings of a ParticleSystem, grouped like the usual particle editors: main, emission,
// shape, velocity over lifetime, colour over lifetime, size over lifetime and the renderer.
// Plain records; change them freely, also while the effect plays.
#pragma once

#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace pb {

// A constant, or a value drawn uniformly between two constants for each particle.
struct MinMax {
    float min = 0, max = 0;

    constexpr MinMax() = default;
    constexpr MinMax(float constant) : min(constant), max(constant) {}  // NOLINT: a constant reads as a value
    constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
    float Draw() const;  // uses the engine's Random
};

enum class SimulationSpace { Local, World };

struct MainModule {
    float duration = 5;  // seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true;  // play at the first update unless played or stopped before
    MinMax startLifetime = 5;
    MinMax startSpeed = 5;
    MinMax startSize = 1;  // diameter, in the node's units (the shape's and the speed's too)
    Color startColor = Color::White();
    float gravityModifier = 0;  // times 9.81 units/s² downwards
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
};

struct Burst {
    float time = 0;  // seconds into the cycle
    int count = 30;
    int cycles = 1;
    float repeatInterval = 0.01f;
};

struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10;  // particles per second
    std::vector<Burst> bursts;
};

enum class EmitterShape { Cone, Circle, Box };

struct ShapeModule {
    bool enabled = true;
    EmitterShape shapeType = EmitterShape::Cone;
    float radius = 1;
    float angle = 25;     // cone half angle, degrees: 0 shoots straight up
    Vec3 scale{1, 1, 1};  // box size
};

struct VelocityOverLifetimeModule {
    bool enabled = false;
    SimulationSpace space = SimulationSpace::Local;
    MinMax x, y;  // drawn once per particle, added to its velocity
};

struct ColorOverLifetimeModule {
    bool enabled = false;
    Color start = Color::White();  // multiplies the start colour over the life
    Color end = Color::White().WithAlpha(0);
};

struct SizeOverLifetimeModule {
    bool enabled = false;
    AnimationCurve size = AnimationCurve::Constant(0, 1, 1);  // over the life 0..1
    float multiplier = 1;
};

enum class ParticleShape { SoftDisc, Star };

struct ParticleRendererModule {
    bool enabled = true;
    int sortingLayer = 0;
    int sortingOrder = 0;
    ParticleShape shape = ParticleShape::SoftDisc;
};

}  // namespace pb

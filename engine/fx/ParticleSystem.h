// ParticleSystem: an effect of many short-lived particles. Built in code from its modules (see
// ParticleModules.h), simulated in the animation phase and drawn in the render phase as soft
// discs or stars (one mesh per effect): in the world by its renderer's sorting, under a canvas in
// the canvas's hierarchy order (see engine/core/Drawable.h). Every random draw comes from the engine's
// Random, so a seeded run repeats exactly.
//
//   auto* fx = node->AddComponent<ParticleSystem>();
//   fx->main.looping = false;
//   fx->emission.rateOverTime = 0;
//   fx->emission.bursts = {{0, 24}};
//   fx->Play();
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DrawList.h"
#include "engine/core/Drawable.h"
#include "engine/fx/ParticleModules.h"

namespace pb {

struct Particle {
    Vec2 position;  // in the simulation space
    Vec2 velocity;
    Vec2 extraVelocity;  // velocity over lifetime, drawn at birth
    float lifetime = 1, age = 0;
    float size = 1;
    float rotation = 0;
    Color color;
};

class ParticleSystem : public Component, public Drawable {
    PB_COMPONENT(ParticleSystem)
  public:
    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    VelocityOverLifetimeModule velocityOverLifetime;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    ParticleRendererModule renderer;

    // Starts (or restarts after Stop) emitting from the beginning of a cycle.
    void Play();
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };
    void Stop(StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear() { particles_.clear(); }
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    // Playing until stopped, or until a non-looping cycle ended and its last particle died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return time_; }  // seconds into the current cycle

    // Advances the effect by deltaTime seconds.
    void Simulate(float deltaTime);
    void Draw(DrawContext& ctx) const override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void EmitOne();
    void Emission(float from, float to);

    std::vector<Particle> particles_;
    float time_ = 0;
    float rateCarry_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool awakeHandled_ = false;
};

}  // namespace pb

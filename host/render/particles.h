#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "host/math/color.h"
#include "host/math/vector3.h"
#include "host/render/renderer.h"
#include "host/render/texture.h"

namespace host {

class TypeRegistry;

// A value that is either a constant (min == max) or drawn evenly between two
// constants for each particle.
struct MinMaxFloat {
  float min = 0.0f;
  float max = 0.0f;

  MinMaxFloat() = default;
  MinMaxFloat(float value) : min(value), max(value) {}  // NOLINT(google-explicit-constructor)
  MinMaxFloat(float _min, float _max) : min(_min), max(_max) {}
  bool operator==(const MinMaxFloat&) const = default;
};

// A CPU particle system that draws its particles as camera-facing squares.
//
// Time runs from 0 to `duration` per cycle; while the system is playing and
// inside a cycle it emits `rateOverTime` particles per second plus its bursts.
// A looping system starts the next cycle at the end of one; a system without
// loop stops emitting at `duration` and stops playing once its last particle
// has died. Stop ends emission at once; the living particles fly on to the
// end of their lifetime unless cleared.
//
// Each particle starts at a random point of a circle of `shapeRadius` about
// the system (z = 0 of its space) and leaves outwards within the arc of
// `shapeArc` degrees counter-clockwise from +x, at `startSpeed` units per
// second. It lives `startLifetime` seconds, is `startSize` units wide,
// coloured `startColor`, and falls with `gravityModifier` times 9.81 units
// per second squared.
//
// Every draw of a system comes from its own generator seeded by `randomSeed`
// at Play, so one seed always gives the same particles. With
// `useAutoRandomSeed` set (the default) Play first takes a new seed from the
// engine random generator.
class ParticleSystem : public Renderer {
 public:
  enum class SimulationSpace { Local, World };
  // The start colour: one colour, or each particle's drawn evenly between
  // startColor and startColorMax.
  enum class ColorMode { Color, TwoColors };
  // The emission rate: one constant, or two whose mean the system emits at.
  enum class RateMode { Constant, TwoConstants };
  struct Burst {
    float time = 0.0f;  // into the cycle, seconds
    int count = 0;
    bool operator==(const Burst&) const = default;
  };
  struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;
    float startLifetime = 0.0f;
    float remainingLifetime = 0.0f;
    float size = 0.0f;
    Color color = Color::White();
    float rotation = 0.0f;  // degrees about the view axis
  };

  float duration = 5.0f;
  bool loop = true;
  bool playOnAwake = true;
  MinMaxFloat startLifetime{5.0f};
  MinMaxFloat startSpeed{5.0f};
  MinMaxFloat startSize{1.0f};
  Color startColor = Color::White();
  ColorMode startColorMode = ColorMode::Color;
  Color startColorMax = Color::White();
  float gravityModifier = 0.0f;
  int maxParticles = 1000;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  bool useAutoRandomSeed = true;
  float rateOverTime = 10.0f;
  RateMode rateOverTimeMode = RateMode::Constant;
  float rateOverTimeMax = 10.0f;
  // The rate the system emits at in either mode.
  float EmissionRate() const {
    return rateOverTimeMode == RateMode::TwoConstants ? (rateOverTime + rateOverTimeMax) * 0.5f : rateOverTime;
  }
  std::vector<Burst> bursts;
  float shapeRadius = 0.0f;
  float shapeArc = 360.0f;
  // The particles' texture; nullptr draws plain squares.
  std::shared_ptr<Texture2D> texture;

  // Starts a cycle from time 0 (a paused system goes on where it stood).
  // Playing an already playing system changes nothing.
  void Play();
  // Ends emission; with clear the living particles go too.
  void Stop(bool clear = false);
  // Holds the simulation where it stands.
  void Pause();
  // Removes every living particle.
  void Clear();
  // Advances the system by t seconds as a frame would.
  void Simulate(float t);
  // Emits count particles now, playing or not.
  void Emit(int count);

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
  bool isEmitting() const { return playing_ && !paused_ && !cycleOver_; }
  // Playing, or particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Replaces the live particles (tools and tests set them by hand).
  void SetParticles(std::vector<Particle> particles) { particles_ = std::move(particles); }
  // Seconds into the current cycle.
  float time() const { return time_; }
  // The longest start lifetime a particle can get.
  float startLifetimeMultiplier() const { return startLifetime.max > startLifetime.min ? startLifetime.max : startLifetime.min; }

  std::uint32_t randomSeed() const { return randomSeed_; }
  // Clears useAutoRandomSeed so the seed is the one the next Play uses.
  void SetRandomSeed(std::uint32_t seed);

  void Awake() override;
  void Update() override;
  bool BuildGeometry(RenderGeometry& out) const override;

 private:
  friend void RegisterParticleTypes(TypeRegistry&);

  float NextValue();  // 0..1 from the system's own generator
  float Draw(const MinMaxFloat& range);
  void EmitBursts(float from, float to);

  std::vector<Particle> particles_;
  std::array<std::uint32_t, 4> rng_{};
  std::uint32_t randomSeed_ = 0;
  float time_ = 0.0f;
  float emitCarry_ = 0.0f;  // fraction of a particle owed by rateOverTime
  bool playing_ = false;
  bool paused_ = false;
  bool cycleOver_ = false;
};

// Leaves a ribbon behind a moving object: the object's world position is
// recorded each late frame once it has moved `minVertexDistance` from the
// last point, and each point fades out `time` seconds after it was laid.
// Drawn as a strip from `startWidth` at the object to `endWidth` at the tail.
class TrailRenderer : public Renderer {
 public:
  float time = 5.0f;
  float startWidth = 1.0f;
  float endWidth = 1.0f;
  float minVertexDistance = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  // Lays no new points while cleared; old ones still fade.
  bool emitting = true;

  // Removes every point.
  void Clear();
  int positionCount() const { return static_cast<int>(points_.size()); }
  // The i-th point, oldest first; the zero vector for an index out of range.
  Vector3 GetPosition(int index) const;

  void LateUpdate() override;
  bool BuildGeometry(RenderGeometry& out) const override;

 private:
  struct Point {
    Vector3 position;
    double laid = 0.0;  // game time
  };
  std::vector<Point> points_;
};

// "ParticleSystem" (with "ParticleSystem.SimulationSpace", "ParticleSystem.Burst"
// and "MinMaxFloat") and "TrailRenderer". Clones copy the settings and start
// with no particles and no trail.
void RegisterParticleTypes(TypeRegistry& registry);

}  // namespace host

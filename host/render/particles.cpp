/*
 * Simulates particles and trails on the CPU and turns both into textured triangles. Each frame
 * Update passes the elapsed time to Simulate, which ages and moves the living particles, then
 * walks through the emission cycle and calls Emit for the rate and the bursts. BuildGeometry reads
 * that state without changing it and writes four vertices per particle. A trail records points in
 * LateUpdate and builds its strip from them up to the object's present position. The registration
 * at the end lists the settings by name for the type registry.
 */
#include "host/render/particles.h"

#include <algorithm>
#include <cmath>

#include "host/core/random.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/data/type_registry.h"
#include "host/math/mathf.h"

namespace host {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}  // namespace

// ---- ParticleSystem ---------------------------------------------------------

void ParticleSystem::SetRandomSeed(std::uint32_t seed) {
  // A running cycle keeps its generator words; the new seed is turned into words when Play next
  // starts a cycle.
  randomSeed_ = seed;
  useAutoRandomSeed = false;
}

// The engine generator's algorithm (xorshift128), on the system's own words,
// so that a seed replays the same particles whatever else draws meanwhile.
float ParticleSystem::NextValue() {
  std::uint32_t t = rng_[0] ^ (rng_[0] << 11);
  rng_[0] = rng_[1];
  rng_[1] = rng_[2];
  rng_[2] = rng_[3];
  rng_[3] = rng_[3] ^ (rng_[3] >> 19) ^ t ^ (t >> 8);
  // The low 23 bits fit a float exactly, and dividing by their largest value lets both 0 and 1
  // come out.
  return static_cast<float>(rng_[3] & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float ParticleSystem::Draw(const MinMaxFloat& range) {
  // A constant takes no number from the generator, so turning a constant into a range shifts every
  // later draw of the same seed.
  if (range.min == range.max) return range.min;
  return range.min + (range.max - range.min) * NextValue();
}

void ParticleSystem::Play() {
  // Resuming neither reseeds nor resets the clock, so the cycle continues with the numbers it
  // would have drawn anyway.
  if (paused_) {
    paused_ = false;
    return;
  }
  // This also holds after the last cycle while particles are still alive; call Stop first to
  // restart then.
  if (playing_) return;
  if (useAutoRandomSeed) randomSeed_ = Random::NextUInt();
  // Has to come before EmitBursts below, which already draws from these words.
  rng_ = detail::SeededWords(randomSeed_);
  playing_ = true;
  cycleOver_ = false;
  time_ = 0.0f;
  emitCarry_ = 0.0f;
  // Bursts at time 0 go off with the start, not a frame later.
  EmitBursts(-1.0f, 0.0f);
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  // A flag left set would make Simulate return early and freeze the particles that should fly on.
  paused_ = false;
  if (clear) Clear();
}

void ParticleSystem::Pause() {
  // Only a playing system can be paused, so paused_ implies playing_.
  if (playing_) paused_ = true;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  const Transform& t = transform();
  // The cap counts living particles, and what exceeds it is dropped, not postponed. A zero or
  // negative count emits nothing.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    // The draws run in a fixed order: angle, radius, speed, lifetime, size, colour. Reordering
    // them changes what a given seed produces.
    const float angle = shapeArc * NextValue() * kDegToRad;
    const Vector3 direction(std::cos(angle), std::sin(angle), 0.0f);
    // The radius is drawn evenly, not the area, so about half the particles start in the inner
    // half radius, a quarter of the circle.
    p.position = direction * (shapeRadius * NextValue());
    p.velocity = direction * Draw(startSpeed);
    // World particles are converted once, here, and no longer follow the object; local ones are
    // converted each time geometry is built.
    if (simulationSpace == SimulationSpace::World) {
      p.position = t.TransformPoint(p.position);
      p.velocity = t.TransformDirection(p.velocity);
    }
    p.startLifetime = Draw(startLifetime);
    p.remainingLifetime = p.startLifetime;
    p.size = Draw(startSize);
    p.color = startColorMode == ColorMode::TwoColors ? Color::Lerp(startColor, startColorMax, NextValue()) : startColor;
    if (p.remainingLifetime > 0.0f) particles_.push_back(p);
  }
}

// Bursts whose time lies in (from, to].
void ParticleSystem::EmitBursts(float from, float to) {
  // The open lower end makes a burst on a step boundary fire once: one at 0.5 belongs to (0.4,
  // 0.5] and not to (0.5, 0.6]. To include time 0, callers pass -1 as the start.
  for (const Burst& b : bursts)
    if (b.time > from && b.time <= to) Emit(b.count);
}

void ParticleSystem::Simulate(float t) {
  if (paused_ || t <= 0.0f) return;

  // The living particles first, so the ones emitted below start fresh.
  for (Particle& p : particles_) {
    p.remainingLifetime -= t;
    // Velocity changes before position, so the result depends on the step: from rest with modifier
    // 1 and t = 0.1, the speed becomes -0.981 and the particle drops 0.0981.
    p.velocity.y -= kGravity * gravityModifier * t;
    p.position += p.velocity * t;
  }
  // Removing the dead before emission frees their places under maxParticles.
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });

  if (!playing_) return;
  float remaining = t;
  // A long step is split at the cycle's end: with duration 5, time_ 4.9 and t 0.3, the first pass
  // covers 0.1 and the second 0.2 of the next cycle.
  while (remaining > 0.0f && !cycleOver_) {
    // If duration was lowered below time_, the step is 0 and the cycle ends at once.
    const float step = std::min(remaining, std::max(0.0f, duration - time_));
    const float from = time_;
    time_ += step;
    remaining -= step;
    // The carry makes low rates work: 10 per second at 0.016 s adds 0.16 a frame, so the seventh
    // frame reaches 1.12, emits one and keeps 0.12.
    emitCarry_ += EmissionRate() * step;
    const int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
    EmitBursts(from, time_);
    if (time_ >= duration) {
      // A loop of zero length would never use up the remaining time, so it ends like a single
      // cycle.
      if (loop && duration > 0.0f) {
        time_ = 0.0f;
        EmitBursts(-1.0f, 0.0f);
      } else {
        cycleOver_ = true;
      }
    }
  }
  if (cycleOver_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

bool ParticleSystem::BuildGeometry(RenderGeometry& out) const {
  if (particles_.empty()) return false;
  ApplyMaterial(out);
  // Set after ApplyMaterial so that the system's own texture has the last word.
  if (texture) out.mainTexture = texture;
  const Transform& t = transform();
  out.vertices.reserve(particles_.size() * 4);
  out.indices.reserve(particles_.size() * 6);
  for (const Particle& p : particles_) {
    const Vector3 centre = simulationSpace == SimulationSpace::Local ? t.TransformPoint(p.position) : p.position;
    const float h = p.size * 0.5f;
    const int base = static_cast<int>(out.vertices.size());
    // The offsets are added to a centre already in world space, so the object's rotation and scale
    // do not alter the squares.
    const Vector3 corners[4] = {{-h, -h, 0.0f}, {h, -h, 0.0f}, {-h, h, 0.0f}, {h, h, 0.0f}};
    const Vector2 uvs[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};
    for (int i = 0; i < 4; ++i) {
      RenderGeometry::Vertex v;
      v.position = centre + corners[i];
      v.uv0 = uvs[i];
      v.uv1 = uvs[i];
      v.color = p.color;
      out.vertices.push_back(v);
    }
    // Two triangles share the edge between corners 1 and 2; the second particle, with base 4, gets
    // 4, 6, 5, 6, 7, 5.
    for (int i : {0, 2, 1, 2, 3, 1}) out.indices.push_back(base + i);
  }
  return true;
}

// ---- TrailRenderer ----------------------------------------------------------

void TrailRenderer::Clear() { points_.clear(); }

Vector3 TrailRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vector3::Zero();
  return points_[static_cast<std::size_t>(index)].position;
}

void TrailRenderer::LateUpdate() {
  // Doubles keep ages exact in long sessions: near 100000 s neighbouring floats are about 0.008 s
  // apart.
  const double now = Time::TimeSinceStartAsDouble();
  const double life = static_cast<double>(time);
  std::erase_if(points_, [&](const Point& p) { return now - p.laid >= life; });
  if (!emitting) return;
  const Vector3 here = transform().position();
  // Distance is measured from the last laid point, so slow movement adds up: at 0.04 a frame with
  // a minimum of 0.1, the third frame lays one.
  if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance)
    points_.push_back({here, now});
}

bool TrailRenderer::BuildGeometry(RenderGeometry& out) const {
  // The strip runs from the oldest point to the object itself.
  std::vector<Vector3> line;
  line.reserve(points_.size() + 1);
  for (const Point& p : points_) line.push_back(p.position);
  const Vector3 head = transform().position();
  // The live head closes the gap since the last point; it is left out when it would only add a
  // segment of zero length.
  if (line.empty() || Vector3::Distance(line.back(), head) > 0.0f) line.push_back(head);
  // Two points are the least that form a strip, and they keep n - 1 below from being zero.
  if (line.size() < 2) return false;
  ApplyMaterial(out);
  const std::size_t n = line.size();
  for (std::size_t i = 0; i < n; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(n - 1);  // 0 tail .. 1 head
    // The last point has no successor and takes the direction of the segment before it.
    const Vector3 along = i + 1 < n ? line[i + 1] - line[i] : line[i] - line[i - 1];
    Vector3 side(-along.y, along.x, 0.0f);
    const float length = side.Magnitude();
    // A segment without length in the view plane has no side: reuse the last one.
    if (length > 0.0f) {
      side = side / length;
    } else if (i > 0) {
      // The previous point's pair sits at 2i - 2 (plus side) and 2i - 1 (minus side), so their
      // difference points along its side. This relies on the vertices of the strip starting at
      // index 0.
      side = (out.vertices[2 * i - 2].position - out.vertices[2 * i - 1].position).Normalized();
    } else {
      side = Vector3::Up();
    }
    const float half = 0.5f * Mathf::Lerp(endWidth, startWidth, u);
    const Color color = Color::Lerp(endColor, startColor, u);
    for (float sign : {1.0f, -1.0f}) {
      RenderGeometry::Vertex v;
      v.position = line[i] + side * (half * sign);
      v.uv0 = Vector2(u, sign > 0.0f ? 1.0f : 0.0f);
      v.uv1 = v.uv0;
      v.color = color;
      out.vertices.push_back(v);
    }
  }
  // Each segment joins two neighbouring pairs, so n points give n - 1 quads; the first uses
  // vertices 0 to 3.
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const int a = static_cast<int>(2 * i);
    for (int k : {a, a + 1, a + 2, a + 1, a + 3, a + 2}) out.indices.push_back(k);
  }
  return true;
}

// ---- Registration -----------------------------------------------------------

void RegisterParticleTypes(TypeRegistry& registry) {
  Reflect<MinMaxFloat>(registry, "MinMaxFloat").Field("min", &MinMaxFloat::min).Field("max", &MinMaxFloat::max);
  Reflect<ParticleSystem::Burst>(registry, "ParticleSystem.Burst")
      .Field("time", &ParticleSystem::Burst::time)
      .Field("count", &ParticleSystem::Burst::count);
  RegisterEnum<ParticleSystem::SimulationSpace>(registry, "ParticleSystem.SimulationSpace",
                                                {{"Local", ParticleSystem::SimulationSpace::Local},
                                                 {"World", ParticleSystem::SimulationSpace::World}});
  RegisterEnum<ParticleSystem::ColorMode>(registry, "ParticleSystem.ColorMode",
                                          {{"Color", ParticleSystem::ColorMode::Color},
                                           {"TwoColors", ParticleSystem::ColorMode::TwoColors}});
  RegisterEnum<ParticleSystem::RateMode>(registry, "ParticleSystem.RateMode",
                                         {{"Constant", ParticleSystem::RateMode::Constant},
                                          {"TwoConstants", ParticleSystem::RateMode::TwoConstants}});
  // Particles, clock and play flags are not listed, only settings. The private randomSeed_ is
  // reachable because this function is a friend.
  Reflect<ParticleSystem>(registry, "ParticleSystem", "Renderer")
      .Field("duration", &ParticleSystem::duration)
      .Field("loop", &ParticleSystem::loop)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("startColorMode", &ParticleSystem::startColorMode)
      .Field("startColorMax", &ParticleSystem::startColorMax)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("simulationSpace", &ParticleSystem::simulationSpace)
      .Field("useAutoRandomSeed", &ParticleSystem::useAutoRandomSeed)
      .Field("randomSeed", &ParticleSystem::randomSeed_)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("rateOverTimeMode", &ParticleSystem::rateOverTimeMode)
      .Field("rateOverTimeMax", &ParticleSystem::rateOverTimeMax)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("shapeRadius", &ParticleSystem::shapeRadius)
      .Field("shapeArc", &ParticleSystem::shapeArc)
      .Field("texture", &ParticleSystem::texture);
  Reflect<TrailRenderer>(registry, "TrailRenderer", "Renderer")
      .Field("time", &TrailRenderer::time)
      .Field("startWidth", &TrailRenderer::startWidth)
      .Field("endWidth", &TrailRenderer::endWidth)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Field("startColor", &TrailRenderer::startColor)
      .Field("endColor", &TrailRenderer::endColor)
      .Field("emitting", &TrailRenderer::emitting);
}

}  // namespace host

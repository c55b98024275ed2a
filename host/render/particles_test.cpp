/*
 * Drives ParticleSystem and TrailRenderer through small hand-computed timelines and checks
 * particle counts, clocks, play states and geometry sizes. Systems from MakeSystem start stopped,
 * so a test sets their fields first, then calls Play and moves them on with Simulate. The
 * play-on-awake and trail tests advance through Host::Step instead, as a running game would.
 * Expected counts depend on the exact step lengths, so changing a step means working out the
 * numbers after it again.
 */
#include "host/render/particles.h"

#include <gtest/gtest.h>

#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/core/random.h"
#include "host/testing/host_fixture.h"

namespace host {
namespace {

class ParticlesTest : public testing::HostFixture {
 protected:
  // A system that is not started on creation.
  ParticleSystem& MakeSystem() {
    GameObject& go = GameObject::Create("Particles");
    ParticleSystem& ps = go.AddComponent<ParticleSystem>();
    // Adding the component already starts it, so clearing the flag alone would come too late: the
    // run is stopped and its particles are removed first.
    ps.Stop(true);
    ps.playOnAwake = false;
    return ps;
  }
};

TEST_F(ParticlesTest, OneShotEmitsItsBurstsAndRateThenStopsWhenTheLastParticleDies) {
  ParticleSystem& ps = MakeSystem();
  ps.duration = 1.0f;
  ps.loop = false;
  ps.startLifetime = 0.6f;
  ps.rateOverTime = 10.0f;
  ps.bursts = {{0.0f, 5}, {0.5f, 3}};
  ps.Play();
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 5);  // the burst at 0 goes off with Play

  ps.Simulate(0.25f);  // 2 from the rate (2.5, the half carried)
  EXPECT_EQ(ps.particleCount(), 7);
  ps.Simulate(0.25f);  // 3 from the rate, 3 from the burst
  EXPECT_EQ(ps.particleCount(), 13);
  // 13 - 7 + 5 = 11 holds only if particles age from the end of the step that emitted them: the 6
  // from the second step are then 0.5 s old, under the 0.6 s lifetime.
  ps.Simulate(0.5f);  // the first 7 die, 5 more come; the cycle is over
  EXPECT_EQ(ps.particleCount(), 11);
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_TRUE(ps.isPlaying());
  // The last 5 reach exactly their lifetime here, which already counts as dead.
  ps.Simulate(0.6f);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_TRUE(ps.isStopped());
}

TEST_F(ParticlesTest, LoopingSystemRestartsItsCycleAndKeepsPlaying) {
  ParticleSystem& ps = MakeSystem();
  ps.duration = 1.0f;
  ps.loop = true;
  ps.rateOverTime = 0.0f;
  ps.startLifetime = 10.0f;
  ps.bursts = {{0.0f, 1}};
  ps.Play();
  // Cycles begin at 0, 1 and 2 s, each firing the burst once; with no rate and a 10 s lifetime the
  // count is exactly 3.
  ps.Simulate(2.5f);
  EXPECT_NEAR(ps.time(), 0.5f, 1e-5f);
  EXPECT_EQ(ps.particleCount(), 3);
  EXPECT_TRUE(ps.isPlaying());
  ps.Stop();
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 3);  // stopping leaves the living particles
  ps.Stop(true);
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticlesTest, OneSeedReplaysTheSameParticlesWhateverTheEngineGeneratorDoes) {
  auto shoot = [&](std::uint32_t seed) {
    ParticleSystem& ps = MakeSystem();
    ps.startSpeed = MinMaxFloat(1.0f, 3.0f);
    ps.shapeRadius = 0.5f;
    ps.bursts = {{0.0f, 4}};
    // The seed must be set before Play, which already emits the burst at 0.
    ps.SetRandomSeed(seed);
    ps.Play();
    // Moves the shared generator between the burst and the rate emission; a system drawing from it
    // would make a and b differ.
    Random::NextUInt();
    ps.Simulate(0.1f);
    return ps.particles();
  };
  auto a = shoot(42);
  auto b = shoot(42);
  auto c = shoot(43);
  ASSERT_EQ(a.size(), 5u);  // 4 from the burst, 1 from the rate of 10
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_EQ(a[i].velocity, b[i].velocity);
  }
  EXPECT_NE(a[0].velocity, c[0].velocity);
  // The slack below the minimum speed of 1 allows for float rounding.
  for (const auto& p : a) EXPECT_GE(p.velocity.Magnitude(), 0.999f);
}

TEST_F(ParticlesTest, PlayOnAwakeStartsAndAFrameAdvancesByGameTime) {
  GameObject& go = GameObject::Create("Auto");
  ParticleSystem& ps = go.AddComponent<ParticleSystem>();
  EXPECT_TRUE(ps.isPlaying());
  const std::uint32_t first = ps.randomSeed();
  Host::Step(0.1f);
  EXPECT_NEAR(ps.time(), 0.1f, 1e-5f);
  EXPECT_GT(ps.particleCount(), 0);
  // A second Play while playing is no restart.
  ps.Play();
  EXPECT_EQ(ps.randomSeed(), first);
  RenderGeometry geometry;
  ASSERT_TRUE(ps.BuildGeometry(geometry));
  // One quad a particle: 4 corners and two triangles.
  EXPECT_EQ(geometry.vertices.size(), static_cast<std::size_t>(ps.particleCount()) * 4);
  EXPECT_EQ(geometry.indices.size(), static_cast<std::size_t>(ps.particleCount()) * 6);
}

TEST_F(ParticlesTest, PausedSystemStandsStillAndGoesOnWhereItStood) {
  ParticleSystem& ps = MakeSystem();
  ps.Play();
  ps.Simulate(0.5f);
  ps.Pause();
  EXPECT_FALSE(ps.isPlaying());
  ps.Simulate(1.0f);
  EXPECT_NEAR(ps.time(), 0.5f, 1e-5f);
  ps.Play();
  ps.Simulate(0.25f);
  EXPECT_NEAR(ps.time(), 0.75f, 1e-5f);
}

TEST_F(ParticlesTest, TrailLaysPointsAsTheObjectMovesAndFadesThemAfterItsTime) {
  GameObject& go = GameObject::Create("Trail");
  TrailRenderer& trail = go.AddComponent<TrailRenderer>();
  trail.time = 0.25f;
  trail.minVertexDistance = 0.5f;
  Host::Step(0.1f);
  EXPECT_EQ(trail.positionCount(), 1);
  go.transform().SetPosition({0.2f, 0.0f, 0.0f});
  Host::Step(0.1f);  // closer than minVertexDistance: no point
  EXPECT_EQ(trail.positionCount(), 1);
  go.transform().SetPosition({1.0f, 0.0f, 0.0f});
  Host::Step(0.1f);
  ASSERT_EQ(trail.positionCount(), 2);
  EXPECT_EQ(trail.GetPosition(1), Vector3(1.0f, 0.0f, 0.0f));
  // An index past the last point gives zero.
  EXPECT_EQ(trail.GetPosition(5), Vector3::Zero());

  RenderGeometry geometry;
  ASSERT_TRUE(trail.BuildGeometry(geometry));
  EXPECT_EQ(geometry.vertices.size(), 4u);
  EXPECT_EQ(geometry.indices.size(), 6u);
  EXPECT_NEAR(geometry.vertices[0].position.y, 0.5f, 1e-6f);  // startWidth 1 at either end

  // The second point is only 0.1 s old, so it outlives the 0.25 s limit.
  Host::Step(0.1f);  // the first point is 0.3 s old
  EXPECT_EQ(trail.positionCount(), 1);
  trail.Clear();
  EXPECT_EQ(trail.positionCount(), 0);
  EXPECT_FALSE(trail.BuildGeometry(geometry));
}

}  // namespace
}  // namespace host

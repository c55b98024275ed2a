/*
 * Checks the particle pool and the auto-destroy component by stepping a small scene frame by
 * frame. Burst builds a short one-shot particle system and Pool wraps it in a pool, stepping once
 * so that the lists are filled before a test reads them. The tests then take systems, flash them,
 * return them and destroy the pool, looking at the pool's public lists and at the state of the
 * systems themselves.
 */
#include "framework/visuals/particle_pool.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/common/common_types.h"
#include "framework/visuals/visuals_types.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/render/render_types.h"
#include "host/testing/log_capture.h"
#include "host/testing/scene_fixture.h"

namespace Zelvo::Visuals {
namespace {

void RegisterPoolTypes() {
  host::RegisterRenderTypes(host::TypeRegistry::Main());
  Zelvo::Common::RegisterCommonTypes(host::TypeRegistry::Main());
  RegisterVisualsTypes(host::TypeRegistry::Main());
}

// At this step the 0.5 s burst needs about 30 steps to die out, so the loops of 60 steps below
// cover twice its life.
constexpr float kFrame = 1.0f / 60.0f;

class ParticlePoolTest : public host::testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    RegisterPoolTypes();
  }

  // A one-shot burst that lives 0.5 s.
  static host::ParticleSystem& Burst(const char* name) {
    // With a zero rate and no looping, the three particles emitted at time 0 are all there is, so
    // the system can finish by itself.
    host::ParticleSystem& px = host::GameObject::Create(name).AddComponent<host::ParticleSystem>();
    px.duration = 0.1f;
    px.loop = false;
    px.startLifetime = 0.5f;
    px.rateOverTime = 0.0f;
    px.playOnAwake = false;
    px.bursts.push_back({0.0f, 3});
    return px;
  }
  ParticlePool& Pool(host::ParticleSystem* source, int number) {
    ParticlePool& pool = host::GameObject::Create("Pool").AddComponent<ParticlePool>();
    // Source and count must be set before the step, because the tests expect the lists to be
    // complete right after it.
    pool.SourcePx = host::Ref<host::ParticleSystem>(source);
    pool.Number = number;
    host::Host::Step(kFrame);
    return pool;
  }
};

TEST_F(ParticlePoolTest, TheTemplateIsHandedOutFirstAndFreeSystemsAreParked) {
  host::ParticleSystem& source = Burst("Spark");
  ParticlePool& pool = Pool(&source, 3);
  ASSERT_EQ(pool.allPxs.size(), 3u);
  // The template counts towards Number: 3 means the template plus two copies.
  EXPECT_EQ(pool.allPxs[0].get(), &source);
  for (const auto& px : pool.allPxs) {
    ASSERT_TRUE(px);
    EXPECT_EQ(px->transform().position(), ParticlePool::notUsedPosition);
    EXPECT_EQ(px->transform().parent(), &pool.transform());
    EXPECT_FALSE(px->gameObject().activeSelf());
  }
  EXPECT_EQ(pool.NewPx(host::Vector3(1, 2, 0), host::Vector3(), host::Quaternion::Identity()), &source);
  EXPECT_TRUE(source.gameObject().activeSelf());
  EXPECT_EQ(source.transform().localScale(), host::Vector3(1, 1, 1));  // zero scale counts as one
  EXPECT_EQ(source.transform().position(), host::Vector3(1, 2, 0));

  // Offset is changed after the pool has loaded and still takes effect, as it is added at each
  // placement. Here (1, 0, 0) + (0, 0, -1) gives the local position (1, 0, -1); the parent's x of
  // 5 does not enter.
  pool.Offset = host::Vector3(0, 0, -1);
  host::GameObject& parent = host::GameObject::Create("Parent");
  parent.transform().SetPosition(host::Vector3(5, 0, 0));
  host::ParticleSystem* second = pool.NewPx(&parent.transform(), host::Vector3(1, 0, 0), 2.0f, host::Quaternion::Identity());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->transform().parent(), &parent.transform());
  EXPECT_EQ(second->transform().localPosition(), host::Vector3(1, 0, -1));
  EXPECT_EQ(second->transform().localScale(), host::Vector3(2, 2, 2));
}

TEST_F(ParticlePoolTest, AFlashedSystemComesBackOnceNoLongerAlive) {
  host::ParticleSystem& source = Burst("Spark");
  ParticlePool& pool = Pool(&source, 1);
  pool.FlashPx(host::Vector3(1, 1, 0), host::Vector3(), host::Quaternion::Identity());
  ASSERT_EQ(pool.reusingPxs.size(), 1u);
  // One frame is far less than the 0.5 s lifetime, so the system must still be waiting in
  // reusingPxs.
  host::Host::Step(kFrame);
  EXPECT_TRUE(source.IsAlive());
  EXPECT_EQ(pool.reusingPxs.size(), 1u);
  // The step limit makes a system that never comes back fail the check below instead of hanging
  // the test.
  for (int i = 0; i < 60 && !pool.reusingPxs.empty(); ++i) host::Host::Step(kFrame);
  EXPECT_TRUE(pool.reusingPxs.empty());
  EXPECT_EQ(pool.freePxs.size(), 1u);
  EXPECT_EQ(source.transform().position(), ParticlePool::notUsedPosition);
  EXPECT_TRUE(source.gameObject().activeSelf());  // parked, not deactivated

  host::testing::LogCapture log;
  // The first call takes the pool's one system, so the second finds none, returns null and logs
  // the lists.
  EXPECT_EQ(pool.NewPx(nullptr, {}, 1.0f, host::Quaternion::Identity()), &source);
  EXPECT_EQ(pool.NewPx(nullptr, {}, 1.0f, host::Quaternion::Identity()), nullptr);
  EXPECT_TRUE(log.Contains("ParticlePool: NewPx: There is no free particle:Pool (ParticlePool), reused:0, used:[Spark (ParticleSystem)]"));
  pool.DeletePx(&source, true, false);
  // The first DeletePx took the system out of use, so the same pointer is now refused.
  EXPECT_THROW(pool.DeletePx(&source, true, false), std::logic_error);
}

TEST_F(ParticlePoolTest, DestroyingThePoolKeepsOnlyTheTemplate) {
  host::ParticleSystem& source = Burst("Spark");
  ParticlePool& pool = Pool(&source, 3);
  // The references are taken before the pool is destroyed; a reference tests false once its object
  // is gone.
  host::Ref<host::ParticleSystem> copy = pool.allPxs[2];
  host::Ref<host::ParticleSystem> kept(&source);
  pool.DestroyPooling();
  host::Host::Step(kFrame);
  EXPECT_FALSE(copy);
  EXPECT_TRUE(kept);
}

TEST_F(ParticlePoolTest, AutoDestroyWaitsForTheSystemToFinish) {
  for (bool isAutoDestroying : {true, false}) {
    host::ParticleSystem& px = Burst("Smoke");
    auto& destroyer = px.gameObject().AddComponent<ParticleSystemAutoDestroy>();
    destroyer.IsAutoDestroying = isAutoDestroying;
    // In the destroying case px and destroyer no longer exist after the loop, so the last check
    // reads only this reference.
    host::Ref<host::GameObject> object(&px.gameObject());
    px.Play();
    host::Host::Step(kFrame);
    EXPECT_EQ(destroyer.ParticleSystem.get(), &px);
    EXPECT_TRUE(object);
    for (int i = 0; i < 60; ++i) host::Host::Step(kFrame);
    EXPECT_EQ(!object, isAutoDestroying);
  }
}

}  // namespace
}  // namespace Zelvo::Visuals

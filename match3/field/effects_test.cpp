/*
 * Runs the field effects through their life cycle of launch, flight or wait, completion and
 * removal, on a clock of exact 1/8 s frames. The fixture configures each effect before listing it
 * as live content, and the host steps then drive it. Random ranges are given equal ends so flights
 * are repeatable. Tests that outlive an effect hold a host::Ref, which turns false once the object
 * is destroyed.
 */
#include <gtest/gtest.h>

#include "host/core/host.h"
#include "host/core/time.h"
#include "host/render/particles.h"
#include "match3/field/auto_killer_effect.h"
#include "match3/field/collection_effect.h"
#include "match3/field/field_test_kinds.h"
#include "match3/field/node_effect.h"
#include "match3/field/particle_effect.h"
#include "match3/field/rocket_effect.h"

namespace field_test {
namespace {

using Kestav::GameCore::FloatRange;
using Kestav::GameCore::ILiveContent;

// Completion is a plain switch, so a test decides on which frame the effect may be removed.
class CountingEffect : public IEffect {
 public:
  int launches = 0;
  bool complete = false;
  void Launch() override { ++launches; }
  bool IsComplete() override { return complete; }
};

class EffectsTest : public FieldFixture {
 protected:
  // An effect made the way the registry makes one: fields first, then listed.
  template <class T, class Setup>
  T& MakeEffect(const std::string& name, Setup setup) {
    host::GameObject& object = host::GameObject::Create(name);
    T& effect = object.AddComponent<T>();
    setup(effect);
    ILiveContent::Add(effect);
    return effect;
  }
  // Searches the shared list of gravity lockers by identity, so it tells whether this very effect
  // is holding the field's gravity.
  static bool Locked(ILiveContent* content) {
    for (const auto& r : ISlotContent::gravityLockers)
      if (r.get() == content) return true;
    return false;
  }
  // Frames of 1/8 second: exact in binary, so times add up without rounding.
  static void Frame() { host::Host::Step(0.125f); }
  static void FramesUntil(float time) {
    while (host::Time::TimeSinceStart() < time - 1e-4f) Frame();
  }
  static host::ParticleSystem& AddSystem(host::Transform& parent, float duration, float lifetime) {
    host::GameObject& child = host::GameObject::Create("System");
    child.transform().SetParent(&parent, false);
    auto& ps = child.AddComponent<host::ParticleSystem>();
    ps.Stop(true);
    // A looping system would have no end to wait for; with the loop off, duration plus lifetime
    // bounds it.
    ps.loop = false;
    ps.duration = duration;
    ps.startLifetime = lifetime;
    return ps;
  }
};

TEST_F(EffectsTest, PlayLaunchesOnceStartsByItselfOnItsFirstFrameAndKillsWhenComplete) {
  CountingEffect& started = MakeEffect<CountingEffect>("Started", [](auto&) {});
  started.Play();
  // The second call must not launch again.
  started.Play();
  EXPECT_EQ(started.launches, 1);
  EXPECT_TRUE(started.isStarted);

  CountingEffect& unstarted = MakeEffect<CountingEffect>("Unstarted", [](auto&) {});
  host::Ref<CountingEffect> kept(&MakeEffect<CountingEffect>("Kept", [](auto& e) { e.killAfterLifetime = false; }));
  // Taken while the effect is alive, because the plain reference started may not be used after the
  // kill.
  host::Ref<CountingEffect> first(&started);
  Frame();
  EXPECT_EQ(started.launches, 1);
  EXPECT_EQ(unstarted.launches, 1);
  EXPECT_EQ(kept->launches, 1);

  started.complete = true;
  kept->complete = true;
  Frame();
  EXPECT_FALSE(first);  // killed once complete
  EXPECT_TRUE(kept);    // left to its creator
}

TEST_F(EffectsTest, NodeEffectLandsExactlyOnItsTargetAfterOneOverItsSpeedAndHoldsGravityUntilThen) {
  int reached = 0;
  NodeEffect& node = MakeEffect<NodeEffect>("Node", [&](NodeEffect& e) {
    // Speed is a share of the path per second here: 2 times 0.125 is a quarter per frame. The
    // starting frame already moves, so the fourth frame, at 0.5 s, lands.
    e.speed = FloatRange(2.0f, 2.0f);
    e.offsetDistace = FloatRange(1.5f, 1.5f);
    e.offsetAngle = FloatRange(90.0f, 90.0f);
    // The trail delays completion after landing: 0.25 s from 0.5 is 0.75, so the effect is gone by
    // the check at 0.875.
    e.gameObject().AddComponent<host::TrailRenderer>().time = 0.25f;
    e.onReach = [&] { ++reached; };
  });
  // A child of this name is detached and switched on when the target is reached, which lets it
  // survive the effect.
  host::GameObject& onDeath = host::GameObject::Create("OnDeath");
  onDeath.transform().SetParent(&node.transform(), false);
  onDeath.SetActive(false);
  host::Ref<NodeEffect> ref(&node);
  const host::Vector3 target(3.1f, -1.7f, 0.0f);
  node.SetTarget(target);

  Frame();  // started on its first frame at 0.125
  EXPECT_TRUE(Locked(&node));
  FramesUntil(0.375f);
  EXPECT_NE(node.transform().position(), target);
  EXPECT_EQ(reached, 0);
  EXPECT_TRUE(Locked(&node));

  FramesUntil(0.5f);
  const host::Vector3 p = node.transform().position();
  // The coordinates must match exactly, so the flight has to finish on the target itself and leave
  // no remainder of the sideways offset.
  EXPECT_EQ(p.x, target.x);
  EXPECT_EQ(p.y, target.y);
  EXPECT_EQ(p.z, target.z);
  EXPECT_EQ(reached, 1);
  // The lock goes before the trail fades; the decoration stays behind.
  EXPECT_FALSE(Locked(&node));
  EXPECT_FALSE(node.isComplete);
  EXPECT_EQ(onDeath.transform().parent(), nullptr);
  EXPECT_TRUE(onDeath.activeSelf());

  FramesUntil(0.875f);
  EXPECT_FALSE(ref);
  // Still one: neither the fading nor the removal calls onReach again.
  EXPECT_EQ(reached, 1);
}

TEST_F(EffectsTest, StrikeEffectKeepsTheLockThroughItsReachRoutine) {
  int frames = 0;
  bool lockedDuringReach = false;
  RocketEffect& rocket = MakeEffect<RocketEffect>("Rocket", [&](RocketEffect& e) {
    e.speed = FloatRange(100.0f, 100.0f);
    e.onReachRoutine = [&]() -> host::Routine {
      for (; frames < 3; ++frames) {
        // Sampled anew on each pass, so the value left at the end is from the third and last pass
        // of the routine.
        lockedDuringReach = Locked(&e);
        co_yield nullptr;
      }
    };
  });
  rocket.SetTarget(host::Vector3(1.0f, 2.0f, 0.0f));
  rocket.Play();  // reaches at once: 100 units a frame
  EXPECT_TRUE(Locked(&rocket));
  // Stops as soon as the routine has finished its passes; the limit of ten frames guards against
  // one that never advances.
  for (int i = 0; i < 10 && frames < 3; ++i) Frame();
  EXPECT_TRUE(lockedDuringReach);
  EXPECT_EQ(frames, 3);
  // The lock is dropped after the reach routine returns, so one more frame is allowed for it.
  Frame();
  EXPECT_FALSE(Locked(&rocket));
}

TEST_F(EffectsTest, RocketWithoutOffsetFliesStraightAtItsSpeedAndEndsOnTheTarget) {
  RocketEffect& rocket = MakeEffect<RocketEffect>("Rocket", [](RocketEffect& e) {
    e.speed = FloatRange(4.0f, 4.0f);
    e.offsetDistace = FloatRange(0.0f, 0.0f);
    // Keeps the effect alive after completion, so its fields can still be read below.
    e.killAfterLifetime = false;
  });
  host::Ref<RocketEffect> ref(&rocket);
  const host::Vector3 target(0.0f, 3.0f, 0.0f);  // straight up: the drift adds to the flight
  rocket.SetTarget(target);
  Frame();  // 0.5 + 0.125 drift
  // Speed 4 over 0.125 s gives 0.5, and the upward drift adds 0.125.
  EXPECT_EQ(rocket.transform().position(), host::Vector3(0.0f, 0.625f, 0.0f));
  EXPECT_EQ(*rocket.distance, 0.0f);
  int frames = 1;
  while (!rocket.isComplete && frames < 20) {
    Frame();
    ++frames;
  }
  // Four frames cover 2.5 units and five would cover 3.125, so the fifth passes 3 and ends the
  // flight.
  EXPECT_EQ(frames, 5);  // 0.625 a frame: 3 units in the fifth
  EXPECT_EQ(rocket.offset, host::Vector3::Zero());
}

TEST_F(EffectsTest, ParticleEffectWithTwoSystemsCompletesAfterTheLongestDurationPlusLifetime) {
  ParticleEffect& effect = MakeEffect<ParticleEffect>("Burst", [](auto&) {});
  // Both systems join after the effect is listed but before its first frame, in time for the
  // launch to find them.
  host::ParticleSystem& a = AddSystem(effect.transform(), 1.0f, 0.5f);
  host::ParticleSystem& b = AddSystem(effect.transform(), 2.0f, 0.5f);
  host::Ref<ParticleEffect> ref(&effect);
  Frame();  // started by its first frame, at 0.125
  EXPECT_TRUE(a.isPlaying());
  EXPECT_TRUE(b.isPlaying());
  // The systems share one seed after the launch.
  EXPECT_EQ(a.randomSeed(), b.randomSeed());
  // The effect keeps the system that ends last: 2.0 + 0.5 beats 1.0 + 0.5.
  EXPECT_EQ(effect.ps.get(), &b);
  // Launched at 0.125, plus 2.5 s for the longer system.
  EXPECT_FLOAT_EQ(effect.deathTime, 2.625f);
  FramesUntil(2.5f);
  EXPECT_FALSE(effect.IsComplete());
  ASSERT_TRUE(ref);
  Frame();  // 2.625: 2.5 seconds after the launch
  EXPECT_FALSE(ref);
}

TEST_F(EffectsTest, AutoKillerRunsOnlyWhenPlayedForTheLongerOfKillTimeAndItsParticles) {
  struct Case {
    float killTime;
    // The particles need 1.0 + 0.5 = 1.5 s, so a kill time of 3 wins, while -1 falls back to the
    // particles.
    float expected;
  } cases[] = {{3.0f, 3.0f}, {-1.0f, 1.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.killTime);
    ContentAnimator* animator = nullptr;
    AutoKillerEffect& effect = MakeEffect<AutoKillerEffect>("Killer", [&](AutoKillerEffect& e) {
      e.KillTime = c.killTime;
      e.AnimationName = "Boom";
      e.killAfterLifetime = false;
      animator = &GiveClips(e.gameObject(), {"Boom"});
    });
    AddSystem(effect.transform(), 1.0f, 0.5f);
    AutoKillerEffect& idle = MakeEffect<AutoKillerEffect>("Idle", [](auto&) {});
    // A frame passes without starting either effect, unlike the other kinds, which launch
    // themselves on their first frame.
    Frame();
    EXPECT_FALSE(effect.isStarted);
    EXPECT_FALSE(idle.isStarted);
    // Read just before Play, because the death time counts from the launch and not from creation.
    const float start = host::Time::TimeSinceStart();
    EXPECT_EQ(animator->current_clip, "");
    effect.Play();
    EXPECT_EQ(animator->current_clip, "Boom");
    EXPECT_FLOAT_EQ(effect.deathTime, start + c.expected);
    // Stops one frame short, so the next one has to be the frame that completes it.
    FramesUntil(start + c.expected - 0.125f);
    EXPECT_FALSE(effect.IsComplete());
    Frame();
    EXPECT_TRUE(effect.IsComplete());
    EXPECT_FALSE(idle.isStarted);
    // The fixture is rebuilt between cases, so the second does not inherit objects or time from
    // the first.
    Reset();
    SetUp();
  }
}

TEST_F(EffectsTest, CollectionEffectShowsTheSettersSpriteForTheColourFittedToThePreviousIcon) {
  auto texture = std::make_shared<host::Texture2D>(64, 64);
  auto oldSprite = host::Sprite::Create(texture, host::Rect(0, 0, 64, 64), {0.5f, 0.5f}, 100.0f);  // 0.64 units
  // Half the texture's width and a quarter of its height give ratios of 4 and 16 against the old
  // icon; the smaller is used for all axes, so the sprite keeps its proportions and fits.
  auto red = host::Sprite::Create(texture, host::Rect(0, 0, 32, 16), {0.5f, 0.5f}, 100.0f);        // 0.32 x 0.16

  CollectionEffect& effect = MakeEffect<CollectionEffect>("Collect", [&](CollectionEffect& e) {
    host::GameObject& iconObject = host::GameObject::Create("Icon");
    iconObject.transform().SetParent(&e.transform(), false);
    auto& renderer = iconObject.AddComponent<host::SpriteRenderer>();
    renderer.SetSprite(oldSprite);
    e.icon = host::Ref<host::SpriteRenderer>(&renderer);
  });
  TestChip& chip = Make<TestChip>("Chip");
  host::GameObject& chipIcon = host::GameObject::Create("Icon");
  chipIcon.transform().SetParent(&chip.transform(), false);
  chipIcon.AddComponent<host::SpriteRenderer>();
  auto& setter = chipIcon.AddComponent<SetSpriteColor>();
  // The setter has to be in sprite mode with an entry for red, since the effect takes its picture
  // from there.
  setter.action = SetSpriteColor::Action::ChangeSprite;
  setter.sprites.push_back({ItemColor::Red, red});

  effect.SetItem(&chip, ItemColor::Red);
  EXPECT_EQ(effect.icon->sprite(), red);
  // Sizes are bounds times the part of the texture: 0.64 x 0.64 before,
  // 0.32 * 0.5 x 0.16 * 0.25 now; min(0.64 / 0.16, 0.64 / 0.04) = 4.
  EXPECT_EQ(effect.icon->transform().localScale(), host::Vector3(4.0f, 4.0f, 4.0f));

  // Without the "Icon" child nothing changes.
  TestChip& bare = Make<TestChip>("Bare");
  effect.SetItem(&bare, ItemColor::Red);
  // The red sprite from the first call is still shown.
  EXPECT_EQ(effect.icon->sprite(), red);
}

}  // namespace
}  // namespace field_test

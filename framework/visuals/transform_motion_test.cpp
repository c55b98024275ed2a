/*
 * Checks how a motion turns a time into a raw position, repairs its phases at Load, mixes two
 * poses and places them on a sprite. The tests build a timeline with Motion, call Load, move the
 * position through the setters and read the result from the motion or the sprite's transform.
 * Update is not called here, so the position changes only where a test sets it.
 */
#include "framework/visuals/transform_motion.h"

#include <gtest/gtest.h>

#include "framework/visuals/any_sprite.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/render/renderer.h"
#include "host/testing/host_fixture.h"

namespace Zelvo::Visuals {
namespace {

using Phase = TransformMotionPhase;
using Key = TransformMotionKeyframe;

class TransformMotionTest : public host::testing::HostFixture {
 protected:
  AnySprite& Sprite() {
    host::GameObject& object = host::GameObject::Create("Moved");
    object.AddComponent<host::SpriteRenderer>();
    return object.AddComponent<PureSprite>();
  }
  // Keyframes at x 0, 10, 20; phases of the given times from key i to key i.
  static TransformMotion Motion(std::initializer_list<float> times) {
    TransformMotion m;
    for (int i = 0; i < 3; ++i) m.Keyframes.push_back(Key({10.0f * static_cast<float>(i), 0, 0}, {}, {1, 1, 1}, 1.0f));
    int k = 0;
    for (float t : times) {
      Phase p;
      p.Time = t;
      // Phase i shows keyframe i alone. There are three keyframes, so a fourth time would give a
      // phase an index past the end.
      p.Key0 = p.Key1 = k++;
      m.Phases.push_back(p);
    }
    return m;
  }
};

TEST_F(TransformMotionTest, TimesMapToPositionsOnTheTimeline) {
  TransformMotion m = Motion({0.5f, 1.0f, 2.0f});
  m.Load(nullptr);
  EXPECT_FLOAT_EQ(m.GetFullTime(), 3.5f);
  EXPECT_FLOAT_EQ(m.TimeOffset(), 0.5f);
  struct Case {
    float time;
    bool looping;
    float pos;
  };
  // The start delay is 0.5 s, so time 0.25 gives 0.25 - 0.5 = -0.25. At 2.5 s the delay and the 1
  // s phase are over and 1 s of the 2 s phase has run: 1.5. Looping wraps by the full 3.5 s: 4.0
  // becomes 0.5, position 0, and -1.0 becomes 2.5, position 1.5.
  for (Case c : {Case{0.25f, false, -0.25f}, Case{1.0f, false, 0.5f}, Case{2.5f, false, 1.5f}, Case{4.0f, false, 2.0f},
                 Case{4.0f, true, 0.0f}, Case{-1.0f, true, 1.5f}}) {
    SCOPED_TRACE(c.time);
    m.IsLooping = c.looping;
    m.SetMotionTime(c.time);
    EXPECT_FLOAT_EQ(m.RawMotionPos(), c.pos);
    if (c.pos > 0.0f && !c.looping) {
      // A time past the end stays at the last phase, so 4.0 reads back as 3.5.
      EXPECT_FLOAT_EQ(m.GetMotionTime(), std::min(c.time, 3.5f));
    }
  }
  // Phases of no duration are passed over, never divided by.
  TransformMotion flat = Motion({0.0f, 0.0f, 0.0f});
  flat.Load(nullptr);
  flat.SetMotionTime(1.0f);
  EXPECT_FLOAT_EQ(flat.RawMotionPos(), 2.0f);
}

TEST_F(TransformMotionTest, LoadMendsOrDropsPhasesWithBadKeys) {
  AnySprite& sprite = Sprite();
  TransformMotion m = Motion({0.0f, 1.0f});
  m.Phases[0].Key1 = 7;            // keeps its Key0 pose
  m.Phases[1].Key0 = -1;           // dropped
  Phase late;
  late.Time = -2.0f;               // no time counts as 0
  late.Key0 = 2;
  late.Key1 = 2;
  m.Phases.push_back(late);
  m.Load(&sprite);
  // Three phases went in and the one without a Key0 is gone, so the late phase moves up to index
  // 1.
  ASSERT_EQ(m.Phases.size(), 2u);
  EXPECT_EQ(m.Phases[0].Key1, 0);
  EXPECT_EQ(m.Phases[1].Key0, 2);
  EXPECT_EQ(m.Phases[1].Time, 0.0f);
  EXPECT_EQ(sprite.transform().position(), host::Vector3(0, 0, 0));
}

TEST_F(TransformMotionTest, PosesMixByInterpolation) {
  AnySprite& sprite = Sprite();
  struct Case {
    Phase::Interpolations how;
    float pos;
    float x;
  };
  // Smooth follows half a cosine wave: a quarter of the way gives about 0.146 of the distance, x
  // 1.46. Discrete holds the first pose until the next phase is reached.
  for (Case c : {Case{Phase::Interpolations::Linear, 0.25f, 2.5f}, Case{Phase::Interpolations::Smooth, 0.5f, 5.0f},
                 Case{Phase::Interpolations::Smooth, 0.25f, 10.0f * (1.0f - std::cos(0.25f * 3.1415927f)) / 2.0f},
                 Case{Phase::Interpolations::Discrete, 0.75f, 0.0f}, Case{Phase::Interpolations::Discrete, 1.0f, 10.0f}}) {
    TransformMotion m = Motion({0.0f, 1.0f});
    m.Phases[0].Interpolation = c.how;
    m.Load(&sprite);
    m.SetMotionPos(c.pos);
    EXPECT_NEAR(sprite.transform().position().x, c.x, 1e-5f) << static_cast<int>(c.how) << " at " << c.pos;
  }
  // Angles go the shorter way round; the modifier halves transparency.
  TransformMotion m = Motion({0.0f, 1.0f});
  // From 350 to 30 is 40 degrees across zero, so halfway is 10 and not 190. Transparency mixes to
  // 0.8, and the modifier makes it 0.4.
  m.Keyframes[0].Rotation = {0, 0, 350};
  m.Keyframes[1].Rotation = {0, 0, 30};
  m.Keyframes[1].Transparency = 0.6f;
  m.Modifier.Transparency = 0.5f;
  m.Load(&sprite);
  m.SetMotionPos(0.5f);
  EXPECT_NEAR(sprite.transform().localEulerAngles().z, 10.0f, 1e-3f);
  EXPECT_FLOAT_EQ(sprite.LocalTransparency(), 0.4f);
}

TEST_F(TransformMotionTest, TheTargetModifierMakesTheMotionRelativeAndCopiesShowTheirPose) {
  AnySprite& sprite = Sprite();
  sprite.transform().SetPosition({1, 2, 0});
  sprite.transform().SetLocalScale({2, 2, 1});
  TransformMotion m = Motion({0.0f, 1.0f});
  m.IsTargetModifier = true;
  m.Load(&sprite);
  EXPECT_EQ(sprite.transform().position(), host::Vector3(1, 2, 0));
  m.StartMotion();
  EXPECT_TRUE(m.IsMotion());
  m.SetMotionTime(0.5f);
  // The sprite's own x of 1 plus half of the 10 units.
  EXPECT_FLOAT_EQ(sprite.transform().position().x, 6.0f);
  EXPECT_EQ(sprite.transform().localScale(), host::Vector3(2, 2, 1));
  m.SetIsEnd(true);
  EXPECT_TRUE(m.IsEnd());
  // The copy drives the same sprite as m, so moving the copy moves what both show.
  TransformMotion copy(m);
  EXPECT_FLOAT_EQ(copy.MotionPos(), 1.0f);
  EXPECT_FLOAT_EQ(sprite.transform().position().x, 11.0f);
  copy.SetIsBegin(true);
  EXPECT_FLOAT_EQ(sprite.transform().position().x, 1.0f);
  EXPECT_FLOAT_EQ(m.MotionPos(), 1.0f);  // the copy has its own position
  EXPECT_EQ(m.Keyframes[0].ToString(), "<key:(0, 0, 0), scale:(1, 1, 1), rot:(0, 0, 0), t:1> ");
  EXPECT_EQ(m.Phases[1].ToString(), "<phase:1, r:1, k0:1, k1:1> ");
}

}  // namespace
}  // namespace Zelvo::Visuals

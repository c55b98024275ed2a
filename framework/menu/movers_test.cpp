#include "framework/menu/movers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "framework/menu/effect_test_world.h"
#include "host/core/random.h"
#include "host/core/time.h"
#include "host/math/quaternion.h"

namespace Zelvo::Effects::Movers {
namespace {

using testing::EffectFixture;

class MoversTest : public EffectFixture {
 protected:
  // A zig-zag mover in a (2, 2, 0) box started at (5, 5, 0).
  ZigZagMover& Drifter(const Common::MinMaxRange& speed, const Common::MinMaxRange& legTime) {
    host::GameObject& go = Object("Drifter");
    go.transform().SetPosition(host::Vector3(5.0f, 5.0f, 0.0f));
    ZigZagMover& mover = go.AddComponent<ZigZagMover>();
    mover.MotionBounds = host::Bounds(host::Vector3::Zero(), host::Vector3(2.0f, 2.0f, 0.0f));
    mover.MotionSpeed = speed;
    mover.MotionChangeTime = legTime;
    return mover;
  }
};

TEST_F(MoversTest, AZigZagMoverKeepsToItsBoxAndPlane) {
  struct Case {
    Common::MinMaxRange speed;
    Common::MinMaxRange legTime;
  };
  // The default pace, a fast one, and legs of no length (each ends at once).
  for (const Case& c : {Case{{0.01f, 0.03f}, {3.0f, 6.0f}}, Case{{0.5f, 1.5f}, {0.5f, 2.0f}},
                        Case{{0.5f, 1.5f}, {0.0f, 0.0f}}}) {
    host::Random::InitState(2026);
    ZigZagMover& mover = Drifter(c.speed, c.legTime);
    host::Transform& t = mover.transform();
    float reach = 0.0f;
    for (int frame = 0; frame < 100000; ++frame) {
      host::Host::Step(0.02f);
      const host::Vector3 p = t.position();
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "frame " << frame;
      ASSERT_GE(p.x, 4.0f) << "frame " << frame;
      ASSERT_LE(p.x, 6.0f) << "frame " << frame;
      ASSERT_GE(p.y, 4.0f) << "frame " << frame;
      ASSERT_LE(p.y, 6.0f) << "frame " << frame;
      ASSERT_EQ(p.z, 0.0f) << "frame " << frame;
      reach = std::max({reach, std::abs(p.x - 5.0f), std::abs(p.y - 5.0f)});
      const float tilt = host::Mathf::DeltaAngle(0.0f, t.localEulerAngles().z);
      ASSERT_LE(std::abs(tilt), 5.0f + 1e-3f) << "frame " << frame;
    }
    // It wandered into the slowing band beyond half the extent.
    EXPECT_GT(reach, 0.5f) << c.speed.Min();
    host::Object::DestroyImmediate(mover.gameObject());
  }
}

TEST_F(MoversTest, AMotionSourceWithoutRendererIsAnError) {
  ZigZagMover& mover = Drifter({0.01f, 0.03f}, {3.0f, 6.0f});
  mover.MotionSourceObject = &Object("Bare");
  try {
    mover.LoadMotion();
    FAIL() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_EQ(std::string(e.what()).rfind(BoundsMover::NoRendererOnSourceError, 0), 0u) << e.what();
  }
  EXPECT_THROW(mover.GetMotionBoundsByBorder(0.5f), std::logic_error);
  EXPECT_NO_THROW(mover.GetMotionBoundsByBorder(0.0f));
}

// The joint's swing as the rotators should do it: each joint once a frame,
// parents first, lagging behind its control angle and springing back.
struct ModelJoint {
  float min = -15.0f, max = 15.0f, follow = 0.5f, subside = 1.0f;
  float current = 0.0f, speed = 0.0f, last = 0.0f, additional = 0.0f;
  const ModelJoint* parent = nullptr;
  float Angle() const { return current + additional; }
  void Refresh() {
    const float control = additional + (parent ? parent->Angle() : 0.0f);
    current -= control - last;
    last = control;
  }
  void Integrate(float dt) {
    Refresh();
    speed -= current * follow * dt;
    if (current * speed < 0.0f) {
      speed -= speed * subside * dt;
      if (current * speed >= 0.0f) speed = 0.0f;
    }
    const float quarter = (max - min) / 4.0f;
    if (speed < 0.0f) {
      const float room = Angle() - min;
      if (quarter > room) speed *= std::max(room, 0.0f) / quarter;
    } else if (speed > 0.0f) {
      const float room = max - Angle();
      if (quarter > room) speed *= std::max(room, 0.0f) / quarter;
    }
    current += speed * dt;
    if (Angle() < min) current = min - additional;
    if (Angle() > max) current = max - additional;
  }
};

// A root whose imposed angle follows the clock.
class DrivenRotator : public JointRotator {
 protected:
  void OnJointRotatorIsUpdating() override { SetAdditionalAngle(Drive(host::Time::TimeSinceStart())); }

 public:
  static float Drive(float t) { return 12.0f * std::sin(t * 3.0f); }
};

TEST_F(MoversTest, AJointChainSwingsEachJointOnceAFrame) {
  // Rotators two levels apart, as a joint's parent is looked for from its
  // grandparent: A, then B, then C.
  DrivenRotator& a = Add<DrivenRotator>("A");
  host::GameObject& arm1 = Object("Arm1", &a.gameObject());
  JointRotator& b = Add<JointRotator>("B", &arm1);
  host::GameObject& arm2 = Object("Arm2", &b.gameObject());
  JointRotator& c = Add<JointRotator>("C", &arm2);
  Frames(1, 0.0f);  // loads them
  ASSERT_EQ(b.Parent(), &a);
  ASSERT_EQ(c.Parent(), &b);
  ASSERT_EQ(a.Parent(), nullptr);

  ModelJoint ma, mb, mc;
  mb.parent = &ma;
  mc.parent = &mb;
  const float dt = 0.02f;
  for (int frame = 0; frame < 500; ++frame) {
    host::Host::Step(dt);
    ma.additional = DrivenRotator::Drive(host::Time::TimeSinceStart());
    ma.Refresh();
    mb.Refresh();
    mc.Refresh();
    ma.Integrate(dt);
    mb.Integrate(dt);
    mc.Integrate(dt);
    ASSERT_NEAR(a.JointAngle(), ma.Angle(), 1e-3f) << "frame " << frame;
    ASSERT_NEAR(b.JointAngle(), mb.Angle(), 1e-3f) << "frame " << frame;
    ASSERT_NEAR(c.JointAngle(), mc.Angle(), 1e-3f) << "frame " << frame;
  }
  // The chain did swing.
  EXPECT_GT(std::abs(mc.current), 0.1f);
  const host::Quaternion expected = host::Quaternion::AngleAxis(c.JointAngle(), c.Axis);
  EXPECT_NEAR(host::Quaternion::Angle(c.transform().localRotation(), expected), 0.0f, 1e-2f);
}

TEST_F(MoversTest, ARotatorRightUnderAnotherIsARootThatStillSwingsOnceAFrame) {
  JointRotator& upper = Add<JointRotator>("Upper");
  JointRotator& lower = Add<JointRotator>("Lower", &upper.gameObject());
  JointRotator& alone = Add<JointRotator>("Alone");
  Frames(1, 0.0f);
  EXPECT_EQ(lower.Parent(), nullptr);
  EXPECT_EQ(upper.Children().size(), 2u);
  // Both start from the same swing; the one updated by both walks must not
  // move faster than the one updated by its own.
  for (JointRotator* j : {&lower, &alone}) {
    j->mCurrentAngle = 10.0f;
    j->currentSpeed = 0.0f;
  }
  for (int frame = 0; frame < 200; ++frame) {
    host::Host::Step(0.02f);
    ASSERT_FLOAT_EQ(lower.mCurrentAngle, alone.mCurrentAngle) << "frame " << frame;
  }
  EXPECT_LT(alone.mCurrentAngle, 10.0f);
}

TEST_F(MoversTest, JointRangesAndImposedAngles) {
  struct Case {
    Common::MinMaxRange margin;
    float imposed;
    float additionalAfter;  // clamped into the range
    float jointAfterSwing;  // after two seconds
  };
  // A rigid joint keeps its imposed angle; a swinging one leans back and
  // springs towards it.
  for (const Case& c : {Case{{0.0f, 0.0f}, 7.0f, 0.0f, 0.0f}, Case{{-15.0f, 15.0f}, 40.0f, 15.0f, 15.0f},
                        Case{{-30.0f, 30.0f}, 10.0f, 10.0f, 10.0f}}) {
    JointRotator& root = Add<JointRotator>("Root");
    root.MarginAngle = c.margin;
    Frames(1, 0.0f);
    root.SetAdditionalAngle(c.imposed);
    EXPECT_FLOAT_EQ(root.AdditionalAngle(), c.additionalAfter);
    EXPECT_FLOAT_EQ(root.mCurrentAngle, c.margin.Size() > 0.0f ? -c.additionalAfter : 0.0f);
    Frames(100, 0.02f);
    if (c.margin.Size() <= 0.0f) {
      EXPECT_FLOAT_EQ(root.JointAngle(), c.jointAfterSwing);
    } else {
      EXPECT_GT(root.JointAngle(), 0.0f);  // on its way back to the imposed angle
      EXPECT_LE(root.JointAngle(), c.margin.Max());
    }
    host::Object::DestroyImmediate(root.gameObject());
  }
}

TEST_F(MoversTest, AChildTurnsBackWhenItsRootJumpsThenSpringsBackToRest) {
  // A rigid root that takes its imposed angle at once.
  JointRotator& root = Add<JointRotator>("Root");
  root.MarginAngle = Common::MinMaxRange(10.0f, 10.0f);
  host::GameObject& arm = Object("Arm", &root.gameObject());
  JointRotator& child = Add<JointRotator>("Child", &arm);
  child.MarginAngle = Common::MinMaxRange(-30.0f, 30.0f);
  Frames(1, 0.0f);
  root.SetAdditionalAngle(10.0f);
  EXPECT_FLOAT_EQ(root.JointAngle(), 10.0f);
  EXPECT_FLOAT_EQ(child.JointAngle(), -10.0f);
  float closest = std::abs(child.JointAngle());
  for (int frame = 0; frame < 3000; ++frame) {
    host::Host::Step(0.02f);
    closest = std::min(closest, std::abs(child.JointAngle()));
    ASSERT_GE(child.JointAngle(), -10.0f - 1e-4f) << "frame " << frame;
  }
  EXPECT_LT(closest, 1.0f);
  EXPECT_NEAR(root.JointAngle(), 10.0f, 1e-5f);
}

}  // namespace
}  // namespace Zelvo::Effects::Movers

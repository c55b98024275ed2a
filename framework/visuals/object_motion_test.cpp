/*
 * Drives ObjectMotion through whole transitions and reads the resulting local x. Three tests call
 * UpdateMotion by hand with chosen times and never step the host; the last one lets the host step
 * and checks how fixed steps add up.
 */
#include "framework/visuals/object_motion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/testing/host_fixture.h"

namespace Zelvo::Visuals {
namespace {

using States = ObjectMotion::States;
using Current = ObjectMotion::CurrentStates;

class ObjectMotionTest : public host::testing::HostFixture {
 protected:
  // x from 0 at the start to 10 at the end, linear easing, advanced by hand.
  static ObjectMotion& Mover(const char* name, float time, host::GameObject* parent = nullptr) {
    host::GameObject& object = host::GameObject::Create(name);
    if (parent) object.transform().SetParent(&parent->transform());
    ObjectMotion& m = object.AddComponent<ObjectMotion>();
    // Rotation and scale keep their unset ends, so position is the one channel that moves.
    m.position_Start = {0, 0, 0};
    m.position_End = {10, 0, 0};
    m.GeneralMotionCurve = host::AnimationCurve::Linear(0, 0, 1, 1);
    m.GeneralMotionTime = time;
    m._RunMode = ObjectMotion::RunMode::EachFrame;
    return m;
  }
  static float X(const ObjectMotion& m) { return m.transform().localPosition().x; }
};

TEST_F(ObjectMotionTest, AForwardTransitionEndsAtTheOtherStateAndComesBack) {
  ObjectMotion& m = Mover("m", 2.0f);
  m.StartProgress(States::End);
  EXPECT_TRUE(m.IsGoingToEnd());
  // Three steps of 0.5 in a time of 2 give ratio 0.75, so x = 7.5; the fourth arrives, which
  // resets the ratio and turns the speed to -1.
  for (int i = 0; i < 3; ++i) m.UpdateMotion(0.5f);
  EXPECT_FLOAT_EQ(X(m), 7.5f);
  m.UpdateMotion(0.5f);
  EXPECT_EQ(m.CurrentState, Current::End);
  EXPECT_EQ(m.StateRatio(), 0.0f);
  EXPECT_EQ(m.GeneralMotionSpeed, -1.0f);
  EXPECT_FALSE(m.IsPlaying());
  EXPECT_TRUE(m.IsAtEnd());
  EXPECT_FLOAT_EQ(X(m), 10.0f);

  m.StartProgress(States::Start);  // away from End: the speed turns positive
  EXPECT_EQ(m.GeneralMotionSpeed, 1.0f);
  EXPECT_TRUE(m.IsGoingToStart());
  // Ratio 0.25 is now counted from End: 10 - 2.5 = 7.5.
  m.UpdateMotion(0.5f);
  EXPECT_FLOAT_EQ(X(m), 7.5f);
  for (int i = 0; i < 3; ++i) m.UpdateMotion(0.5f);
  EXPECT_TRUE(m.IsAtStart());
  EXPECT_FLOAT_EQ(X(m), 0.0f);

  m.SetToEnd();
  m.StartProgress(States::End);  // already there: heads back, stops at once
  EXPECT_LT(m.GeneralMotionSpeed, 0.0f);
  m.UpdateMotion(0.5f);
  EXPECT_FALSE(m.IsPlaying());
  EXPECT_TRUE(m.IsAtEnd());
}

TEST_F(ObjectMotionTest, NoTimeMeansAnImmediateTransition) {
  ObjectMotion& m = Mover("m", 0.0f);
  m.StartProgress(States::End);
  m.UpdateMotion(1.0f / 60.0f);
  EXPECT_TRUE(m.IsAtEnd());
  EXPECT_FLOAT_EQ(X(m), 10.0f);
  // A sub-motion of no time under a parent of none.
  ObjectMotion& parent = Mover("p", 0.0f);
  parent.HasSubMotions = true;
  ObjectMotion& sub = Mover("s", 0.0f, &parent.gameObject());
  parent.StartProgress(States::End);
  // With both times 0 the slice formula would divide zero by zero; the branch for empty slices
  // puts the sub-motion at its end once the parent's ratio is above 0.
  parent.SetStateRatio(0.5f);
  EXPECT_FALSE(std::isnan(X(sub)));
  EXPECT_FLOAT_EQ(X(sub), 10.0f);
}

TEST_F(ObjectMotionTest, ASubMotionRunsItsSliceOfTheParent) {
  ObjectMotion& parent = Mover("p", 1.0f);
  parent.HasSubMotions = true;
  parent.position_Start = parent.position_End = ObjectMotion::InvalidVector3;  // the parent stays put
  ObjectMotion& sub = Mover("s", 0.5f, &parent.gameObject());
  sub.StartAtParentTime = 0.5f;
  ASSERT_EQ(parent.SubMotions().size(), 1u);
  parent.StartProgress(States::End);
  struct Case {
    float parentTime, x;
  };
  for (Case c : {Case{0.25f, 0.0f}, Case{0.5f, 0.0f}, Case{0.75f, 5.0f}}) {
    // The parent's time and speed are both 1, so the difference to its present ratio is the step
    // time that reaches the case's ratio.
    parent.UpdateMotion(c.parentTime - parent.StateRatio());
    EXPECT_FLOAT_EQ(X(sub), c.x) << "forward at " << c.parentTime;
  }
  // On arrival the parent is at End with ratio 0; the idle sub-motion takes over that state and
  // rests at 10.
  parent.UpdateMotion(0.25f);
  EXPECT_TRUE(parent.IsAtEnd());
  EXPECT_FLOAT_EQ(X(sub), 10.0f);
  parent.StartProgress(States::Start);
  // The slice filled the second half on the way out, so it fills the first half on the way back:
  // done at 0.5 and held at 0 after that.
  for (Case c : {Case{0.25f, 5.0f}, Case{0.5f, 0.0f}, Case{0.75f, 0.0f}}) {
    parent.UpdateMotion(c.parentTime - parent.StateRatio());
    EXPECT_FLOAT_EQ(X(sub), c.x) << "back at " << c.parentTime;
  }
  EXPECT_EQ(parent.transform().localPosition(), host::Vector3(0, 0, 0));  // the sentinel keeps it
}

TEST_F(ObjectMotionTest, PhysicsStepModeAdvancesOncePerFixedStep) {
  host::Time::SetFixedDeltaTime(0.1f);
  ObjectMotion& m = Mover("m", 1.0f);
  m._RunMode = ObjectMotion::RunMode::EachPhysicsStep;
  // Has to run before StartProgress, because Start resets the state and ratio.
  host::Host::Step(0.01f);  // its start
  m.StartProgress(States::End);
  // The stepped time adds up to 0.06, 0.11 and 0.36, which holds zero, one and three fixed steps
  // of 0.1.
  host::Host::Step(0.05f);
  EXPECT_FLOAT_EQ(m.StateRatio(), 0.0f);
  host::Host::Step(0.05f);
  EXPECT_NEAR(m.StateRatio(), 0.1f, 1e-5f);
  host::Host::Step(0.25f);
  EXPECT_NEAR(m.StateRatio(), 0.3f, 1e-5f);
}

}  // namespace
}  // namespace Zelvo::Visuals

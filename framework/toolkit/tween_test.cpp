/*
 * Drives tweens frame by frame and checks the positions, speeds and timings that come out under
 * the jump, smooth, reciprocal, lerp and Bezier laws. A typical test picks a Type and its
 * parameters, places the tween with Set, starts it with MoveBegin and then steps it through Frame
 * until IsMoving turns false. Frame opens a host frame before it calls Move, because the tween is
 * expected to read the host's clock besides the time it is given. Further tests cover the
 * component filter, the copying of tweens, the Bezier curve by itself and the component that owns
 * a tween.
 */
#include "framework/toolkit/tween.h"

#include <gtest/gtest.h>

#include "framework/toolkit/tween_target.h"
#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/testing/host_fixture.h"
#include "host/testing/log_capture.h"

namespace Zelvo::Common {
namespace {

using host::Vector2;
using host::Vector3;
using Types = Tween::Types;
using Parts = Tween::TargetParts;

// Compares component by component, so a failure shows which axis is off. A tolerance of 0 demands
// exact equality, for tweens that must land on the target itself or hold a component at zero.
void ExpectVec(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TweenTest : public host::testing::HostFixture {
 protected:
  // Frames as long as the tests say (the host clamps them to 1/3 s by default).
  void SetUp() override {
    HostFixture::SetUp();
    // Some tests step by 0.5 s. Under the default clamp the host's time would then advance by less
    // than the time handed to Move.
    host::Time::SetMaximumDeltaTime(1.0f);
  }
  // One frame of the host, then one step of the tween with the same time.
  static Vector3 Frame(Tween& tween, float dt) {
    // The host frame has to open first: MoveTimer is expected to grow by the host's frame time,
    // not by the argument of Move.
    host::Time::BeginFrame(dt);
    return tween.Move(dt);
  }
  // Hands the target over again on every frame, so a test can shift it while the tween is under
  // way.
  static Vector3 Frame(Tween& tween, const Vector3& target, float dt) {
    host::Time::BeginFrame(dt);
    return tween.Move(target, dt);
  }
  // Frames until the tween rests; the seconds it took (-1 when it never did).
  static float RunToRest(Tween& tween, float dt, float limit) {
    float elapsed = 0.0f;
    while (tween.IsMoving()) {
      // Tested before the step, so elapsed can pass the limit by up to one dt before -1 comes
      // back. A tween already at rest gives 0.
      if (elapsed > limit) return -1.0f;
      Frame(tween, dt);
      elapsed += dt;
    }
    return elapsed;
  }
};

TEST_F(TweenTest, TargetPartGivesTheComponentCount) {
  struct Case {
    Parts part;
    int filter;
  };
  // The cast 42 stands for a number that matches no listed part; like OnChange it must give 0
  // components.
  const Case cases[] = {{Parts::OnChange, 0},          {Parts::Position, 3},
                        {Parts::LocalPosition, 3},     {Parts::Rotation, 3},
                        {Parts::LocalRotation, 3},     {Parts::LocalScale, 3},
                        {Parts::SpriteTransparency, 1}, {Parts::SpriteColor, 3},
                        {Parts::OrthoCameraCenter, 2}, {Parts::OrthoCameraHeight, 1},
                        {static_cast<Parts>(42), 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(Tween::GetFilterOfTargetPart(c.part), c.filter) << static_cast<int>(c.part);
    // The constructor must store the same count in Filter that the static function returns.
    Tween tween(c.part);
    EXPECT_EQ(tween.Filter, c.filter);
    EXPECT_EQ(tween.TargetPart, c.part);
  }
  Tween plain;
  EXPECT_EQ(plain.TargetPart, Parts::Position);
  EXPECT_EQ(plain.Filter, 3);
  EXPECT_EQ(plain.Type, Types::Nope);
}

TEST_F(TweenTest, JumpLawStaysAtTheStoredTargetUntilGivenOne) {
  Tween tween;
  tween.Set(3.5f);
  // With the default Type, Nope, MoveBegin neither stores 7 as the target nor shifts the position,
  // so the tween stays at rest and a step without a target leaves it at 3.5.
  tween.MoveBegin(7.0f);
  EXPECT_FLOAT_EQ(tween.Position1(), 3.5f);
  EXPECT_FALSE(tween.IsMoving());
  Frame(tween, 0.1f);
  EXPECT_FLOAT_EQ(tween.Position1(), 3.5f);
  host::Time::BeginFrame(0.1f);
  // A target passed to Move itself is reached within that one step and kept as the stored target.
  EXPECT_FLOAT_EQ(tween.Move(7.0f, 0.1f), 7.0f);
  EXPECT_FLOAT_EQ(tween.Target1(), 7.0f);
}

TEST_F(TweenTest, SmoothLawTimedMoveGetsItsAccelerationsAndArrives) {
  Tween tween;
  tween.Type = Types::SmoothNormal;
  tween.MoveTime = 2.0f;
  tween.Set(0.0f);
  tween.MoveBegin(4.0f);
  // Four units in 2 s: one second at acceleration 4 reaches speed 4 and covers 2 units, and one
  // second of braking at 4 covers the other 2.
  EXPECT_FLOAT_EQ(tween.AccUp, 4.0f);
  EXPECT_FLOAT_EQ(tween.AccDown, 4.0f);
  EXPECT_TRUE(tween.IsMoving());

  // It never passes the target and ends on it exactly.
  float last = 0.0f;
  float elapsed = 0.0f;
  const float dt = 1.0f / 60.0f;
  // The 10 s cap ends the loop even if the tween never rests; the check after it then reports the
  // failure.
  while (tween.IsMoving() && elapsed < 10.0f) {
    float x = Frame(tween, dt).x;
    EXPECT_GE(x, last);
    EXPECT_LE(x, 4.0f);
    last = x;
    elapsed += dt;
  }
  EXPECT_FALSE(tween.IsMoving());
  // Compared without tolerance: on arrival the position must be the target itself and the speed
  // exactly zero, not merely close.
  EXPECT_EQ(tween.Position1(), 4.0f);
  EXPECT_EQ(tween.Speed3, Vector3::Zero());
  // Braking caps the speed at half the stopping speed, so the landing is
  // softer and longer than the nominal move time.
  EXPECT_GT(elapsed, 2.0f);
  EXPECT_LT(elapsed, 3.5f);
}

TEST_F(TweenTest, SmoothLawTimedMoveHonoursGivenUpAndDownTimes) {
  Tween tween;
  tween.Type = Types::SmoothNormal;
  tween.MoveTime = 2.0f;
  tween.MoveUpValue = 0.5f;
  tween.MoveDownValue = 0.0f;
  tween.Set(0.0f);
  tween.MoveBegin(4.0f);
  // The ramp lasts 0.5 s here instead of the 1 s of the evenly split move above, so the same peak
  // speed of 4 needs 4 / 0.5 = 8. A down value of 0 must give a deceleration of 0.
  EXPECT_FLOAT_EQ(tween.AccUp, 8.0f);
  EXPECT_FLOAT_EQ(tween.AccDown, 0.0f);
}

TEST_F(TweenTest, SmoothLawWithoutAccelerationOrSpeedJumps) {
  Tween tween;
  tween.Type = Types::SmoothNormal;
  tween.Set(1.0f);
  tween.MoveBegin(9.0f);
  // No time, acceleration or speed limit is set, and -1 stands for no acceleration. The tween
  // still counts as moving after MoveBegin, and its first step covers all 8 units.
  EXPECT_FLOAT_EQ(tween.AccUp, -1.0f);
  EXPECT_TRUE(tween.IsMoving());
  Frame(tween, 0.1f);
  EXPECT_FALSE(tween.IsMoving());
  EXPECT_FLOAT_EQ(tween.Position1(), 9.0f);
}

TEST_F(TweenTest, SmoothStepWithoutTimeOnlyCountsTheFrame) {
  Tween tween;
  tween.Type = Types::SmoothNormal;
  tween.MoveUpValue = 2.0f;
  tween.Set(0.0f);
  tween.MoveBegin(5.0f);
  tween.Speed3 = {1.0f, 0.0f, 0.0f};
  host::Time::BeginFrame(0.25f);
  // The step gets a time of 0 while the host's frame lasts 0.25 s: position and speed must stay as
  // they are, yet MoveTimer advances by the host's 0.25.
  tween.Move(5.0f, 0.0f);
  EXPECT_FLOAT_EQ(tween.Position1(), 0.0f);
  EXPECT_FLOAT_EQ(tween.Speed1(), 1.0f);
  EXPECT_FLOAT_EQ(tween.MoveTimer, 0.25f);
}

TEST_F(TweenTest, SmoothLawAcceleratesUpToTheSpeedLimit) {
  Tween tween;
  tween.Type = Types::SmoothNormal;
  tween.MoveUpValue = 4.0f;
  tween.SpeedMax = 1.0f;
  tween.Set(0.0f);
  tween.MoveBegin(10.0f);
  // The speed rises to 4 * 0.125 = 0.5 and the shift uses this new speed: 0.5 * 0.125 = 0.0625.
  Frame(tween, 0.125f);
  EXPECT_FLOAT_EQ(tween.Speed1(), 0.5f);
  EXPECT_FLOAT_EQ(tween.Position1(), 0.0625f);
  // 0.5 + 4 * 0.25 would be 1.5, so the limit cuts the speed to 1 and the shift is 1 * 0.25.
  Frame(tween, 0.25f);
  EXPECT_FLOAT_EQ(tween.Speed1(), 1.0f);
  EXPECT_FLOAT_EQ(tween.Position1(), 0.3125f);
}

TEST_F(TweenTest, ReciprocalLawMovesEvenlyInOneOverX) {
  Tween tween;
  tween.Type = Types::SmoothReciproc;
  tween.SpeedMax = 1.0f;  // no acceleration: constant speed in corrected space
  tween.Set(10.0f);
  tween.MoveBegin(20.0f);
  int frames = 0;
  while (tween.IsMoving() && frames < 100) {
    float before = tween.GetCorrected(tween.Position1());
    Frame(tween, 0.5f);
    ++frames;
    // The step that arrives puts the tween on the target itself, so the even spacing is checked
    // only on the steps before it.
    if (tween.IsMoving()) {
      EXPECT_NEAR(before - tween.GetCorrected(tween.Position1()), 0.5f, 1e-4f);
    }
  }
  EXPECT_EQ(frames, 10);  // 100/10 = 10 down to 100/20 = 5, half a unit per frame
  EXPECT_EQ(tween.Position1(), 20.0f);

  // The correction is 100 / x for each component: 100 / 4 = 25 and 100 / -50 = -2, while 0 stays 0
  // instead of being divided by. Under SmoothNormal the value passes through unchanged.
  ExpectVec(tween.GetCorrected(Vector3(0.0f, 4.0f, -50.0f)), {0.0f, 25.0f, -2.0f});
  tween.Type = Types::SmoothNormal;
  EXPECT_EQ(tween.GetCorrected(4.0f), 4.0f);
}

TEST_F(TweenTest, TimedLawsArriveAtTheirMoveTime) {
  struct Case {
    Types type;
    float moveTime;
    float expectedSeconds;
  };
  // Move time 0 falls back to the default of one second.
  const Case cases[] = {{Types::SmoothLerp, 0.0f, 1.0f},
                        {Types::SmoothLerp, 2.0f, 2.0f},
                        {Types::BezierLine, 1.0f, 1.0f},
                        {Types::BezierLine, -1.0f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Tween tween;
    tween.Type = c.type;
    tween.MoveTime = c.moveTime;
    tween.Set(Vector3(2.0f, 0.0f, 0.0f));
    tween.MoveBegin(Vector3(6.0f, 4.0f, 0.0f));
    float elapsed = RunToRest(tween, 0.125f, 10.0f);
    // Eight steps of 0.125 add up to 1 s and sixteen to 2 s without rounding error, so the tween
    // must stop on precisely that frame.
    EXPECT_FLOAT_EQ(elapsed, c.expectedSeconds);
    ExpectVec(tween.Position3, {6.0f, 4.0f, 0.0f}, 0.0f);
  }
}

TEST_F(TweenTest, LerpLawPassesTheMidpointAtHalfTime) {
  Tween tween;
  tween.Type = Types::SmoothLerp;
  tween.MoveTime = 0.0f;
  tween.Set(0.0f);
  tween.MoveBegin(10.0f);
  EXPECT_FLOAT_EQ(tween.LerpStart3().x, 0.0f);
  Frame(tween, 0.25f);
  EXPECT_GT(tween.Position1(), 0.0f);
  // At a quarter of the time only the range is checked, which leaves the shape of the easing open.
  // At half time an easing symmetric about its middle gives half of 10.
  EXPECT_LT(tween.Position1(), 5.0f);
  Frame(tween, 0.25f);
  EXPECT_NEAR(tween.Position1(), 5.0f, 1e-5f);
}

TEST_F(TweenTest, BezierLawFollowsItsCurveAndAMovingTarget) {
  Tween tween;
  tween.Type = Types::BezierLine;
  tween.MoveTime = 1.0f;
  tween.SetBezierHandleToStart2(Vector2(0.0f, 3.0f));
  tween.SetBezierHandleToEnd2(Vector2(0.0f, 3.0f));
  // The handles can be set before there is a curve. Until MoveBegin builds one, the line is null
  // and its start reads as zero.
  EXPECT_EQ(tween.BezierLine(), nullptr);
  EXPECT_EQ(tween.BezierStart3(), Vector3::Zero());
  tween.Set(Vector2(0.0f, 0.0f));
  tween.MoveBegin(Vector2(4.0f, 0.0f));
  ASSERT_NE(tween.BezierLine(), nullptr);
  ExpectVec(tween.BezierHandleToStart3(), {0.0f, 3.0f, 0.0f});

  // The handles are offsets from the ends, so the inner control points are (0, 3) and (4, 3).
  // After both frames x is 3/8 * 4 + 1/8 * 4 = 2 and y is 3/8 * 3 + 3/8 * 3 = 2.25.
  Frame(tween, 0.25f);
  Frame(tween, 0.25f);
  // Half the eased time: 1/8 p0 + 3/8 (p0 + h0) + 3/8 (p1 + h1) + 1/8 p1.
  ExpectVec(tween.Position3, {2.0f, 2.25f, 0.0f});

  // A target that moves on bends the end of the curve toward it.
  host::Time::BeginFrame(0.25f);
  tween.Move(Vector2(8.0f, 0.0f), 0.25f);
  ExpectVec(tween.BezierEnd3(), {8.0f, 0.0f, 0.0f});
  // The fourth quarter completes the 1 s move, so the tween lands exactly on the shifted target.
  // At rest the start of the curve sits there too.
  host::Time::BeginFrame(0.25f);
  EXPECT_EQ(tween.Move(Vector2(8.0f, 0.0f), 0.25f), Vector2(8.0f, 0.0f));
  EXPECT_FALSE(tween.IsMoving());
  ExpectVec(tween.BezierStart3(), {8.0f, 0.0f, 0.0f});
}

TEST_F(TweenTest, BezierLawWithoutACurveLogsAndArrives) {
  host::testing::LogCapture log;
  Tween tween;
  tween.Type = Types::BezierLine;
  tween.Set(1.0f);
  // MoveBegin was not called, so there is no curve to follow: one message is logged and the target
  // is reached in this single step.
  Frame(tween, Vector3(3.0f, 0.0f, 0.0f), 0.1f);
  EXPECT_EQ(log.Count("Tween: Move:"), 1);
  EXPECT_FLOAT_EQ(tween.Position1(), 3.0f);
}

TEST_F(TweenTest, FilterKeepsUnusedComponentsAtZero) {
  Tween tween;
  tween.Type = Types::SmoothNormal;
  tween.SpeedMax = 1.0f;
  tween.Set(0.0f);
  // Set with a single float leaves one component in use. The stray y and z written here must be
  // cleared by MoveBegin, and so must those of the target.
  tween.Position3 = {0.0f, 5.0f, 6.0f};
  tween.MoveBegin(Vector3(10.0f, 7.0f, 8.0f));
  ExpectVec(tween.Target3, {10.0f, 0.0f, 0.0f}, 0.0f);
  ExpectVec(tween.Position3, {0.0f, 0.0f, 0.0f}, 0.0f);
  for (int i = 0; i < 3; ++i) {
    // The target brings its stray y and z on every frame, so Move has to filter as well. Three
    // steps of 0.5 s at speed 1 make 1.5.
    Vector3 p = Frame(tween, Vector3(10.0f, 7.0f, 8.0f), 0.5f);
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_EQ(p.z, 0.0f);
    EXPECT_EQ(tween.Target3.y, 0.0f);
  }
  EXPECT_FLOAT_EQ(tween.Position1(), 1.5f);

  // Only the components in use decide whether it still moves.
  Tween pair;
  // Two components are in use after this call, so the z difference of 9 is ignored while a y
  // difference of 0.5 counts as moving.
  pair.Set(Vector2(1.0f, 2.0f));
  pair.Target3.z = 9.0f;
  EXPECT_FALSE(pair.IsMoving());
  pair.Target3.y = 2.5f;
  EXPECT_TRUE(pair.GetMoving());
}

TEST_F(TweenTest, SidewaysSpeedFadesByItsDeceleration) {
  Tween tween;
  tween.Type = Types::SmoothNormal;
  tween.SpeedMax = 1.0f;
  tween.AccPP = 1.0f;
  tween.Set(Vector2(0.0f, 0.0f));
  tween.MoveBegin(Vector2(0.0f, 10.0f));
  tween.Speed3 = {2.0f, 0.0f, 0.0f};  // left over from a move to the right
  Frame(tween, 0.5f);
  // Along: 1 * 0.5. Across: speed 2 -> 1.5, shift (2 + 1.5) / 2 * 0.5.
  ExpectVec(tween.Position3, {0.875f, 0.5f, 0.0f});
  ExpectVec(tween.Speed3, {1.5f, 1.0f, 0.0f});

  // Without a deceleration the sideways speed is gone after one step.
  tween.AccPP = -1.0f;
  // From (0.875, 0.5) the target (0, 10) lies slightly to the left, so a speed of 1 straight at it
  // has an x of about -0.09. The tolerance of 0.15 leaves room for that.
  Frame(tween, 0.5f);
  EXPECT_NEAR(Vector3::Dot(tween.Speed3, Vector3(1.0f, 0.0f, 0.0f)), 0.0f, 0.15f);
}

TEST_F(TweenTest, SetAndSetPathCopyWhatTheyShould) {
  Tween source;
  source.Type = Types::BezierLine;
  source.TargetPart = Parts::LocalScale;
  source.MoveTime = 3.0f;
  source.MoveUpValue = 0.5f;
  source.MoveDownValue = 0.25f;
  source.AccPP = 2.0f;
  source.SpeedMax = 7.0f;
  source.NearDistance = 0.01f;
  source.ReciprocRatio = 50.0f;
  source.Param1 = {1.0f, 0.0f, 0.0f};
  source.Param2 = {0.0f, 1.0f, 0.0f};
  source.Set(Vector2(1.0f, 1.0f));
  source.MoveBegin(Vector2(5.0f, 5.0f));
  source.Speed3 = {0.5f, 0.5f, 0.0f};
  // A timer set by hand tells the ways of copying apart: SetPath must leave its own at 0, the copy
  // constructor must take over 0.7.
  source.MoveTimer = 0.7f;

  Tween path;
  path.Target3 = {9.0f, 9.0f, 9.0f};
  // SetPath takes the settings and a copy of the curve, but not the position, the timer or
  // ReciprocRatio. The copied curve still ends at the source's (5, 5), not at the 9s stored here.
  path.SetPath(source);
  EXPECT_EQ(path.Type, Types::BezierLine);
  EXPECT_EQ(path.TargetPart, Parts::LocalScale);
  EXPECT_EQ(path.MoveTime, 3.0f);
  EXPECT_EQ(path.MoveUpValue, 0.5f);
  EXPECT_EQ(path.MoveDownValue, 0.25f);
  EXPECT_EQ(path.AccPP, 2.0f);
  EXPECT_EQ(path.SpeedMax, 7.0f);
  EXPECT_EQ(path.NearDistance, 0.01f);
  // The 2 comes from the source's Vector2 calls. LocalScale alone would give 3, so the filter is
  // copied, not derived from the part.
  EXPECT_EQ(path.Filter, 2);
  EXPECT_EQ(path.Param2, source.Param2);
  EXPECT_EQ(path.ReciprocRatio, 100.0f);
  EXPECT_EQ(path.MoveTimer, 0.0f);
  EXPECT_EQ(path.Position3, Vector3::Zero());
  ASSERT_NE(path.BezierLine(), nullptr);
  EXPECT_NE(path.BezierLine(), source.BezierLine());  // its own copy
  ExpectVec(path.BezierEnd3(), {5.0f, 5.0f, 0.0f});

  Tween state;
  state.Target3 = {2.0f, 3.0f, 0.0f};
  // Set takes position and speed but keeps the tween's own target, so its curve must run from the
  // source's (1, 1) to (2, 3) instead of (5, 5).
  state.Set(source);
  ExpectVec(state.Position3, {1.0f, 1.0f, 0.0f});
  ExpectVec(state.Speed3, {0.5f, 0.5f, 0.0f});
  ExpectVec(state.Target3, {2.0f, 3.0f, 0.0f});
  ExpectVec(state.BezierStart3(), {1.0f, 1.0f, 0.0f});
  ExpectVec(state.BezierEnd3(), {2.0f, 3.0f, 0.0f});

  Tween copy(source);
  ASSERT_NE(copy.BezierLine(), nullptr);
  EXPECT_NE(copy.BezierLine(), source.BezierLine());
  EXPECT_EQ(copy.MoveTimer, 0.7f);
}

TEST(BezierLineTest, PointAtTimeRunsFromStartToEndAndExtrapolates) {
  // The arguments are start, start handle, end handle and end, with handles relative to their
  // ends. The control points 0, 1, 2 and 3 are evenly spaced, so x is simply 3t: 1.5 at one half
  // and 6 at 2.
  BezierLine line({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f});
  ExpectVec(line.GetPointAtTime(0.0f), line.P0());
  ExpectVec(line.GetPointAtTime(1.0f), line.P1());
  ExpectVec(line.GetPointAtTime(0.5f), {1.5f, 0.0f, 0.0f});
  // Not clamped: u = -1, t = 2 gives -p0 + 6 (p0 + h0) - 12 (p1 + h1) + 8 p1.
  ExpectVec(line.GetPointAtTime(2.0f), {6.0f - 24.0f + 24.0f, 0.0f, 0.0f});
}

TEST_F(TweenTest, TweenTargetOwnsATweenPointingAtItself) {
  host::GameObject& go = host::GameObject::Create("t");
  // The object is active, so the component awakes inside AddComponent and its tween exists as soon
  // as the call returns.
  TweenTarget& target = go.AddComponent<TweenTarget>();
  ASSERT_NE(target.Tween, nullptr);
  EXPECT_EQ(target.Tween->Target.get(), &target);

  // A tween given by the scene data keeps its settings and its target.
  host::GameObject& other = host::GameObject::Create("u");
  // On an inactive object awaking waits for SetActive(true), which leaves time to put in a tween
  // as scene data would.
  other.SetActive(false);
  TweenTarget& preset = other.AddComponent<TweenTarget>();
  preset.Tween = std::make_unique<Tween>(Parts::OrthoCameraHeight);
  preset.Tween->Target = &target;
  other.SetActive(true);
  EXPECT_EQ(preset.Tween->Filter, 1);
  EXPECT_EQ(preset.Tween->Target.get(), &target);
}

}  // namespace
}  // namespace Zelvo::Common

/*
 * Checks the picks, clamping, glides and copying of ValuePicker with numbers that can be followed
 * by hand. Without a Random the picker uses the middle ratio and the middle time, so those
 * expectations are fixed numbers. The test with random lists compares two lists of equal seed
 * instead, and it needs the host fixture because it creates a game object.
 */
#include "framework/toolkit/value_picker.h"

#include <gtest/gtest.h>

#include "framework/toolkit/random_list.h"
#include "host/core/game_object.h"
#include "host/testing/host_fixture.h"

namespace Zelvo::Common {
namespace {

class ValuePickerRandomTest : public host::testing::HostFixture {};

TEST(ValuePickerTest, ConstructionPicksTheMiddleAndClamps) {
  EXPECT_EQ(ValuePicker(2, 6).Value(), 4.0f);
  EXPECT_EQ(ValuePicker().Value(), 0.0f);
  EXPECT_EQ(ValuePicker(5.0f).Value(), 0.0f);  // clamped to the range of that moment (0, 0)
  ValuePicker picker(2, 6);
  EXPECT_FALSE(picker.IsLinking());
  picker.Set(9);
  EXPECT_EQ(picker.Value(), 6.0f);
  // 2 + (6 - 2) * 0.25 = 3. GetRatio goes the other way: (5 - 2) / 4 = 0.75, with values outside
  // the range held at 0 or 1.
  picker.SetByRatio(0.25f);
  EXPECT_EQ(picker.Value(), 3.0f);
  EXPECT_EQ(picker.GetRatio(1), 0.0f);
  EXPECT_EQ(picker.GetRatio(5), 0.75f);
  EXPECT_EQ(picker.GetRatio(7), 1.0f);
}

TEST(ValuePickerTest, FixedRangeNeverEvaluatesTheCurve) {
  ValuePicker picker(3, 3);
  picker.RangeChance.keys.clear();  // a curve that would give 0 everywhere
  for (float ratio : {-1.0f, 0.0f, 0.3f, 1.0f, 5.0f}) EXPECT_EQ(picker.Pick(ratio), 3.0f);
  EXPECT_TRUE(picker.IsFix());
  EXPECT_FALSE(picker.IsZero());
  EXPECT_TRUE(ValuePicker(0, 0).IsZero());
}

TEST_F(ValuePickerRandomTest, PicksGoThroughTheChanceCurveAndTheRandomList) {
  ValuePicker picker(0, 10);
  picker.RangeChance = ValuePickerCurve::Linear(0, 0, 1, 0.5f);
  EXPECT_EQ(picker.Pick(1.0f), 5.0f);
  EXPECT_EQ(picker.Pick(7.0f), 5.0f);  // ratio clamped

  host::GameObject& object = host::GameObject::Create("Random");
  RandomList& list = object.AddComponent<RandomList>();
  RandomList& copy = object.AddComponent<RandomList>();
  list.SeedDefault = copy.SeedDefault = 99;
  list.BuildTable();
  copy.BuildTable();
  picker.Random = &list;
  // Equal seeds give both lists the same first number: the picker draws it from list, while the
  // one from copy is passed in as a ratio, and both go through the same curve.
  EXPECT_FLOAT_EQ(picker.Pick(static_cast<RandomList*>(nullptr)), picker.Pick(copy.Range()));
}

TEST(ValuePickerTest, GlideReachesItsTarget) {
  ValuePicker picker(0, 10);
  // The constructor leaves the middle, 5, so the glide is given a start of 0.
  picker.Set(0.0f);
  picker.TimeMin = 1;
  picker.TimeMax = 3;  // no Random: the middle time, 2
  picker.LinkTo(8);
  EXPECT_TRUE(picker.IsLinking());
  EXPECT_EQ(picker.time, 2.0f);
  const float next = picker.GetNextValue(0.5f);
  // 0.5 of 2 seconds is a ratio of 0.25, so 8 * 0.25 = 2; one more second makes 0.75 and 6.
  picker.UpdateValue(0.5f);
  EXPECT_EQ(picker.Value(), next);
  EXPECT_FLOAT_EQ(picker.Value(), 2.0f);
  picker.UpdateValue(1.0f);
  EXPECT_FLOAT_EQ(picker.Value(), 6.0f);
  EXPECT_EQ(picker.GetNextValue(0.0f), 0.0f);
  // The ratio would reach 0.75 + 2.5 = 3.25, which counts as 1, so prediction and update both give
  // the target.
  const float last = picker.GetNextValue(5.0f);
  picker.UpdateValue(5.0f);
  EXPECT_EQ(picker.Value(), 8.0f);
  EXPECT_EQ(last, 8.0f);
  EXPECT_FALSE(picker.IsLinking());
  EXPECT_EQ(picker.GetNextValue(0.5f), 0.0f);

  picker.LinkTo(20);  // clamped target
  picker.StopLinking();
  EXPECT_FALSE(picker.IsLinking());
  EXPECT_EQ(picker.Value(), 8.0f);
}

TEST(ValuePickerTest, GlideWithoutTimeSetsAtOnce) {
  ValuePicker picker(0, 10);
  picker.LinkTo(7);
  EXPECT_EQ(picker.Value(), 7.0f);
  EXPECT_FALSE(picker.IsLinking());
}

TEST(ValuePickerTest, CopyToCopiesEverything) {
  ValuePicker source(1, 9);
  source.TimeMin = 2;
  source.TimeMax = 4;
  source.LinkTo(9);
  // The source glides from 5 to 9 over the middle time, 3; after one second the ratio is 1/3, so
  // the copy is taken in mid-glide.
  source.UpdateValue(1);
  ValuePicker target;
  source.CopyTo(&target);
  source.CopyTo(nullptr);
  EXPECT_EQ(target.RangeMax, 9.0f);
  EXPECT_EQ(target.ratio, source.ratio);
  EXPECT_EQ(target.Value(), source.Value());
  target.UpdateValue(2);
  source.UpdateValue(2);
  EXPECT_EQ(target.Value(), source.Value());
}

}  // namespace
}  // namespace Zelvo::Common

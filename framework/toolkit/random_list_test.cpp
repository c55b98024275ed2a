#include "framework/toolkit/random_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "framework/toolkit/min_max_range.h"
#include "framework/toolkit/toolkit_objects.h"
#include "host/core/game_object.h"
#include "host/core/random.h"
#include "host/data/type_registry.h"
#include "host/testing/host_fixture.h"
#include "host/testing/log_capture.h"

namespace Zelvo::Common {
namespace {

RandomList& NewList() { return host::GameObject::Create("Random").AddComponent<RandomList>(); }

// The settings are in place before the component awakes, as scene data puts them.
RandomList& SeededList(int seedValue, int valuesNumber = 10000) {
  host::GameObject& object = host::GameObject::Create("Random");
  object.SetActive(false);
  RandomList& list = object.AddComponent<RandomList>();
  list.SeedDefault = seedValue;
  list.ValuesNumber = valuesNumber;
  object.SetActive(true);
  return list;
}

class RandomListTest : public host::testing::HostFixture {};
class MinMaxRangeTest : public host::testing::HostFixture {};

std::vector<float> Draws(RandomList& list, int count) {
  std::vector<float> values;
  for (int i = 0; i < count; ++i) values.push_back(list.Range());
  return values;
}

TEST_F(RandomListTest, SameSeedGivesTheSameStreamWithinZeroToOne) {
  RandomList& a = SeededList(42);
  RandomList& b = SeededList(42);
  EXPECT_EQ(a.seed, 42);
  const std::vector<float> drawsA = Draws(a, 1000);
  EXPECT_EQ(drawsA, Draws(b, 1000));
  for (float v : drawsA) {
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);
  }
  RandomList& c = SeededList(43);
  EXPECT_NE(drawsA, Draws(c, 1000));
}

TEST_F(RandomListTest, TableIsAtLeastAHundredEntries) {
  RandomList& list = SeededList(7, 50);
  EXPECT_EQ(list.ValuesNumber, 100);
  EXPECT_EQ(list.randomValues.size(), 100u);
  for (int i = 0; i < 500; ++i) {
    list.Range();
    ASSERT_GE(list.randomIndex3, 0);
    ASSERT_LT(list.randomIndex3, 100);
  }
  for (size_t i = 0; i < list.randomValues.size(); ++i) {
    EXPECT_GE(list.randomValues[i], 0.0f);
    EXPECT_LE(list.randomValues[i], static_cast<float>(i % 71 + 5));
  }
}

TEST_F(RandomListTest, SavedStateReproducesTheNextHundredDraws) {
  RandomList& list = SeededList(1234);
  Draws(list, 37);
  const std::string state = list.SaveStateString();
  const std::vector<int> ints = list.SaveStateInts();
  const std::vector<float> expected = Draws(list, 100);

  RandomList& fromText = NewList();
  fromText.LoadState(state);
  EXPECT_EQ(Draws(fromText, 100), expected);
  RandomList& fromInts = NewList();
  fromInts.LoadState(ints);
  EXPECT_EQ(Draws(fromInts, 100), expected);
  // Loading rewinds a used list too.
  fromText.LoadState(state);
  EXPECT_EQ(Draws(fromText, 100), expected);
}

TEST_F(RandomListTest, StateTextForm) {
  RandomList& list = SeededList(42);
  list.randomIndex1 = 3;
  list.randomIndex2 = 10;
  list.randomIndex3 = 9999;
  EXPECT_EQ(list.SaveStateString(), "42,3,10,9999");
  EXPECT_EQ(list.SaveStateInts(), (std::vector<int>{42, 3, 10, 9999}));
}

TEST_F(RandomListTest, OutOfRangeStateIsClampedAndBadPiecesKeepTheReseededIndex) {
  RandomList& reseeded = SeededList(42);  // the indices that seed 42 draws
  RandomList& list = SeededList(5);
  list.LoadState("42,-5,20000,nine");
  EXPECT_EQ(list.seed, 42);
  EXPECT_EQ(list.randomIndex1, 0);
  EXPECT_EQ(list.randomIndex2, 9999);
  EXPECT_EQ(list.randomIndex3, reseeded.randomIndex3);
  EXPECT_EQ(list.randomValues, reseeded.randomValues);

  const int outOfRange[] = {42, 10000, -1, 123456};
  list.LoadState(outOfRange);
  EXPECT_EQ(list.SaveStateInts(), (std::vector<int>{42, 9999, 0, 9999}));

  // Fewer than four pieces: only the reseeding.
  list.LoadState(",,42,,7");
  EXPECT_EQ(list.SaveStateInts(), reseeded.SaveStateInts());
}

TEST_F(RandomListTest, UnreadableStateLeavesTheListUnchanged) {
  RandomList& list = SeededList(9);
  Draws(list, 5);
  const std::vector<int> before = list.SaveStateInts();
  for (const char* state : {"", ",,,", "x,1,2,3", "1.5,1,2,3"}) {
    list.LoadState(state);
    EXPECT_EQ(list.SaveStateInts(), before) << state;
  }
  list.LoadState(std::span<const int>());
  EXPECT_EQ(list.SaveStateInts(), before);
}

TEST_F(RandomListTest, SeedingDrivesTheHostGenerator) {
  RandomList& list = SeededList(77);
  const float afterList = host::Random::Value();
  host::Random::InitState(77);
  for (int i = 0; i < 10000 + 3; ++i) host::Random::NextUInt();
  EXPECT_EQ(afterList, host::Random::Value());
  EXPECT_EQ(list.seed, 77);  // the awake step seeded it
}

TEST_F(RandomListTest, IntegerRanges) {
  RandomList& list = SeededList(3);
  const std::vector<int> before = list.SaveStateInts();
  EXPECT_EQ(list.Range(5, 5), 5);
  EXPECT_EQ(list.Range(7, 3), 7);
  EXPECT_EQ(list.SaveStateInts(), before);  // nothing drawn
  std::vector<int> seen(4, 0);
  for (int i = 0; i < 2000; ++i) {
    const int v = list.Range(2, 6);
    ASSERT_GE(v, 2);
    ASSERT_LE(v, 5);
    ++seen[static_cast<size_t>(v - 2)];
  }
  for (int count : seen) EXPECT_GT(count, 0);

  for (int i = 0; i < 500; ++i) {
    const int v = list.RangeDifferent(0, 5, 1, 3);
    ASSERT_TRUE(v == 0 || v == 2 || v == 4) << v;
  }
  EXPECT_EQ(list.RangeDifferent(0, 2, 0, 1), 0);
  for (int i = 0; i < 200; ++i) {
    const float v = list.RangeAround(10, 2, 9, 100);
    ASSERT_GE(v, 9.0f);
    ASSERT_LE(v, 12.0f);
  }
  const std::vector<int> none;
  EXPECT_EQ(list.RangeIndex(none), -1);
  EXPECT_EQ(list.Range(none, -7), -7);
  const std::vector<int> one{42};
  EXPECT_EQ(list.Range(one, -7), 42);
}

TEST_F(RandomListTest, ScrambleIsTheArrayShuffleOfTheWholeRangeWithTheListsDraws) {
  RandomList& list = SeededList(11);
  RandomList& twin = SeededList(11);
  for (int range : {1, 2, 7, 40}) {
    for (int deep : {0, 1, 3}) {
      const std::vector<int> scrambled = list.RangeScramble(range, deep);
      std::vector<int> expected(static_cast<size_t>(range));
      std::iota(expected.begin(), expected.end(), 0);
      Toolkit::ShuffleArray(std::span<int>(expected), deep, &twin);
      EXPECT_EQ(scrambled, expected) << range << " in " << deep << " passes";
      std::vector<int> sorted = scrambled;
      std::sort(sorted.begin(), sorted.end());
      for (int i = 0; i < range; ++i) ASSERT_EQ(sorted[static_cast<size_t>(i)], i);
    }
  }
  EXPECT_EQ(list.SaveStateInts(), twin.SaveStateInts());
  const std::vector<int> before = list.SaveStateInts();
  EXPECT_TRUE(list.RangeScramble(0, 3).empty());
  EXPECT_TRUE(list.RangeScramble(-4, 3).empty());
  EXPECT_EQ(list.SaveStateInts(), before);  // nothing drawn
}

// Declared and registered out of the order of its values.
enum class Tint { Warm = 5, Cold = -2, Plain = 1 };

TEST_F(RandomListTest, EnumDrawsTakeTheMembersInTheOrderOfTheirValues) {
  host::RegisterEnum<Tint>(host::TypeRegistry::Main(), "RandomListTest.Tint",
                           {{"Warm", Tint::Warm}, {"Cold", Tint::Cold}, {"Plain", Tint::Plain}});
  RandomList& list = SeededList(5);
  RandomList& twin = SeededList(5);
  const Tint byValue[] = {Tint::Cold, Tint::Plain, Tint::Warm};
  int seen[3] = {};
  for (int i = 0; i < 300; ++i) {
    const int index = twin.Range(0, 3);
    ASSERT_EQ(list.RangeEnum<Tint>(), byValue[index]) << i;
    ++seen[index];
  }
  for (int count : seen) EXPECT_GT(count, 0);

  // An enumeration nobody registered: logged, its zero value, no draw.
  enum class Unlisted { Zero, One };
  host::testing::LogCapture log;
  const std::vector<int> before = list.SaveStateInts();
  EXPECT_EQ(list.RangeEnum<Unlisted>(), Unlisted::Zero);
  EXPECT_EQ(list.SaveStateInts(), before);
  EXPECT_TRUE(log.Contains("RandomList: RangeEnum: the enumeration is not registered"));
}

TEST_F(RandomListTest, DeviceSeed) {
  // s = 1, then s = s + ch + (17 s mod 999999) per unit, then the offset, mod the limit.
  int s = 1;
  for (char16_t ch : std::u16string(u"ab")) s = s + ch + (s * 17) % 999999;
  EXPECT_EQ(RandomList::GetSeedByDeviceID(0, 1000, u"ab", 5), (s + 5) % 1000);
  EXPECT_EQ(RandomList::GetSeedByDeviceID(3, 7, u"", 0), 3);
  // Long identifiers wrap instead of overflowing.
  const std::u16string longId(5000, u'\xffff');
  EXPECT_EQ(RandomList::GetSeedByDeviceID(1, 100000, longId, 0),
            RandomList::GetSeedByDeviceID(1, 100000, longId, 0));

  RandomList& list = NewList();
  list.SeedLimitByDeviceID = 1000;
  list.BuildTable(u"ab", 5);
  EXPECT_EQ(list.seed, (s + 5) % 1000);
}

TEST_F(MinMaxRangeTest, Values) {
  const MinMaxRange range(2, 6);
  EXPECT_EQ(range.Center(), 4.0f);
  EXPECT_EQ(range.Size(), 4.0f);
  EXPECT_EQ(range.GetValue(nullptr), 4.0f);
  EXPECT_EQ(range.GetValue(2.0f, true), 6.0f);
  EXPECT_EQ(range.GetValue(2.0f, false), 10.0f);
  EXPECT_EQ(range.GetValue(-1.0f, true), 2.0f);
  EXPECT_EQ(MinMaxRange(6, 2).GetValue(2.0f, true), 2.0f);
  for (int i = 0; i < 200; ++i) {
    const float v = range.Value();
    ASSERT_GE(v, 2.0f);
    ASSERT_LE(v, 6.0f);
  }
  RandomList& list = SeededList(11);
  RandomList& copy = SeededList(11);
  EXPECT_FLOAT_EQ(range.GetValue(&list), 2.0f + 4.0f * copy.Range());
  EXPECT_EQ(MinMaxRange(3).Size(), 0.0f);
}

TEST_F(MinMaxRangeTest, AttributePowerRoundTrips) {
  const MinMaxRangeAttribute linear(0, 10);
  EXPECT_EQ(linear.GetPower(3), 3.0f);
  EXPECT_EQ(linear.GetSource(3), 3.0f);
  const MinMaxRangeAttribute powered(0, 10, 2);
  for (float v : {0.0f, 0.5f, 3.0f, 10.0f}) {
    EXPECT_NEAR(powered.GetSource(powered.GetPower(v)), v, 1e-4f) << v;
  }
  // Outside the limits the other root is taken.
  const MinMaxRangeAttribute negative(-10, -1, 1);
  EXPECT_NEAR(negative.GetSource(negative.GetPower(-3)), -3.0f, 1e-4f);
}

}  // namespace
}  // namespace Zelvo::Common

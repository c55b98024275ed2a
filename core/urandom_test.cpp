/*
 * Checks the generator against fixed numbers, then the ranges, picks and child generators built on
 * it, and last the text forms and arithmetic of the range types and Pair. Keyless draws move the
 * generator's state, so in those tests the order and number of calls are part of the expected
 * result. Keyed draws can be repeated at will.
 */
#include "core/urandom.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/float_range.h"
#include "core/int_range.h"
#include "core/pair.h"

namespace Kestav::GameCore {
namespace {

// Expected values below were worked out by hand from the generator's
// constants (a = 1664525, c = 1013904223, m = 2^32, signed 64-bit wrap,
// remainder truncated toward zero).

TEST(URandomTest, KeylessSequenceFromSeedZero) {
  // The state starts equal to the seed, so from 0 the product vanishes and the first step is c
  // alone.
  URandom r(0);
  EXPECT_EQ(r.Seed(), 1013904223);  // c
  EXPECT_EQ(r.last(), 1013904223);
  EXPECT_EQ(r.Seed(), 1196435762);  // (c * a + c) rem m
  EXPECT_EQ(r.Seed(), 3519870697LL);
}

TEST(URandomTest, SeedTwelveStartsTheStaticSequence) {
  URandom r(12);
  // 12 * 1664525 + 1013904223 = 1033878523, which is below m, so the remainder changes nothing.
  EXPECT_EQ(r.Seed(), 1033878523);
  EXPECT_FLOAT_EQ(r.Value(), 0.367012083530426f);  // from 1576304926
  // Only the seed is checked: the generator is shared, and its state depends on who drew before.
  EXPECT_EQ(URandom::staticMain().seed(), 12);
}

TEST(URandomTest, KeyCodesOverUtf16Units) {
  EXPECT_EQ(URandom::GetCode(""), URandom::c);
  EXPECT_EQ(URandom::GetCode("a"), 1539594322);
  // The code grows by one step per unit, so "ab" continues from the code of "a".
  EXPECT_EQ(URandom::GetCode("ab"), 3572781939LL);
  // A zero unit counts as -1, and the sign of the remainder follows the dividend.
  EXPECT_EQ(URandom::GetCode(std::string_view("\0", 1)), -3463594612LL);
  // é is one UTF-16 unit, the emoji two (a surrogate pair).
  EXPECT_EQ(URandom::GetCode("\xC3\xA9\xF0\x9F\x98\x80"), -1122858657LL);
  // Both overloads must agree: the UTF-8 one splits U+1F600 into D83D and DE00 and steps through
  // the same three units.
  EXPECT_EQ(URandom::GetCode(u"\u00e9\U0001F600"), -1122858657LL);
}

TEST(URandomTest, KeyedDrawsDependOnlyOnSeedAndKey) {
  URandom r(7);
  EXPECT_EQ(r.Seed("level"), 719076140);
  EXPECT_FLOAT_EQ(r.Value("level"), 0.16742296516895294f);
  // 1 + 6 * 0.1674 is about 2.005, which truncates to 2.
  EXPECT_EQ(r.Range(1, 6, "level"), 2);
  EXPECT_EQ(r.last(), 7);  // keyed draws leave the state alone
  // These draws move the state, but a keyed draw starts from the seed, so the answers below
  // repeat.
  for (int i = 0; i < 5; ++i) r.Value();
  EXPECT_EQ(r.Seed("level"), 719076140);
  // The key is only a view; the temporary string lives until the end of the statement, which
  // covers the call.
  EXPECT_EQ(r.Range(1, 6, std::string("level")), 2);
}

TEST(URandomTest, NegativeSeedKeepsNegativeStateAndUnitDrawsStayInRange) {
  URandom r(-1000000000);
  // The remainder keeps the sign of the dividend, so a negative state stays as it is; Value takes
  // the absolute value, and 820596385 / 2^32 gives the 0.19106 below.
  EXPECT_EQ(r.Seed(), -820596385);
  EXPECT_EQ(r.Seed(), -3799462094LL);
  // Starts over so that Value passes through the same states as the two Seed calls.
  r = URandom(-1000000000);
  float expected[] = {0.19105999171733856f, 0.8846312165260315f, 0.5202423930168152f};
  for (float e : expected) {
    float u = r.Value();
    EXPECT_FLOAT_EQ(u, e);
    EXPECT_GE(u, 0.0f);
    EXPECT_LE(u, 1.0f);
  }
}

TEST(URandomTest, IntegerRangeIncludesBothEndsInEitherOrder) {
  URandom r(99);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    // The bounds are sorted first and the span is 4, so the result is 2 + 4u truncated; u = 0.3
    // gives 3.
    int v = r.Range(5, 2);
    ASSERT_GE(v, 2);
    ASSERT_LE(v, 5);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5}));
  for (int i = 0; i < 2000; ++i) {
    float f = r.Range(3.0f, -1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 3.0f);
  }
}

TEST(URandomTest, UnitDrawOfOneStaysWithinIntegerBounds) {
  // From this state the next keyless step is 2^32 - 1, whose single-precision
  // unit draw rounds to exactly 1.
  URandom r(0);
  // Set again before each check, since every keyless draw moves the state on.
  r.SetLast(653637408);
  EXPECT_EQ(r.Value(), 1.0f);
  r.SetLast(653637408);
  // 0 + 10 * 1 would be 10; the clamp brings it back to 9.
  EXPECT_EQ(r.Range(0, 9), 9);
  r.SetLast(653637408);
  EXPECT_EQ(r.Range(IntRange(-3, 3)), 3);
  r.SetLast(653637408);
  // The index comes from Range(0, 2), where the clamp turns 3 into 2; without it the read would go
  // past the last element.
  EXPECT_EQ(r.ValueRange(std::nullopt, std::vector<int>{10, 20, 30}), 30);
}

TEST(URandomTest, RangeAcrossZeroTruncatesTowardZero) {
  // -3 + 7u truncated toward zero: u = 0 gives -3; every u in (2/7, 4/7) gives 0.
  URandom r(5);
  int zeros = 0;
  const int draws = 7000;
  for (int i = 0; i < draws; ++i) zeros += r.Range(-3, 3) == 0;
  // Values between -1 and 1 all truncate to 0, so it gets two sevenths of the draws instead of
  // one. The tolerance is over five standard deviations at 7000 draws.
  EXPECT_NEAR(zeros / static_cast<double>(draws), 2.0 / 7.0, 0.03);
}

TEST(URandomTest, WeightedPickFollowsWeights) {
  // Counts for 10000 keyless draws from seed 1234, computed by hand.
  URandom r(1234);
  std::vector<int> items = {0, 1, 2};
  const float weights[] = {1.0f, 3.0f, 6.0f};
  // Declared as std::function because T is deduced from this argument as well, which a bare lambda
  // would not allow.
  std::function<float(const int&)> weight = [&](const int& i) { return weights[i]; };
  int counts[3] = {0, 0, 0};
  // The draw is scaled to the total of 10 and the weights are subtracted in turn: 3.5 becomes 2.5,
  // then -0.5, which picks item 1.
  for (int i = 0; i < 10000; ++i) counts[*r.ValueByWeight(items, weight)]++;
  EXPECT_EQ(counts[0], 999);
  EXPECT_EQ(counts[1], 3055);
  EXPECT_EQ(counts[2], 5946);
}

TEST(URandomTest, WeightedPickErrorsAndEdges) {
  URandom r(1);
  std::function<float(const int&)> weight = [](const int&) { return 1.0f; };
  try {
    // T is spelled out because nullptr gives nothing to deduce it from.
    r.ValueByWeight<int>(nullptr, weight);
    ADD_FAILURE();
  } catch (const ArgumentNullError& e) {
    EXPECT_NE(std::string(e.what()).find("collection"), std::string::npos);
  }
  std::vector<int> one = {4};
  try {
    r.ValueByWeight<int>(one, nullptr);
    ADD_FAILURE();
  } catch (const ArgumentNullError& e) {
    EXPECT_NE(std::string(e.what()).find("getWeight"), std::string::npos);
  }
  // The empty check comes before the getter check, so a null getter does not throw here.
  EXPECT_FALSE(r.ValueByWeight<int>(std::vector<int>{}, nullptr).has_value());
  int64_t before = r.last();
  EXPECT_EQ(r.ValueByWeight(one, weight), 4);
  EXPECT_NE(r.last(), before);  // a single element still draws
}

TEST(URandomTest, ProbabilityPick) {
  URandom r(3);
  using E = URandom::Event<char>;
  EXPECT_FALSE(r.ValueByProbability(std::vector<E>{}).has_value());
  int64_t before = r.last();
  // A lone event wins even with probability 0.
  EXPECT_EQ(r.ValueByProbability(std::vector<E>{E('x', 0.0f)}), 'x');
  EXPECT_EQ(r.last(), before);  // one event: no draw
  std::vector<E> zeroFirst = {E('A', 0.0f), E('B', 1.0f)};
  // 'A' could win only on a draw of exactly 0; with a larger one the remainder stays positive
  // until 'B' is subtracted.
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(r.ValueByProbability(zeroFirst), 'B');

  int hits = 0;
  // Adding 100 makes a wrong pick stand out from a wrong number of runs.
  URandom::Case outcome({{[&] { ++hits; }, 1.0f}, {[&] { hits += 100; }, 0.0f}});
  for (int i = 0; i < 10; ++i) r.InvokeCase(outcome);
  EXPECT_EQ(hits, 10);
  r.InvokeCase(URandom::Case());  // nothing to run
}

TEST(URandomTest, NewRandomStartsFromOneStep) {
  URandom r(0);
  // This step also moves the parent's state from 0 to c.
  URandom child = r.NewRandom();
  EXPECT_EQ(child.seed(), 1013904223);
  EXPECT_EQ(child.last(), 1013904223);
  URandom keyed = r.NewRandom("a");
  EXPECT_EQ(keyed.seed(), URandom::c);  // seed 0: (0 * a * code + c) rem m
}

TEST(IntRangeTest, TextFormAndParse) {
  EXPECT_EQ(IntRange(2, 5).ToString(), "(2,5)");
  IntRange reversed = IntRange::Parse("(5,2)");
  // The bounds are kept in the order written; Min() gives the smaller.
  EXPECT_EQ(reversed.min, 5);
  EXPECT_EQ(reversed.max, 2);
  EXPECT_EQ(reversed.Min(), 2);
  EXPECT_EQ(reversed.ToString(), "(5,2)");
  EXPECT_EQ(IntRange::Parse("count=(2,5)!"), IntRange(2, 5));
  // In turn: a minus sign, a blank after the comma, no closing bracket, no opening bracket.
  for (const char* raw : {"(-1,5)", "(2, 5)", "(2,5", "2,5"}) {
    try {
      IntRange::Parse(raw);
      ADD_FAILURE() << raw;
    } catch (const FormatError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Can't to parse \"") + raw +
                                           "\" to IntRange format. It must have next format: (int,int)");
    }
  }
  // The form is right, so the failure is one of size and has its own error type.
  EXPECT_THROW(IntRange::Parse("(1,99999999999)"), OverflowError);
}

TEST(IntRangeTest, EnumerationLerpAndCounts) {
  std::vector<int> values;
  for (int v : IntRange(5, 2)) values.push_back(v);
  EXPECT_EQ(values, (std::vector<int>{2, 3, 4, 5}));
  // Lerp runs from the first bound to the second as stored, and a factor of 7 is held at 1.
  EXPECT_EQ(IntRange(5, 2).Lerp(0.0f), 5);
  EXPECT_EQ(IntRange(5, 2).Lerp(1.0f), 2);
  EXPECT_EQ(IntRange(5, 2).Lerp(7.0f), 2);
  EXPECT_EQ(IntRange(0, 3).Lerp(0.5f), 2);  // 1.5 to the even 2
  EXPECT_EQ(IntRange(0, 5).Lerp(0.5f), 2);  // 2.5 to the even 2
  EXPECT_EQ(IntRange(5, 2).interval(), 3);
  // Both ends count, so there is one more value than the interval.
  EXPECT_EQ(IntRange(5, 2).count(), 4);
  EXPECT_TRUE(IntRange(5, 2).IsInRange(2));
  EXPECT_FALSE(IntRange(5, 2).IsInRange(6));
  IntRange single = 4;
  EXPECT_EQ(single, IntRange(4, 4));
}

TEST(FloatRangeTest, TextFormAndParse) {
  EXPECT_EQ(FloatRange(0.5f, 2.0f).ToString(), "(0.5,2)");
  EXPECT_EQ(FloatRange(0.1f, 1234567.8f).ToString(), "(0.1,1234568)");
  struct Case { const char* raw; float min, max; };
  const Case good[] = {{"(0.5,2)", 0.5f, 2.0f}, {"(.5,12.25)", 0.5f, 12.25f}, {"x(3,4)y", 3.0f, 4.0f}};
  for (const auto& c : good) {
    FloatRange r = FloatRange::Parse(c.raw);
    EXPECT_EQ(r.min, c.min) << c.raw;
    EXPECT_EQ(r.max, c.max) << c.raw;
  }
  for (const char* raw : {"(5.,2)", "(-1,2)", "(1, 2)", "(1,2"}) {
    try {
      FloatRange::Parse(raw);
      ADD_FAILURE() << raw;
    } catch (const FormatError& e) {
      EXPECT_EQ(std::string(e.what()),
                std::string("Can't to parse \"") + raw +
                    "\" to FloatRange format. It must have next format: (float,float)");
    }
  }
  FloatRange r(2.0f, -2.0f);
  EXPECT_EQ(r.interval(), 4.0f);
  EXPECT_TRUE(r.IsInRange(-1.0f));
  // 2 + (-2 - 2) * 0.25 = 1; the factor below 0 in the next check is held at 0.
  EXPECT_EQ(r.Lerp(0.25f), 1.0f);
  EXPECT_EQ(r.Lerp(-1.0f), 2.0f);
}

TEST(PairTest, OrderDoesNotMatter) {
  Pair<int> p(1, 2);
  EXPECT_EQ(p, Pair<int>(2, 1));
  // Equal pairs must hash alike to work as keys; the hash is a sum, so order drops out.
  EXPECT_EQ(std::hash<Pair<int>>{}(p), std::hash<Pair<int>>{}(Pair<int>(2, 1)));
  EXPECT_FALSE(p == Pair<int>(1, 3));
  Pair<> texts("x", "y");
  EXPECT_EQ(texts, Pair<>("y", "x"));
}

}  // namespace
}  // namespace Kestav::GameCore

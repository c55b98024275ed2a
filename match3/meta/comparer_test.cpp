/*
 * Checks the named quantities, and the conditions built on them, against a profile, a clock and
 * ads that are switched on step by step. The first test goes from no profile to installed
 * profiles, then to a running clock and started ads, so its order matters. The second runs one
 * condition over changing coin counts and operators.
 */
#include "match3/meta/comparer.h"

#include <chrono>

#include <gtest/gtest.h>

#include "match3/meta/clock_test_fixture.h"

namespace {

using namespace std::chrono;
using Source = Comparer::Value::ComparisonSource;
using Op = Comparer::ComparisonOperator;

using ReferenceTest = ClockFixture;

TEST_F(ReferenceTest, NamedQuantitiesReadTheCurrentProfileEachTime) {
  EXPECT_EQ(Reference::Keys(),
            (std::vector<std::string>{"ExtraLifes", "HasLife", "Ready Rewarded Ad", "TimeIsKnown", "UnlimitedLifesSpan"}));
  // No profile: the profile quantities read 0.
  CurrentUser::SetMain(nullptr);
  EXPECT_EQ(Reference::Get("ExtraLifes"), 0);
  EXPECT_EQ(Reference::Get("HasLife"), 0);
  EXPECT_EQ(Reference::Get("TimeIsKnown"), 0);
  EXPECT_EQ(Reference::Get("Nothing"), 0);
  EXPECT_EQ(Reference::Keys().size(), 5u);

  struct Case {
    int lives;
    int extra;
  };
  for (const Case& c : {Case{7, 2}, Case{3, 0}}) {
    // 7 - 5 leaves 2 extra lives, while 3 - 5 is held at 0.
    Install(c.lives, 5);  // a new profile each time: the table sees it
    EXPECT_EQ(Reference::Get("ExtraLifes"), c.extra) << c.lives;
  }
  StartClock();
  EXPECT_EQ(Reference::Get("TimeIsKnown"), 1);
  EXPECT_EQ(Reference::Get("HasLife"), 1);
  // Refers to the profile of the last Install, which stays current to the end of the test.
  CurrentUser& user = *CurrentUser::main();
  EXPECT_EQ(Reference::Get("UnlimitedLifesSpan"), 0);
  user.lifeSystem->unlimitedLivesEnd = Now() + minutes(72);
  // 72 minutes are 1.2 hours, rounded up.
  EXPECT_EQ(Reference::Get("UnlimitedLifesSpan"), 2);
  user.lifeSystem->unlimitedLivesEnd = Now() - minutes(90);
  // -1.5 hours, rounded up toward zero.
  EXPECT_EQ(Reference::Get("UnlimitedLifesSpan"), -1);
  EXPECT_EQ(Reference::Get("Ready Rewarded Ad"), 0);
  StartAds();
  EXPECT_EQ(Reference::Get("Ready Rewarded Ad"), 1);
}

TEST_F(ReferenceTest, ConditionsCompareConstantsCountsAndReferences) {
  Comparer byDefault;
  EXPECT_FALSE(byDefault.GetResult());  // 1 < 1
  CurrentUser& user = Install(5, 5);
  Comparer coins;
  coins.valueA.source = Source::Item;
  coins.valueA.compareItemID = ItemID::coin;
  coins.comparionOperator = Op::EqualGreater;
  coins.valueB.value = 100;
  struct Case {
    int coins;
    Op op;
    bool result;
  };
  // The counts lie on and around the limit of 100. The last case casts 9, which is no operator,
  // and so must give false.
  const Case cases[] = {{100, Op::EqualGreater, true}, {99, Op::EqualGreater, false}, {100, Op::Equal, true},
                        {99, Op::Less, true},          {100, Op::EqualLess, true},   {101, Op::Greater, true},
                        {100, static_cast<Op>(9), false}};
  for (const Case& c : cases) {
    user[ItemID::coin] = c.coins;
    coins.comparionOperator = c.op;
    EXPECT_EQ(coins.GetResult(), c.result) << c.coins << " " << static_cast<int>(c.op);
  }
  Comparer ready;
  ready.valueA.source = Source::Reference;
  ready.valueA.reference = "Ready Rewarded Ad";
  ready.comparionOperator = Op::Greater;
  ready.valueB.value = 0;
  // No ads were started in this test, so this is 0 > 0.
  EXPECT_FALSE(ready.GetResult());
}

}  // namespace

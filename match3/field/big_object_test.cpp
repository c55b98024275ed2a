/*
 * Tests how a big object is laid out on a 5 by 5 board: the slots it covers, their order, the
 * errors for a bad shape or place, and repeated offsets. Positions turns the slot references into
 * coordinates so that order can be compared too.
 */
#include "match3/field/big_object.h"

#include <gtest/gtest.h>

#include "match3/field/field_test_kinds.h"

using namespace field_test;
using Kestav::GameCore::int2;

class BigObjectTest : public FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    MakeBoard(5, 5);
  }
  static std::vector<int2> Positions(const std::vector<host::Ref<Slot>>& slots) {
    std::vector<int2> result;
    for (const auto& s : slots) result.push_back(s->position);
    return result;
  }
};

TEST_F(BigObjectTest, DefaultShapeCoversTwoByTwoAndAnyCoveredSlotHitsIt) {
  TestBigBlock& big = Make<TestBigBlock>("Shell");
  big.BigSetup(At(3, 3));
  EXPECT_EQ(Positions(big.GetSlots()), (std::vector<int2>{{3, 3}, {4, 3}, {3, 4}, {4, 4}}));
  for (const auto& s : big.GetSlots()) EXPECT_EQ(s->block(), &big);
  EXPECT_EQ(big.slot(), At(3, 3));
  EXPECT_EQ(big.transform().parent(), &At(3, 3)->transform());

  EXPECT_EQ(At(4, 4)->Hit(nullptr), 100);
  EXPECT_EQ(At(3, 3)->Hit(nullptr), 0);  // the same object, already destroying
  // Ten frames of 0.02 s give the destruction time to finish.
  for (int i = 0; i < 10; ++i) host::Host::Step(0.02f);
  // Destruction detaches the object from its home slot only.
  EXPECT_EQ(At(3, 3)->block(), nullptr);
}

// Checks the message and also what is left attached. In the first case (5, 3) is off the board, so
// only (4, 3) is held; in the second both slots exist, and the missing (0, 0) is reported after
// they are attached. The two cases touch different slots, so they can share a board.
TEST_F(BigObjectTest, LayoutErrors) {
  struct Case {
    int2 home;
    std::vector<int2> shape;
    const char* message;
    std::vector<int2> attached;
  };
  const Case cases[] = {
      {{4, 3}, BigObjectHelper::DefaultShape(), BigObjectHelper::kNoSlot, {{4, 3}}},
      {{1, 1}, {{1, 0}, {2, 0}}, BigObjectHelper::kNotCentered, {{2, 1}, {3, 1}}},
  };
  for (const Case& c : cases) {
    TestBigBlock& big = Make<TestBigBlock>("Shell");
    big.shape = c.shape;
    big.slot();
    try {
      BigObjectHelper::Setup(At(c.home.x, c.home.y), big.slots, &big);
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ(Positions(big.slots), c.attached);
    for (const int2& p : c.attached) EXPECT_EQ(At(p.x, p.y)->block(), &big);
  }
}

// The second (0, 0) finds its slot already listed and is skipped, leaving two entries for three
// offsets.
TEST_F(BigObjectTest, AnOffsetListedTwiceAttachesOnce) {
  TestBigBlock& big = Make<TestBigBlock>("Shell");
  big.shape = {{0, 0}, {1, 0}, {0, 0}};
  big.BigSetup(At(0, 0));
  EXPECT_EQ(Positions(big.slots), (std::vector<int2>{{0, 0}, {1, 0}}));
}

#include "match3/rules/move.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match3/rules/rules_test_board.h"

using Kestav::GameCore::int2;

namespace {

class MoveTest : public rules_test::BoardFixture<> {
 protected:
  const Move* Find(const std::vector<Move>& moves, int2 from, int2 to) {
    for (const Move& m : moves)
      if (m.from == from && m.to == to) return &m;
    return nullptr;
  }
};

TEST_F(MoveTest, SwapMakingALineAtEachSlot) {
  // Swapping (0,1) and (1,1) completes the blue column at A and the red
  // column at B: of four, or of three when the top is green.
  struct Case {
    char top;
    int potencial;
    int count;
  } cases[] = {{'R', 7, 4}, {'G', 6, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top);
    TearDown();
    SetUp();
    Board({std::string("G") + c.top, "BR", "RB", "BR"});
    const std::string before = Picture();
    std::vector<Move> moves = swap->FindMoves(false);
    EXPECT_EQ(Picture(), before);
    const Move* move = Find(moves, int2(0, 1), int2(1, 1));
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->potencial, c.potencial);
    // The better match, B's on a tie.
    EXPECT_EQ(move->solution.count, c.count);
    EXPECT_EQ(move->solution.x, 1);
    EXPECT_EQ(move->solution.y, 1);
    EXPECT_EQ(move->solution.color, ItemColor::Red);
  }
}

TEST_F(MoveTest, BoardWithoutMoves) {
  Board({"RGB", "YPO", "GBR"});
  EXPECT_TRUE(swap->FindMoves(false).empty());
  EXPECT_FALSE(swap->IsThereAnyMoves());
  // One chip changed: now the top row can be completed.
  TearDown();
  SetUp();
  Board({"RGR", "YRO", "GBY"});
  EXPECT_TRUE(swap->IsThereAnyMoves());
}

TEST_F(MoveTest, SameColourNeighboursNeverMove) {
  // Trading two reds of a standing line changes nothing, though the analysis
  // of the traded slots would find the line.
  Board({"RRR", "GBY"});
  const std::vector<Move> moves = swap->FindMoves(false);
  EXPECT_EQ(Find(moves, int2(0, 1), int2(1, 1)), nullptr);
  EXPECT_EQ(Find(moves, int2(1, 1), int2(2, 1)), nullptr);
  for (const Move& m : moves) EXPECT_NE(At(m.from.x, m.from.y)->color(), At(m.to.x, m.to.y)->color());
}

TEST_F(MoveTest, TapsFirstAndMixesAtAThousand) {
  Board({"GBG", "BGB"});
  rules_test::TestBomb& tap = Make<rules_test::TestBomb>("TapBomb", At(2, 0));
  tap.clickable = true;
  tap.potential = 9;
  host::GameObject& first = host::GameObject::Create("RocketChip");
  first.SetActive(false);
  host::GameObject& second = host::GameObject::Create("SimpleBomb");
  second.SetActive(false);
  BombMix mix;
  mix.firstBomb = host::Ref<IChip>(&first.AddComponent<rules_test::TestBomb>());
  mix.secondBomb = host::Ref<IChip>(&second.AddComponent<rules_test::TestBomb>());
  swap->bombMixes.push_back(mix);
  Make<rules_test::TestBomb>("SimpleBomb", At(0, 1)).colorValue = ItemColor::Green;
  Make<rules_test::TestBomb>("RocketChip", At(1, 1)).colorValue = ItemColor::Yellow;

  std::vector<Move> moves = swap->FindMoves(false);
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves[0].from, int2(2, 0));
  EXPECT_EQ(moves[0].to, int2(2, 0));
  EXPECT_EQ(moves[0].potencial, 9);
  EXPECT_EQ(moves[0].solution.bombSlot.get(), At(2, 0));
  EXPECT_EQ(moves[0].solution.color, ItemColor::Red);
  const Move* mixMove = Find(moves, int2(0, 1), int2(1, 1));
  ASSERT_NE(mixMove, nullptr);
  EXPECT_EQ(mixMove->potencial, 1000);
  EXPECT_EQ(mixMove->solution.contents.size(), 2u);

  // A tap the player cannot reach now is left out of the interactive search.
  Slot::interactive = std::vector<int2>{int2(0, 1), int2(1, 1)};
  moves = swap->FindMoves(true);
  EXPECT_EQ(Find(moves, int2(2, 0), int2(2, 0)), nullptr);
  EXPECT_NE(Find(moves, int2(0, 1), int2(1, 1)), nullptr);
}

TEST_F(MoveTest, FallingChipsAreLeftOutOfTheInteractiveSearch) {
  Board({"RGR", "YrO"});
  EXPECT_NE(Find(swap->FindMoves(false), int2(1, 0), int2(1, 1)), nullptr);
  EXPECT_EQ(Find(swap->FindMoves(true), int2(1, 0), int2(1, 1)), nullptr);
}

TEST_F(MoveTest, OneChipSwapsIntoAnEmptySlot) {
  Board({"RR.", "GBR"});
  EXPECT_EQ(Find(swap->FindMoves(false), int2(2, 0), int2(2, 1)), nullptr);
  swap->oneChipsSwaps = true;
  const std::string before = Picture();
  std::vector<Move> moves = swap->FindMoves(false);
  EXPECT_EQ(Picture(), before);
  const Move* move = Find(moves, int2(2, 0), int2(2, 1));
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(move->potencial, 3);
  // A block on either slot refuses the move.
  Make<field_test::TestBlock>("Block", At(2, 1));
  EXPECT_EQ(Find(swap->FindMoves(false), int2(2, 0), int2(2, 1)), nullptr);
}

}  // namespace

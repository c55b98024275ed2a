/*
 * Checks how a match-three rule chooses chip colours, first by direct calls with hand-written
 * neighbours, then by building whole sessions and reading back the finished board. The fixture
 * registers the rule as a template before each test, since the board test looks it up by name for
 * its level design. Both tests rest on one promise: a chosen colour completes no line or square
 * while another candidate can avoid it.
 */
#include <gtest/gtest.h>

#include <set>
#include <unordered_map>
#include <string>
#include <vector>

#include "core/content.h"
#include "host/core/random.h"
#include "host/data/type_registry.h"
#include "match3/rules/match_three_swap_rule.h"
#include "match3/rules/rules_types.h"
#include "match3/session/session_test_fixture.h"

using Kestav::GameCore::int2;
using Kestav::GameCore::Side;
using Type = LevelRule::GenerationType;

namespace {

const std::vector<ItemColor> kRedBlue = {ItemColor::Red, ItemColor::Blue};

class ColorGenerationTest : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    RegisterRulesTypes(host::TypeRegistry::Main());
    Kestav::GameCore::Content* registry = Kestav::GameCore::Content::main();
    registry->cItems.emplace_back(Template<MatchThreeSwapRule>("MatchThreeSwapRule"));
    registry->content = {};
    registry->Initialize();
    // Separate from the template registered above: the neighbour test calls this instance
    // directly, while the board test goes through the template.
    rule = &host::GameObject::Create("Rule").AddComponent<MatchThreeSwapRule>();
  }
  MatchThreeSwapRule* rule = nullptr;
};

TEST_F(ColorGenerationTest, NeighbourCases) {
  // Red on both sides: only blue avoids the middle of a line.
  const LevelRule::Nears both = {{Side::Left, ItemColor::Red}, {Side::Right, ItemColor::Red}};
  // Red on one side: either colour.
  const LevelRule::Nears one = {{Side::Left, ItemColor::Red}};
  std::set<ItemColor> seen;
  // The choice is random, so one call proves little. If both colours are equally likely, 64 draws
  // miss one of them about once in 2^63 runs.
  for (int i = 0; i < 64; ++i) {
    EXPECT_EQ(rule->ColorGeneration(kRedBlue, both, Type::EvenSlots), std::vector<ItemColor>{ItemColor::Blue});
    EXPECT_EQ(rule->ColorGeneration(kRedBlue, both, Type::OddSlots), std::vector<ItemColor>{ItemColor::Blue});
    auto chosen = rule->ColorGeneration(kRedBlue, one, Type::EvenSlots);
    // Stops the test before front() could read an empty optional or list.
    ASSERT_TRUE(chosen && chosen->size() == 1);
    seen.insert(chosen->front());
  }
  EXPECT_EQ(seen, (std::set<ItemColor>{ItemColor::Red, ItemColor::Blue}));

  // Every candidate in the middle: one of the candidates all the same.
  const LevelRule::Nears trapped = {{Side::Left, ItemColor::Red},   {Side::Right, ItemColor::Red},
                                    {Side::Top, ItemColor::Blue},   {Side::Bottom, ItemColor::Blue}};
  auto fallback = rule->ColorGeneration(kRedBlue, trapped, Type::OddSlots);
  ASSERT_TRUE(fallback && fallback->size() == 1);
  EXPECT_TRUE(fallback->front() == ItemColor::Red || fallback->front() == ItemColor::Blue);
  // No candidates gives an empty list, which is still a value; the unknown type at the end of this
  // test gives no value at all.
  EXPECT_EQ(rule->ColorGeneration({}, trapped, Type::OddSlots), std::vector<ItemColor>{});

  // A universal neighbour touches every colour; diagonals never count.
  EXPECT_EQ(rule->ColorGeneration(kRedBlue, {{Side::Top, ItemColor::Universal}}, Type::AllUnkonwn),
            std::vector<ItemColor>{});
  // Here one straight neighbour is enough to rule a colour out: Bottom removes blue. Were the
  // diagonal counted too, red would go as well and the list would be empty.
  EXPECT_EQ(rule->ColorGeneration(kRedBlue, {{Side::TopRight, ItemColor::Red}, {Side::Bottom, ItemColor::Blue}},
                                  Type::EvenFinal),
            std::vector<ItemColor>{ItemColor::Red});
  EXPECT_FALSE(rule->ColorGeneration(kRedBlue, {}, static_cast<Type>(7)).has_value());
}

// The colour of every cell of a baked square design, by position.
std::unordered_map<int2, ItemColor> Colors(const LevelDesign& design) {
  std::unordered_map<int2, ItemColor> out;
  // Needs a chip in each slot, with its colour as the first parameter.
  for (const SlotSettings& s : design.slots) out[s.position] = s.chip()->parameters[0].ItemColor;
  return out;
}

TEST_F(ColorGenerationTest, BakedBoardsHoldNoReadyLine) {
  for (int colors : {5, 6}) {
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
      // Seeding before each session is built lets a failing board be replayed from the seed and
      // colour count in the message.
      host::Random::InitState(seed);
      LevelDesign d;
      d.type = host::Ref<LevelRule>(Kestav::GameCore::Content::GetTemplate<LevelRule>("MatchThreeSwapRule"));
      d.number = static_cast<int>(seed);
      d.colorCount = colors;
      *d.fieldSize = int2(9, 9);
      for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
          SlotSettings s(x, y);
          SlotContent chip("SimpleChip", SlotContent::Type::Chip);
          // Starts without a real colour, so the physical colours asserted below must come from
          // building the session.
          chip["color"].ItemColor = ItemColor::Unknown;
          s.content.push_back(chip);
          d.slots.push_back(s);
        }
      SessionInfo session(d);
      const std::unordered_map<int2, ItemColor> board = Colors(*session.design());
      auto at = [&board](int x, int y) {
        auto it = board.find(int2(x, y));
        // Past the edge this gives Uncolored, which cannot equal a cell already asserted to be
        // physical, so runs end at the border.
        return it == board.end() ? ItemColor::Uncolored : it->second;
      };
      for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
          const ItemColor c = at(x, y);
          ASSERT_TRUE(ItemColorUtils::IsPhysicalColor(c));
          // Looking right and up is enough, as each shape is met at its lowest corner: a row over
          // x = 4 to 6 is caught at x = 4.
          const bool row = at(x + 1, y) == c && at(x + 2, y) == c;
          const bool column = at(x, y + 1) == c && at(x, y + 2) == c;
          const bool square = at(x + 1, y) == c && at(x, y + 1) == c && at(x + 1, y + 1) == c;
          ASSERT_FALSE(row || column || square)
              << "seed " << seed << ", " << colors << " colours, at " << int2(x, y).ToString();
        }
    }
  }
}

}  // namespace

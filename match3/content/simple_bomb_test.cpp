/*
 * Plays the area bombs on small boards drawn as rows of letters and checks which slots a blast
 * hits, in what order and when. A test builds a board, sets a bomb off with SetOff and reads the
 * recorded hits through Blast and Cells. The fixture's record of hits and its rule are shared
 * state, so a test that sets off several bombs clears the record between them when it wants to
 * count them apart. Further tests cover reported cells, rule compatibility, chain reactions and
 * colours.
 */
#include "match3/content/simple_bomb.h"
#include "match3/content/cross_bomb.h"
#include "match3/rules/match_click_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "match3/content/bomb_test_board.h"
#include "match3/field/slot_settings.h"
#include "match3/session/session_info.h"

namespace {

using Kestav::GameCore::int2;

class SimpleBombTest : public bomb_test::BombBoard {
 protected:
  // 'S' a red simple bomb, 'G' a gray bomb, 'C' a clickable grey bomb.
  void Board(const std::vector<std::string>& rows) {
    // The callback handles bomb letters only; '.' and ' ' must be dealt with by the base, or they
    // would end in the failing default.
    BombBoard::Board(rows, [this](char letter, Slot* slot) {
      switch (letter) {
        case 'S': Make<SimpleBomb>("SimpleBomb", slot).SetColor(ItemColor::Red); break;
        case 'G': Make<GrayBomb>("GrayBomb", slot); break;
        case 'C': Make<ClickableGreySimpleBomb>("ClickableBomb", slot); break;
        // FAIL returns from this lambda alone, though the test is marked as failed.
        default: FAIL() << letter;
      }
    });
  }
};

TEST_F(SimpleBombTest, EachAreaBombHitsItsSlotsInOrderAtItsTime) {
  struct Case {
    const char* name;
    std::vector<std::string> board;
    int2 bomb;
    int hitRange;  // for a clickable bomb
    std::vector<int2> hits;
    float after;  // seconds after the lead
  };
  // The last string of a board is row y = 0, so the hole in ". ." over two more rows is cell (1,
  // 2), missing from the expected hits. Neighbours are listed in a ring starting at x + 1 and
  // turning towards higher y; the clickable bomb's square runs row by row from the lowest y.
  const std::vector<Case> cases = {
      {"simple bomb in a corner: its slot and 3 neighbours", {"..", "S."}, {0, 0}, 1,
       {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0.0f},
      {"simple bomb beside a hole", {". .", ".S.", "..."}, {1, 1}, 1,
       {{1, 1}, {2, 1}, {2, 2}, {0, 2}, {0, 1}, {0, 0}, {1, 0}, {2, 0}}, 0.0f},
      {"gray bomb: 8 neighbours 0.1 s later, never itself", {"...", ".G.", "..."}, {1, 1}, 1,
       {{2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}, {0, 0}, {1, 0}, {2, 0}}, 0.1f},
      {"clickable bomb of range 0: its own slot twice", {"...", ".C.", "..."}, {1, 1}, 0,
       {{1, 1}, {1, 1}}, 0.0f},
      {"clickable bomb of range 1: its slot, then the square row by row", {"...", ".C ", "..."}, {1, 1}, 1,
       {{1, 1}, {0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}, {2, 2}}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases run inside one test, so the fixture is rebuilt by hand and earlier hits are
    // dropped.
    Reset();
    SetUp();
    seen.clear();
    Board(c.board);
    // The cast is null for the other bombs, which have no range to set.
    if (auto* clickable = dynamic_cast<ClickableGreySimpleBomb*>(At(c.bomb.x, c.bomb.y)->chip()))
      clickable->HitRange = c.hitRange;
    SetOff(c.bomb.x, c.bomb.y);
    const std::vector<bomb_test::HitSeen> blast = Blast();
    for (const bomb_test::HitSeen& s : blast) {
      EXPECT_NEAR(s.time, kLead + c.after, kTimeTolerance);
      // Each hit carries the size of the whole group, repeats included: 2 for the clickable bomb
      // of range 0.
      EXPECT_EQ(s.groupSize, c.hits.size());
    }
    // This also catches a blast with no hits, which the loop above would let through.
    EXPECT_EQ(Cells(blast), c.hits);
    // The bomb has gone.
    EXPECT_EQ(At(c.bomb.x, c.bomb.y)->chip(), nullptr);
  }
}

TEST_F(SimpleBombTest, TheClickableBombReportsItsCellsAndItsPotential) {
  Board({"...", ".C ", "..."});
  auto* bomb = dynamic_cast<ClickableGreySimpleBomb*>(At(1, 1)->chip());
  ASSERT_NE(bomb, nullptr);
  EXPECT_TRUE(bomb->IsClickable());
  // The potential counts the whole square, hole included: 3 x 3 = 9. The list below also has 9
  // entries, but as the own cell plus the 8 active slots of the square.
  EXPECT_EQ(bomb->GetPotential(), 9);
  EXPECT_EQ(bomb->GetExplodingSlots(),
            (std::vector<int2>{{1, 1}, {0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}, {2, 2}}));
  bomb->HitRange = 0;
  // At range 0 the two differ: one cell of potential, yet two entries in the list.
  EXPECT_EQ(bomb->GetPotential(), 1);
  EXPECT_EQ(bomb->GetExplodingSlots(), (std::vector<int2>{{1, 1}, {1, 1}}));
  EXPECT_EQ(bomb->destroyReward(), 3);
  // Neither area bomb reports its pattern.
  EXPECT_TRUE(Make<SimpleBomb>("SimpleBomb").GetExplodingSlots().empty());
  GrayBomb& gray = Make<GrayBomb>("GrayBomb");
  EXPECT_TRUE(gray.GetExplodingSlots().empty());
  EXPECT_FALSE(gray.IsCompatibleWith(nullptr));
  // The fixture's own rule is not a tap rule.
  EXPECT_FALSE(gray.IsCompatibleWith(rule));
  // Grey bombs belong to the tap rule and its kinds.
  const LevelRule* tap = &host::GameObject::Create("Tap").AddComponent<ExtendedMatchClickRule>();
  EXPECT_TRUE(gray.IsCompatibleWith(tap));
  EXPECT_TRUE(Make<CrossGrayBomb>("CrossGrayBomb").IsCompatibleWith(tap));
  EXPECT_FALSE(Make<CrossGrayBomb>("CrossGrayBomb").IsCompatibleWith(rule));
}

// The first blast sets the second bomb off; neither goes off twice, and the
// first, destroying already, takes nothing from the second blast.
TEST_F(SimpleBombTest, NeighbouringBombsEachGoOffOnce) {
  Board({"SS.."});
  SetOff(0, 0);
  // The first blast, then the second's (the chip at x = 2 taken by it).
  EXPECT_EQ(Cells(Blast()), (std::vector<int2>{{0, 0}, {1, 0}, {1, 0}, {2, 0}, {0, 0}}));
  EXPECT_EQ(At(0, 0)->chip(), nullptr);
  EXPECT_EQ(At(1, 0)->chip(), nullptr);
  EXPECT_EQ(At(2, 0)->chip(), nullptr);
  // Out of reach of both blasts, so its chip stays.
  EXPECT_NE(At(3, 0)->chip(), nullptr);
  EXPECT_EQ(Kestav::GameCore::ILiveContent::Count<SimpleBomb>(), 0);
}

TEST_F(SimpleBombTest, ABombBornInTheCurrentMatchSurvivesItsBlasts) {
  Board({"SS."});
  // Equal match and birth dates mark the second bomb as born in the current match, which shields
  // it from the first blast.
  rule->matchDate = 5;
  At(1, 0)->chip()->birthDate = 5;
  SetOff(0, 0);
  ASSERT_NE(At(1, 0)->chip(), nullptr);
  EXPECT_EQ(dynamic_cast<SimpleBomb*>(At(1, 0)->chip())->destroying(), false);
  // It goes off in a later step.
  rule->matchDate = 6;
  seen.clear();
  SetOff(1, 0);
  // The slots at x = 1, 2 and 0; the record was cleared, so the first blast is not counted.
  EXPECT_EQ(Blast().size(), 3u);
}

TEST_F(SimpleBombTest, ASavedBombKeepsItsColourAndOneMadeInPlayAsUnknownTakesAMaskColour) {
  MakeBoard(2, 1);
  SimpleBomb& saved = Make<SimpleBomb>("SimpleBomb", At(0, 0));
  saved.SetColor(ItemColor::Blue);
  pugi::xml_document doc;
  pugi::xml_node element = doc.append_child("SimpleBomb");
  saved.Serialize(element);
  EXPECT_EQ(element.attribute("color").as_int(), static_cast<int>(ItemColor::Blue));

  // The record carries the colour from Deserialize to OnSetupByContentInfo, where it is applied.
  SlotContent info("SimpleBomb", SlotContent::Type::Chip);
  SimpleBomb& restored = Make<SimpleBomb>("SimpleBomb", At(1, 0));
  restored.Deserialize(element, info);
  EXPECT_EQ(restored.color(), ItemColor::Unknown);  // reading paints nothing
  restored.OnSetupByContentInfo(At(1, 0), info);
  EXPECT_EQ(restored.color(), ItemColor::Blue);

  // The mask maps Red to Yellow, and the colour drawn is the mapped value, not the key.
  SessionInfo::current()->colorMask.emplace(ItemColor::Red, ItemColor::Yellow);
  SimpleBomb& made = Make<SimpleBomb>("SimpleBomb");
  made.SetColor(ItemColor::Unknown);
  made.OnSetup(nullptr);
  EXPECT_EQ(made.color(), ItemColor::Yellow);
  // A real colour has to survive the same call that replaced Unknown.
  made.SetColor(ItemColor::Green);
  made.OnSetup(nullptr);
  EXPECT_EQ(made.color(), ItemColor::Green);
}

}  // namespace

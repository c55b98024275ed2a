/*
 * Checks which slots a colour bomb strikes, when the hits land and what the struck chips become,
 * then how the coloured kinds save and choose their colour. SetUp makes the templates and the
 * colour mask, and Board turns rows of letters into slots with content. The first test plays each
 * case on a fresh board and looks at it at set moments after the blast; the second takes each kind
 * through saving, restoring and setup without a board layout.
 */
#include "match3/content/node_bomb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "match3/content/bomb_test_board.h"
#include "match3/content/cross_bomb.h"
#include "match3/content/rocket_chip.h"
#include "match3/field/field_assistant.h"
#include "match3/field/slot_settings.h"

namespace {

using Kestav::GameCore::int2;

// Holds the two templates that the boards copy their bombs from; SetUp has to run before Board,
// which uses both.
class NodeBombTest : public bomb_test::BombBoard {
 protected:
  void SetUp() override {
    BombBoard::SetUp();
    NodeEffect& strike = Strike("Strike");
    colorBomb = &Template<NodeBomb>("ColorBomb");
    colorBomb->rocketEffect = host::Ref<StrikeEffect>(&strike);
    lineBomb = &Template<CrossBomb>("RowBomb");
    lineBomb->left = lineBomb->right = true;
    Registry({&strike.gameObject(), &colorBomb->gameObject(), &lineBomb->gameObject()});
    // Red and blue are the whole mask here, so a colour drawn at random must be one of these two,
    // as the second test expects.
    SessionInfo::current()->colorMask.emplace(ItemColor::Red, ItemColor::Red);
    SessionInfo::current()->colorMask.emplace(ItemColor::Blue, ItemColor::Blue);
  }
  // 'R' 'B' plain chips of that colour, 'X' a red block over a blue chip,
  // 'N' a colour bomb, 'C' a red colour bomb, 'L' a red row bomb (both
  // bombs copies of their templates).
  void Board(const std::vector<std::string>& rows) {
    BombBoard::Board(rows, [this](char letter, Slot* slot) {
      switch (letter) {
        case 'R': Plain(slot, ItemColor::Red); break;
        case 'B': Plain(slot, ItemColor::Blue); break;
        // Block and chip differ in colour on purpose: a red blast must reach this slot through its
        // block, and a blue one must pass it by.
        case 'X':
          Plain(slot, ItemColor::Blue);
          Make<field_test::TestBlock>("Block", slot).colorValue = ItemColor::Red;
          break;
        case 'N': FieldAssistant::CreateNewContent(colorBomb, slot, host::Vector3::Zero(), ItemColor::Unknown); break;
        case 'C': {
          // This bomb is made directly and not copied from the template, so it is given the
          // template's strike by hand.
          auto& bomb = Make<ColoredNodeBomb>("ColoredColorBomb", slot);
          bomb.SetColor(ItemColor::Red);
          bomb.rocketEffect = colorBomb->rocketEffect;
          break;
        }
        case 'L': FieldAssistant::CreateNewContent(lineBomb, slot, host::Vector3::Zero(), ItemColor::Red); break;
        default: FAIL() << letter;
      }
    });
  }
  // Orders cells by x and then y, so that comparisons do not depend on the order in which slots
  // are visited or hits arrive.
  static std::vector<int2> Sorted(std::vector<int2> cells) {
    std::sort(cells.begin(), cells.end(), [](const int2& a, const int2& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return cells;
  }
  // The cells whose chip is now of the kind.
  template <class T>
  static std::vector<int2> CellsOf() {
    std::vector<int2> cells;
    // The cast also accepts derived kinds, so asking for NodeBomb finds the coloured colour bombs
    // as well.
    for (const auto& [cell, slot] : Slot::all)
      if (dynamic_cast<T*>(slot->chip()) != nullptr) cells.push_back(cell);
    return Sorted(cells);
  }

  NodeBomb* colorBomb = nullptr;
  CrossBomb* lineBomb = nullptr;
};

// Per case, the slots the strikes reach (their Matching hits, and the red
// block they break) and the plain chips they turn into bombs.
TEST_F(NodeBombTest, StrikesReachTheirColourAndTurnPlainChipsIntoThePartner) {
  struct Case {
    const char* name;
    std::vector<std::string> board;
    int2 bomb;
    std::optional<int2> partner;  // none: the bomb goes off alone
    std::vector<int2> hit;        // Matching hits 0.1 s after the blast
    bool blockHit;
    std::vector<int2> madeLineBombs, madeColorBombs;  // 0.15 s after the blast
  };
  // Cells are (x, y) with y counted up from the bottom row. In the first board the C of the middle
  // row is (0, 1), the R at the top left is (0, 2) and the X is (0, 0); the X is checked through
  // blockHit and not listed among the hits.
  const std::vector<Case> cases = {
      {"a red colour bomb alone: every red slot but its own", {"RBR", "CRB", "XBR"}, {0, 1}, std::nullopt,
       {{0, 2}, {1, 1}, {2, 0}, {2, 2}}, true, {}, {}},
      {"no slot of its colour: no strike", {"BBB", "BCB"}, {1, 0}, std::nullopt, {}, false, {}, {}},
      {"with a blue chip: every blue slot but the pair", {"NBR", "BRB", "XBR"}, {0, 2}, int2(1, 2),
       {{0, 1}, {1, 0}, {2, 1}}, false, {}, {}},
      {"with a line bomb: its colour's plain chips become line bombs, the block is hit", {"NLR", "RBX", "RRB"},
       {0, 2}, int2(1, 2), {}, true, {{0, 0}, {0, 1}, {1, 0}, {2, 2}}, {}},
      {"two colour bombs: every destroyable slot, plain chips become colour bombs", {"NNR", "BXR"}, {0, 1},
       int2(1, 1), {}, true, {}, {{0, 0}, {0, 1}, {1, 1}, {2, 0}, {2, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one test, for which the framework calls SetUp just once, so the board and
    // the log of hits are renewed by hand for each case.
    Reset();
    SetUp();
    seen.clear();
    Board(c.board);
    auto* bomb = dynamic_cast<NodeBomb*>(At(c.bomb.x, c.bomb.y)->chip());
    ASSERT_NE(bomb, nullptr);
    field_test::TestBlock* block = nullptr;
    // No case has more than one X, so the block found is the only one; without an X it stays null
    // and counts as not hit.
    for (const auto& [cell, slot] : Slot::all)
      if (auto* b = dynamic_cast<field_test::TestBlock*>(slot->block())) block = b;
    const float start = host::Time::TimeSinceStart();
    // The logs measure from this moment, so the times compared below count from the start of the
    // blast.
    for (bomb_test::HitLog* log : Kestav::GameCore::ILiveContent::GetAll<bomb_test::HitLog>()) log->start = start;
    float strikeAt = 0.0f;
    if (c.partner) {
      // Mixing is run directly, so its strikes leave at once. A bomb that explodes alone sends
      // them kLead later, and strikeAt shifts the expected times by that much.
      bomb->StartRoutine(bomb->Mixing(At(c.partner->x, c.partner->y)->chip()));
    } else {
      static_cast<IBomb*>(bomb)->Explode();
      strikeAt = kLead;
    }
    // Strikes land 0.1 s after they leave and the bombs they make go off 0.3 s later, at 0.4 s. A
    // look at 0.15 s therefore sees the hits done and the new bombs still waiting; the next run
    // ends at 0.45 s, just after they go off.
    Run(strikeAt + 0.15f);
    std::vector<int2> hit;
    for (const bomb_test::HitSeen& s : Hits(HitReason::Matching)) {
      EXPECT_NEAR(s.time, strikeAt + 0.1f, kTimeTolerance);
      hit.push_back(s.cell);
    }
    EXPECT_EQ(Sorted(hit), c.hit);
    EXPECT_EQ(block != nullptr && block->destroying(), c.blockHit);
    if (!c.madeLineBombs.empty()) {
      EXPECT_EQ(CellsOf<CrossBomb>(), Sorted([&] {
                  std::vector<int2> all = c.madeLineBombs;
                  // The partner is a line bomb itself and still on the board, as Mixing alone does
                  // not remove it, so its cell joins the expected ones.
                  all.push_back(*c.partner);
                  return all;
                }()));
      for (const auto& [cell, slot] : Slot::all) {
        if (auto* made = dynamic_cast<CrossBomb*>(slot->chip())) {
          // The template has no say in the colour: the bombs made take the red of the blast.
          EXPECT_EQ(made->color(), ItemColor::Red);
        }
      }
    }
    if (!c.madeColorBombs.empty()) {
      // Here the expected list already contains the cells of the pair, so nothing is added to it.
      EXPECT_EQ(CellsOf<NodeBomb>(), c.madeColorBombs);
    }
    // The bombs made go off 0.3 s after their strikes landed.
    Run(0.3f);
    if (!c.madeLineBombs.empty()) {
      for (const int2& cell : c.madeLineBombs) {
        // A chip already gone by now is passed over, so only those still in place must be
        // breaking.
        if (auto* made = dynamic_cast<CrossBomb*>(At(cell.x, cell.y)->chip())) {
          EXPECT_TRUE(made->destroying());
        }
      }
      // The extra time lets the hits of the new bombs arrive, which are logged as BombExplosion
      // and not as Matching.
      Run(0.2f);
      EXPECT_FALSE(Hits(HitReason::BombExplosion).empty());
    }
  }
}

// Saved, a coloured kind keeps its colour; made in play without one, it
// takes a colour of the level's mask.
TEST_F(NodeBombTest, SavedColouredBombsKeepTheirColourAndOnesMadeInPlayTakeAMaskColour) {
  struct Kind {
    const char* name;
    std::function<ISlotContent&()> make;
  };
  // Each kind comes as a factory, because the test needs three separate objects of it: one saved,
  // one restored and one made in play.
  const Kind kinds[] = {
      {"ColoredNodeBomb", [this]() -> ISlotContent& { return Make<ColoredNodeBomb>("ColoredNodeBomb"); }},
      {"ClickableColoredNodeBomb",
       [this]() -> ISlotContent& { return Make<ClickableColoredNodeBomb>("ClickableColoredNodeBomb"); }},
      {"NodeGrayBomb", [this]() -> ISlotContent& { return Make<NodeGrayBomb>("NodeGrayBomb"); }},
      {"RocketChip", [this]() -> ISlotContent& { return Make<RocketChip>("RocketChip"); }},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    ISlotContent& saved = kind.make();
    saved.colored()->SetColor(ItemColor::Blue);
    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child(kind.name);
    saved.Serialize(element);
    EXPECT_EQ(element.attribute("color").as_int(), static_cast<int>(ItemColor::Blue));

    SlotContent info(kind.name, SlotContent::Type::Chip);
    ISlotContent& restored = kind.make();
    restored.Deserialize(element, info);
    EXPECT_EQ(restored.colored()->color(), ItemColor::Unknown);  // reading paints nothing
    // The setups of the colour bombs do not use their slot, so null will do here.
    dynamic_cast<INeedToBeSetup&>(restored).OnSetupByContentInfo(nullptr, info);
    EXPECT_EQ(restored.colored()->color(), ItemColor::Blue);

    ISlotContent& made = kind.make();
    dynamic_cast<INeedToBeSetup&>(made).OnSetup(nullptr);
    EXPECT_TRUE(made.colored()->color() == ItemColor::Red || made.colored()->color() == ItemColor::Blue);
    // Green is outside the mask, so a colour drawn anew could not be green by chance; finding it
    // after the setup proves that the colour was kept.
    made.colored()->SetColor(ItemColor::Green);
    dynamic_cast<INeedToBeSetup&>(made).OnSetup(nullptr);
    EXPECT_EQ(made.colored()->color(), ItemColor::Green);
  }
  // The plain colour bomb saves nothing.
  pugi::xml_document doc;
  pugi::xml_node element = doc.append_child("NodeBomb");
  Make<NodeBomb>("NodeBomb").Serialize(element);
  EXPECT_FALSE(element.first_attribute());
}

}  // namespace

/*
 * Checks which slots rockets choose, how long they fly, what a combination sends and when
 * reservations end. The fixture extends the bomb board with templates of a rocket and a row bomb
 * and with a goal that rates chosen cells, so a test steers the choice by naming cells. Boards are
 * written as rows of letters; a test then sets off a rocket or starts Mixing, runs the clock and
 * reads the logged hits. Loops over cases or seeds reset the board and empty the log on each pass,
 * as hits would otherwise add up.
 */
#include "match3/content/rocket_chip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/core/random.h"
#include "match3/content/bomb_test_board.h"
#include "match3/content/content_types.h"
#include "match3/content/cross_bomb.h"
#include "match3/content/simple_bomb.h"
#include "match3/field/field_assistant.h"
#include "match3/session/level_goal.h"

namespace {

using Kestav::GameCore::int2;

// A goal that wants the contents of some cells.
class WantsCells : public ILevelGoal {
 public:
  std::vector<int2> cells;
  bool complete = false;
  bool IsComplete() override { return complete; }
  // Wanted cells are worth 5 and the others 0, so one wanted candidate is enough to beat the rest.
  int GetAssess(Slot* slot, Slot*) override {
    return std::find(cells.begin(), cells.end(), slot->position) != cells.end() ? 5 : 0;
  }
};

class RocketChipTest : public bomb_test::BombBoard {
 protected:
  void SetUp() override {
    BombBoard::SetUp();
    NodeEffect& strike = Strike("RocketStrike");
    rocket = &Template<RocketChip>("Rocket");
    rocket->mixingNodeEffect = host::Ref<NodeEffect>(&strike);
    lineBomb = &Template<CrossBomb>("RowBomb");
    lineBomb->left = lineBomb->right = true;
    Registry({&strike.gameObject(), &rocket->gameObject(), &lineBomb->gameObject()});
    host::GameObject& object = host::GameObject::Create("Goal");
    goal = &object.AddComponent<WantsCells>();
    SessionInfo::current()->goals.emplace_back(goal);
  }
  // 'Q' a red rocket, 'S' a red area bomb, 'L' a blue row bomb (copies of
  // their templates), 'R' a plain red chip, 'N' a chip born in the current
  // match.
  void Board(const std::vector<std::string>& rows) {
    BombBoard::Board(rows, [this](char letter, Slot* slot) {
      switch (letter) {
        case 'Q': FieldAssistant::CreateNewContent(rocket, slot, host::Vector3::Zero(), ItemColor::Red); break;
        // Made from the template rather than from scratch, because Mixing gets the bomb it carries
        // from its partner's template.
        case 'L': FieldAssistant::CreateNewContent(lineBomb, slot, host::Vector3::Zero(), ItemColor::Blue); break;
        case 'S': Make<SimpleBomb>("SimpleBomb", slot).SetColor(ItemColor::Red); break;
        case 'R': Plain(slot, ItemColor::Red); break;
        // Sharing the rule's current match date is what makes FindTargets pass this chip over.
        case 'N': Make<field_test::TestChip>("Chip", slot).birthDate = rule->matchDate; break;
        default: FAIL() << letter;
      }
    });
  }
  RocketChip* Rocket(int x, int y) { return dynamic_cast<RocketChip*>(At(x, y)->chip()); }
  void StartClock() {
    // All logs get the same start, so that times from different cells can be compared.
    const float start = host::Time::TimeSinceStart();
    for (bomb_test::HitLog* log : Kestav::GameCore::ILiveContent::GetAll<bomb_test::HitLog>()) log->start = start;
  }
  // The cells the rockets' own hits landed on (no group) and the times.
  std::vector<bomb_test::HitSeen> Landings() const {
    // A flight hits with a context that has no group, while a combination's strike names two
    // slots, so the group size tells them apart.
    std::vector<bomb_test::HitSeen> landings;
    for (const bomb_test::HitSeen& s : Hits(HitReason::Matching))
      if (s.groupSize == 0) landings.push_back(s);
    return landings;
  }

  RocketChip* rocket = nullptr;
  CrossBomb* lineBomb = nullptr;
  WantsCells* goal = nullptr;
};

TEST_F(RocketChipTest, ALoneRocketFliesToTheSlotTheOpenGoalsWantMost) {
  struct Case {
    const char* name;
    std::string board;
    std::vector<int2> wanted;
    bool complete;
    std::vector<int2> targets;  // where it may land
  };
  // In the second case all three wanted cells are worth the same, but x = 2 holds a rocket and x =
  // 3 a newborn chip, leaving x = 4. In the third the completed goal adds nothing, so x = 1 and x
  // = 2 tie at 0 and either may be hit.
  const std::vector<Case> cases = {
      {"the wanted slot", "Q....", {{3, 0}}, false, {{3, 0}}},
      {"never another rocket nor a chip born in this match", "Q.QN.", {{2, 0}, {3, 0}, {4, 0}}, false, {{4, 0}}},
      {"every goal complete: any candidate", "Q..QN", {{1, 0}}, true, {{1, 0}, {2, 0}}},
  };
  for (const Case& c : cases) {
    // The shuffle is random, so several seeds are tried to show that the result does not hang on
    // one order.
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
      SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
      Reset();
      SetUp();
      seen.clear();
      host::Random::InitState(seed);
      goal->cells = c.wanted;
      goal->complete = c.complete;
      Board({c.board});
      StartClock();
      static_cast<IBomb*>(Rocket(0, 0))->Explode();
      // Long enough for the slowest flight, 2 s, and the lead before it.
      Run(2.5f);
      const auto landings = Landings();
      ASSERT_EQ(landings.size(), 1u);
      EXPECT_NE(std::find(c.targets.begin(), c.targets.end(), landings[0].cell), c.targets.end());
      EXPECT_EQ(At(0, 0)->chip(), nullptr);
      EXPECT_TRUE(RocketChip::stack.empty());
      EXPECT_TRUE(ISlotContent::gravityLockers.empty());
    }
  }
}

// The flight covers a share of 5 to 8 units per second of its length, held
// between a half and two flights a second.
TEST_F(RocketChipTest, AFlightLastsHalfASecondToTwo) {
  struct Case {
    int2 target;
    float seconds;
  };
  // Both targets lie outside the range in which the drawn speed counts: the near one is held at
  // the shortest flight and the far one at the longest, so the times are exact although the speed
  // is random.
  const Case cases[] = {{{1, 0}, 0.5f}, {{24, 0}, 2.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target.x);
    Reset();
    SetUp();
    seen.clear();
    goal->cells = {c.target};
    Board({"Q" + std::string(24, '.')});
    StartClock();
    static_cast<IBomb*>(Rocket(0, 0))->Explode();
    Run(2.5f);
    const auto landings = Landings();
    ASSERT_EQ(landings.size(), 1u);
    EXPECT_EQ(landings[0].cell, c.target);
    // Times count from StartClock, so the lead before the flight is part of them.
    EXPECT_NEAR(landings[0].time, kLead + c.seconds, kTimeTolerance);
  }
}

TEST_F(RocketChipTest, TwoRocketsOfOneBlastPickDifferentSlots) {
  for (std::uint32_t seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(seed);
    Reset();
    SetUp();
    seen.clear();
    host::Random::InitState(seed);
    goal->cells = {{4, 0}};
    // The first row is the upper one: the area bomb stands at (0, 1), with the rockets at (0, 0)
    // and (1, 0) inside its blast.
    Board({"S....", "QQ..."});
    StartClock();
    dynamic_cast<IBomb*>(At(0, 1)->chip())->Explode();
    Run(2.5f);
    const auto landings = Landings();
    ASSERT_EQ(landings.size(), 2u);
    EXPECT_NE(landings[0].cell, landings[1].cell);
    // One rocket takes the wanted cell and its reservation sends the other elsewhere. Which of the
    // two lands first is left open.
    EXPECT_TRUE(landings[0].cell == int2(4, 0) || landings[1].cell == int2(4, 0));
  }
}

// A rocket with nothing to fly to goes off where it stands instead of
// flying nowhere.
TEST_F(RocketChipTest, ALoneRocketWithoutATargetGoesOffInPlace) {
  // The only slot is the rocket's own, which is never a candidate.
  Board({"Q"});
  StartClock();
  static_cast<IBomb*>(Rocket(0, 0))->Explode();
  // Shorter than the shortest flight of 0.5 s, so the rocket can only have gone off in place.
  Run(0.2f);
  EXPECT_EQ(At(0, 0)->chip(), nullptr);
  EXPECT_TRUE(Landings().empty());
  EXPECT_TRUE(ISlotContent::gravityLockers.empty());
}

TEST_F(RocketChipTest, CombinedStrikesLandOnTheBestPlainChips) {
  struct Case {
    const char* name;
    std::string board;  // the rocket at x = 0, its partner at x = 1
    size_t strikes;
    bool lineBombs;  // the strikes make line bombs of the rocket's colour
  };
  // Bombs are not plain chips, so 'S' is never struck. The first board has five plain chips for
  // four strikes, the second only two, and the third just the one at x = 3, where the line bomb
  // must appear.
  const std::vector<Case> cases = {
      {"two rockets: four strikes", "QQRRRRRS", 4, false},
      {"two rockets, two plain chips: two strikes", "QQRSR", 2, false},
      {"with a line bomb: one strike makes a line bomb", "QLSRS", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    SetUp();
    seen.clear();
    Board({c.board});
    StartClock();
    RocketChip* driver = Rocket(0, 0);
    driver->StartRoutine(driver->Mixing(At(1, 0)->chip()));
    // Mixing does its work in its first step, so the reservations are there before any frame has
    // run.
    EXPECT_EQ(RocketChip::stack.size(), c.strikes);
    if (c.lineBombs) {
      // Landed, the strike has made a red line bomb; it goes off a frame later.
      CrossBomb* made = nullptr;
      // Stops at the very frame in which the bomb appears, because it goes off in the next one.
      for (int frame = 0; frame < 20 && made == nullptr; ++frame) {
        host::Host::Step(kFrame);
        made = dynamic_cast<CrossBomb*>(At(3, 0)->chip());
      }
      ASSERT_NE(made, nullptr);
      // The partner was blue: the strike takes the bomb's kind from it, but the colour from the
      // rocket.
      EXPECT_EQ(made->color(), ItemColor::Red);
      EXPECT_FALSE(made->destroying());
      // The plain chip was replaced, not hit; the first hit comes when the new bomb goes off.
      EXPECT_TRUE(Hits(HitReason::Matching).empty());
      host::Host::Step(kFrame);
      EXPECT_TRUE(made->destroying());
      ASSERT_EQ(Hits(HitReason::Matching).size(), 1u);
      EXPECT_EQ(Hits(HitReason::Matching)[0].cell, int2(3, 0));
    } else {
      Run(0.15f);
      const auto hits = Hits(HitReason::Matching);
      ASSERT_EQ(hits.size(), c.strikes);
      std::set<std::pair<int, int>> cells;
      for (const bomb_test::HitSeen& s : hits) {
        EXPECT_EQ(s.groupSize, 2u);  // the slot and the rocket's
        EXPECT_EQ(dynamic_cast<SimpleBomb*>(At(s.cell.x, s.cell.y)->chip()), nullptr);
        cells.emplace(s.cell.x, s.cell.y);
      }
      // A set drops repeats, so equal sizes mean that no cell was struck twice.
      EXPECT_EQ(cells.size(), c.strikes);
    }
    Run(0.5f);
    EXPECT_TRUE(RocketChip::stack.empty());
  }
}

// Reservations last until the matches of the move are over, and never
// outlive the board they name.
TEST_F(RocketChipTest, TheReservationsGoAfterEachMoveAndWithTheField) {
  // The cleaner is looked up among the registered reactions, so the test also fails if it was
  // never registered.
  RegisterContentReactions();
  std::shared_ptr<Reaction> cleaner;
  for (const auto& reaction : Reaction::GetReactions())
    if (dynamic_cast<RocketChip::RocketChipStackCleaner*>(reaction.get()) != nullptr) cleaner = reaction;
  ASSERT_NE(cleaner, nullptr);
  EXPECT_EQ(cleaner->GetPriority(), 0);
  EXPECT_EQ(cleaner->GetReactionType(), ReactionType::Match);

  Board({"RR"});
  RocketChip::stack.emplace_back(At(0, 0));
  host::Routine react = cleaner->React();
  // The routine empties the stack in its first step, so starting it is enough and no frame is run.
  At(1, 0)->StartRoutine(std::move(react));
  EXPECT_TRUE(RocketChip::stack.empty());

  RocketChip::stack.emplace_back(At(0, 0));
  // Removing the field must empty the stack by itself; the cleaner is not run this time.
  FieldAssistant::RemoveCurrentField();
  EXPECT_TRUE(RocketChip::stack.empty());
}

}  // namespace

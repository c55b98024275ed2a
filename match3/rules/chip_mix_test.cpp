#include "match3/rules/chip_mix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "host/core/time.h"
#include "host/testing/log_capture.h"
#include "host/ui/widgets.h"
#include "match3/content/bomb_test_board.h"
#include "match3/content/cross_bomb.h"
#include "match3/rules/i_bomb.h"
#include "match3/session/score_effect.h"

namespace {

using Kestav::GameCore::int2;

// A chip with combination logic of its own, of the given claim; its logic
// notes who drove with whom.
class MixableChip : public field_test::TestChip, public IMixable {
 public:
  int priority = 0;
  static inline std::vector<std::string>* notes = nullptr;
  int GetMixingLogicPriority() override { return priority; }
  host::Routine Mixing(IChip* secondChip) override {
    notes->push_back(gameObject().name() + " drives, partner " + secondChip->gameObject().name());
    co_return;
  }
};

// A chip that cannot be destroyed: no reward.
class Fixed : public IChip {
 public:
  void Serialize(pugi::xml_node) override {}
  void Deserialize(pugi::xml_node, SlotContent&) override {}
};

class ChipMixTest : public bomb_test::BombBoard {
 protected:
  void SetUp() override {
    BombBoard::SetUp();
    MixableChip::notes = &notes;
  }
  // 'M' and 'N' mixable chips named so, 'F' a chip without a reward; a
  // chip's reward is 10.
  void Board(const std::vector<std::string>& rows) {
    BombBoard::Board(rows, [this](char letter, Slot* slot) {
      if (letter == 'F')
        Make<Fixed>("Fixed", slot);
      else
        Make<MixableChip>(std::string(1, letter), slot);
    });
  }
  template <class T>
  T& MakeMix(const int2& over) {
    host::GameObject& object = host::GameObject::Create("Mix");
    T& mix = object.AddComponent<T>();
    Kestav::GameCore::ILiveContent::Add(mix);
    mix.transform().SetPosition(At(over.x, over.y)->transform().position());
    return mix;
  }
  // Starts the mix as the rule does and runs frames until it has gone.
  void Play(IChipMix& mix, IChip* first, IChip* second) {
    const float start = host::Time::TimeSinceStart();
    for (bomb_test::HitLog* log : Kestav::GameCore::ILiveContent::GetAll<bomb_test::HitLog>()) log->start = start;
    mix.Prepare(first, second);
    mix.Activate();
    for (int i = 0; i < 100; ++i) host::Host::Step(kFrame);
  }
  IChip* Chip(int x, int y) { return At(x, y)->chip(); }

  std::vector<std::string> notes;
};

TEST_F(ChipMixTest, TheChipWithTheHigherClaimDrivesTheSecondOnEqualClaims) {
  struct Case {
    const char* board;  // first chip at x = 0, second at x = 1
    int firstClaim, secondClaim;
    const char* note;
  };
  const Case cases[] = {
      {"MN", 1, 1, "N drives, partner M"},
      {"MN", 2, 1, "M drives, partner N"},
      {"MN", 1, 2, "N drives, partner M"},
      {"M.", 0, 0, "M drives, partner Chip"},
      {".N", 0, 0, "N drives, partner Chip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.board) + " " + std::to_string(c.firstClaim) + ":" + std::to_string(c.secondClaim));
    Reset();
    SetUp();
    notes.clear();
    Board({c.board});
    if (auto* m = dynamic_cast<MixableChip*>(Chip(0, 0))) m->priority = c.firstClaim;
    if (auto* m = dynamic_cast<MixableChip*>(Chip(1, 0))) m->priority = c.secondClaim;
    Play(MakeMix<IMixableChipMix>({1, 0}), Chip(0, 0), Chip(1, 0));
    EXPECT_EQ(notes, std::vector<std::string>{c.note});
    EXPECT_EQ(Kestav::GameCore::ILiveContent::Count<IMixableChipMix>(), 0);
    EXPECT_TRUE(ISlotContent::gravityLockers.empty());
  }
}

// A row pairing two chips without logic of their own is damaged data: the
// mix says so and ends at once instead of throwing inside the rule's
// routine; gravity is free again.
TEST_F(ChipMixTest, AMixOfTwoChipsWithoutLogicLogsAndEnds) {
  Board({".."});
  host::testing::LogCapture log;
  Play(MakeMix<IMixableChipMix>({1, 0}), Chip(0, 0), Chip(1, 0));
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].text, IMixableChipMix::kNoMixable);
  EXPECT_EQ(Kestav::GameCore::ILiveContent::Count<IMixableChipMix>(), 0);
  EXPECT_TRUE(ISlotContent::gravityLockers.empty());
  EXPECT_TRUE(Blast().empty());
}

// In a corner the two rings hold only the slots that exist: ring 1 at once,
// ring 2 0.1 s later. The number shown is the pair's rewards, at double
// size, in the first chip's colour (Unknown for an uncoloured one); the
// score counts only the hits.
TEST_F(ChipMixTest, ABigExplosionInACornerHitsTwoRingsAndShowsThePairsRewards) {
  for (const bool uncolouredFirst : {false, true}) {
    SCOPED_TRACE(uncolouredFirst);
    Reset();
    SetUp();
    seen.clear();
    AddScoreNumbers();
    Board({"....", "....", "....", uncolouredFirst ? "MF.." : "MN.."});
    // The second chip stands in the corner, the first beside it.
    IChip* first = Chip(1, 0);
    IChip* second = Chip(0, 0);
    if (auto* m = dynamic_cast<MixableChip*>(first)) m->colorValue = ItemColor::Green;
    dynamic_cast<MixableChip*>(second)->colorValue = ItemColor::Blue;
    host::testing::LogCapture log;
    const int scoreBefore = SessionInfo::current()->score;
    BigExplosionMix& mix = MakeMix<BigExplosionMix>({0, 0});
    Play(mix, first, second);

    const std::vector<int2> ring1 = {{1, 0}, {0, 1}, {1, 1}}, ring2 = {{2, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
    std::vector<int2> cells;
    for (const bomb_test::HitSeen& s : Blast()) {
      cells.push_back(s.cell);
      const bool inner = std::find(ring1.begin(), ring1.end(), s.cell) != ring1.end();
      EXPECT_NEAR(s.time, inner ? 0.0f : 0.1f, kTimeTolerance) << s.cell.ToString();
      EXPECT_EQ(s.groupSize, 8u);
    }
    std::vector<int2> expected = ring1;
    expected.insert(expected.end(), ring2.begin(), ring2.end());
    std::sort(cells.begin(), cells.end(), [](const int2& a, const int2& b) { return std::pair(a.y, a.x) < std::pair(b.y, b.x); });
    std::sort(expected.begin(), expected.end(), [](const int2& a, const int2& b) { return std::pair(a.y, a.x) < std::pair(b.y, b.x); });
    EXPECT_EQ(cells, expected);

    // The shown number: 10 + 10, or 10 for the chip without a reward.
    ScoreEffect* shown = nullptr;
    for (ScoreEffect* e : Kestav::GameCore::ILiveContent::GetAll<ScoreEffect>())
      if (e->transform().localScale().x == 2.0f) shown = e;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->label->text, uncolouredFirst ? "10" : "20");
    EXPECT_EQ(shown->label->color, RealColors::Get(uncolouredFirst ? ItemColor::Unknown : ItemColor::Green));
    // Ring 1 took the first chip (10) unless it has no reward, and the 7
    // plain chips of the rings (10 each); the shown number adds nothing.
    EXPECT_EQ(SessionInfo::current()->score - scoreBefore, uncolouredFirst ? 70 : 80);
    if (uncolouredFirst) {
      ASSERT_EQ(log.Entries().size(), 1u);
      EXPECT_EQ(log.Entries()[0].text, "BigExplosionMix: Prepare: Fixed has no reward; it counts 0");
    } else {
      EXPECT_TRUE(log.Entries().empty());
    }
  }
}

// Right and left, offset 1: the first wave hits the spot and the cells
// above and below it; each later wave, 0.06 s on, the next column on each
// side, three cells tall.
TEST_F(ChipMixTest, TheLineMixFiresItsFirstWaveAtTheSpot) {
  Board({".....", ".MN..", "....."});
  CrossExplosionMix& mix = MakeMix<CrossExplosionMix>({2, 1});
  mix.left = mix.right = true;
  mix.offset = 1;
  Play(mix, Chip(1, 1), Chip(2, 1));
  struct Hit {
    int2 cell;
    int wave;
  };
  const std::vector<Hit> expected = {{{2, 1}, 0}, {{2, 0}, 0}, {{2, 2}, 0},
                                     {{3, 1}, 1}, {{3, 0}, 1}, {{3, 2}, 1}, {{1, 1}, 1}, {{1, 2}, 1}, {{1, 0}, 1},
                                     {{4, 1}, 2}, {{4, 0}, 2}, {{4, 2}, 2}, {{0, 1}, 2}, {{0, 2}, 2}, {{0, 0}, 2}};
  const std::vector<bomb_test::HitSeen> blast = Blast();
  ASSERT_EQ(blast.size(), expected.size());
  for (size_t i = 0; i < blast.size(); ++i) {
    EXPECT_EQ(blast[i].cell, expected[i].cell) << i;
    EXPECT_NEAR(blast[i].time, expected[i].wave * LineWaves::kWaveDelay, kTimeTolerance) << i;
    // The group leaves out the cells of the first wave.
    EXPECT_EQ(blast[i].groupSize, 12u);
  }
}

// The line mix takes the first chip's real colour, else the second's.
TEST_F(ChipMixTest, TheLineMixTakesTheFirstRealColourOfThePair) {
  Board({"MN"});
  auto* first = dynamic_cast<MixableChip*>(Chip(0, 0));
  auto* second = dynamic_cast<MixableChip*>(Chip(1, 0));
  const struct {
    ItemColor first, second, mix;
  } cases[] = {{ItemColor::Red, ItemColor::Blue, ItemColor::Red},
               {ItemColor::Universal, ItemColor::Blue, ItemColor::Blue},
               {ItemColor::Uncolored, ItemColor::Unknown, ItemColor::Unknown}};
  for (const auto& c : cases) {
    first->colorValue = c.first;
    second->colorValue = c.second;
    CrossExplosionMix& mix = MakeMix<CrossExplosionMix>({1, 0});
    mix.Prepare(first, second);
    EXPECT_EQ(mix.color, c.mix) << static_cast<int>(c.first);
    EXPECT_EQ(mix.position, int2(1, 0));
  }
}

}  // namespace

#include "match3/field/chip_physic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/random.h"
#include "match3/field/field_test_kinds.h"
#include "match3/field/realistic_chip_physic.h"
#include "match3/field/static_chip_physics.h"
#include "match3/field/straight_chip_physic.h"

using namespace field_test;
using Kestav::GameCore::int2;
using Kestav::GameCore::Side;

namespace {

// Counts as a generator by its kind's name.
class SlotGeneratorStandIn : public TestModifier {};

class ChipPhysicsTest : public FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    host::Random::InitState(7);
  }
  void UseStrategy(const char* name) { SessionInfo::current()->chipPhysic = IChipPhysic::Get(name); }
  // Frames of dt until no chip falls (at most `limit`); the frames run.
  int Settle(float dt, int limit = 2000) {
    int frames = 0;
    do {
      host::Host::Step(dt);
      ++frames;
    } while (frames < 3 || (IChip::AnyFalling() && frames < limit));
    return frames;
  }
};

TEST_F(ChipPhysicsTest, RegistryKeysOrderAndDefault) {
  std::vector<std::string> keys;
  for (const auto& [key, instance] : IChipPhysic::physics()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"Static Chip Physics", "Straight", "Realistic"}));
  auto fallback = IChipPhysic::defaultPhysic();
  EXPECT_NE(dynamic_cast<StaticChipPhysics*>(fallback.get()), nullptr);
  EXPECT_EQ(IChipPhysic::Get(""), fallback);
  EXPECT_EQ(IChipPhysic::Get("Nothing Like This"), fallback);
  EXPECT_NE(dynamic_cast<StraightChipPhysic*>(IChipPhysic::Get("Straight").get()), nullptr);
  EXPECT_EQ(IChipPhysic::GetName(IChipPhysic::Get("Realistic").get()), "Realistic");
  EXPECT_EQ(IChipPhysic::GetName(physic.get()), "");  // a kind the registry does not hold
  // One instance per kind for the whole run.
  EXPECT_EQ(IChipPhysic::Get("Straight"), IChipPhysic::Get("Straight"));
}

// A column of six with chips in its upper three slots only.
struct ColumnCase {
  const char* strategy;
  float dt;
  int height;
};

class ColumnTest : public ChipPhysicsTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(ColumnTest, ChipsFillExactlyTheLowerSlotsAndRest) {
  const ColumnCase c = GetParam();
  UseStrategy(c.strategy);
  MakeBoard(1, c.height);
  const int chips = 3;
  std::vector<TestChip*> made;
  for (int y = c.height - chips; y < c.height; ++y) made.push_back(&Make<TestChip>("Chip", At(0, y)));
  rule->mode = PlayingMode::Gravity;
  Settle(c.dt);
  for (int y = 0; y < c.height; ++y) EXPECT_EQ(At(0, y)->chip() != nullptr, y < chips) << "row " << y;
  for (TestChip* chip : made) {
    EXPECT_FALSE(chip->falling);
    EXPECT_EQ(chip->velocity, 0.0f);
    EXPECT_EQ(chip->transform().localPosition(), host::Vector3::Zero());
    EXPECT_EQ(chip->transform().position(), chip->slot()->transform().position());
    EXPECT_EQ(chip->landings, 1);  // one landing each, where it stops
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, ColumnTest,
                         ::testing::Values(ColumnCase{"Straight", 1.0f / 60, 6}, ColumnCase{"Straight", 1.0f / 30, 6},
                                           ColumnCase{"Straight", 0.25f, 6}, ColumnCase{"Straight", 1.0f / 60, 14},
                                           ColumnCase{"Realistic", 1.0f / 60, 6}));

TEST_F(ChipPhysicsTest, StaticPhysicsMovesNothing) {
  UseStrategy("");
  MakeBoard(1, 6);
  std::vector<TestChip*> made;
  for (int y = 3; y < 6; ++y) made.push_back(&Make<TestChip>("Chip", At(0, y)));
  rule->mode = PlayingMode::Gravity;
  for (int i = 0; i < 120; ++i) host::Host::Step(1.0f / 60);
  for (int y = 0; y < 6; ++y) EXPECT_EQ(At(0, y)->chip() != nullptr, y >= 3);
  EXPECT_FALSE(IChip::AnyFalling());
  for (TestChip* chip : made) EXPECT_EQ(chip->landings, 0);
}

TEST_F(ChipPhysicsTest, DisplacedChipReturnsToItsSlotOutsideGravity) {
  UseStrategy("Straight");
  MakeBoard(1, 2);
  TestChip& chip = Make<TestChip>("Chip", At(0, 1));
  chip.transform().SetLocalPosition(host::Vector3(0.3f, 0.5f, 0.0f));
  Settle(1.0f / 60);
  EXPECT_EQ(At(0, 1)->chip(), &chip);  // Wait: the slot hands nothing on
  EXPECT_EQ(chip.transform().localPosition(), host::Vector3::Zero());
  EXPECT_EQ(chip.landings, 1);
}

TEST_F(ChipPhysicsTest, ChipAtItsCentreNeverLands) {
  UseStrategy("Straight");
  MakeBoard(1, 1);
  TestChip& chip = Make<TestChip>("Chip", At(0, 0));
  rule->mode = PlayingMode::Gravity;
  for (int i = 0; i < 30; ++i) host::Host::Step(1.0f / 60);
  EXPECT_FALSE(chip.falling);
  EXPECT_TRUE(chip.toLand);
  EXPECT_EQ(chip.landings, 0);
}

TEST_F(ChipPhysicsTest, ChipWithoutSlotIsKilledWhileTheLevelPlays) {
  TestChip& chip = Make<TestChip>("Chip");
  host::Ref<TestChip> ref(&chip);
  host::Host::Step(1.0f / 60);
  host::Host::Step(1.0f / 60);
  EXPECT_FALSE(ref);
}

TEST_F(ChipPhysicsTest, ExplodePushesByDistanceAndFades) {
  MakeBoard(7, 1);
  TestChip& near = Make<TestChip>("Near", At(1, 0));
  TestChip& outside = Make<TestChip>("Outside", At(6, 0));  // 2.5 away
  TestChip& shielded = Make<TestChip>("Shielded", At(2, 0));
  Make<TestBlock>("Block", At(2, 0));
  const host::Vector3 centre = near.transform().position() + host::Vector3(1.0f, 0.0f, 0.0f);
  IChip::Explode(centre, 2.0f, 20.0f);
  // d = (-1, 0, 0): d * k * ((2 - 1) / 2)^2
  EXPECT_NEAR(near.impuls.x, -5.0f, 1e-4f);
  EXPECT_EQ(outside.impuls, host::Vector3::Zero());
  EXPECT_EQ(shielded.impuls, host::Vector3::Zero());
  IChip::Explode(centre, 2.0f, -20.0f);  // a negative force pulls
  EXPECT_NEAR(near.impuls.x, 0.0f, 1e-4f);
  IChip::Explode(near.transform().position() + host::Vector3(0.0f, 0.0f, 1.0f), 2.0f, 20.0f);
  EXPECT_EQ(near.impuls.z, 0.0f);  // pushes stay in the board's plane
}

TEST_F(ChipPhysicsTest, PushDecaysAndTheChipRestsAtItsCentre) {
  MakeBoard(3, 3);
  TestChip& chip = Make<TestChip>("Chip", At(1, 1));
  chip.impuls = host::Vector3(40.0f, 0.0f, 0.0f);  // cut to 6
  host::Host::Step(1.0f / 60);
  host::Host::Step(1.0f / 60);
  EXPECT_TRUE(chip.falling);
  EXPECT_GT(chip.transform().localPosition().x, 0.0f);
  EXPECT_LE(chip.transform().localPosition().x, 2 * 6.0f / 60 + 1e-6f);  // two frames at most 6 per second
  Settle(1.0f / 60);
  EXPECT_EQ(chip.impuls, host::Vector3::Zero());
  EXPECT_EQ(chip.transform().localPosition(), host::Vector3::Zero());
  EXPECT_EQ(At(1, 1)->chip(), &chip);
}

TEST_F(ChipPhysicsTest, SwitchingTheComponentOffPausesTheChip) {
  UseStrategy("Straight");
  MakeBoard(1, 3);
  TestChip& chip = Make<TestChip>("Chip", At(0, 2));
  rule->mode = PlayingMode::Gravity;
  host::Host::Step(1.0f / 60);
  host::Host::Step(1.0f / 60);
  chip.SetEnabled(false);
  const host::Vector3 held = chip.transform().position();
  for (int i = 0; i < 10; ++i) host::Host::Step(1.0f / 60);
  EXPECT_EQ(chip.transform().position(), held);
  chip.SetEnabled(true);  // the same routine goes on; a second would move it twice as far
  Settle(1.0f / 60);
  EXPECT_EQ(At(0, 0)->chip(), &chip);
  EXPECT_EQ(chip.landings, 1);
}

TEST_F(ChipPhysicsTest, RealisticSubscribesOncePerRunNotPerLevel) {
  auto realistic = std::dynamic_pointer_cast<RealisticChipPhysic>(IChipPhysic::Get("Realistic"));
  ASSERT_NE(realistic, nullptr);
  const int before = Project::onPlayingModeChanged.Count();
  realistic->Initialize();
  realistic->Initialize();  // a second level
  EXPECT_EQ(Project::onPlayingModeChanged.Count(), before + 1);
  Project::ClearDelegates();  // the end of a level
  realistic->Initialize();
  EXPECT_EQ(Project::onPlayingModeChanged.Count(), 1);
}

// The slide rules on a 3x3 board: the chip at the top middle looks down.
TEST_F(ChipPhysicsTest, RealisticFallsStraightWaitsAndSlides) {
  auto realistic = IChipPhysic::Get("Realistic");
  SessionInfo::current()->chipPhysic = realistic;
  MakeBoard(3, 3);
  auto& r = dynamic_cast<RealisticChipPhysic&>(*realistic);
  Slot* top = At(1, 2);
  Make<TestChip>("Chip", top);
  EXPECT_EQ(r.GetFallingSlot(top), At(1, 1));  // free below

  TestChip& below = Make<TestChip>("Below", At(1, 1));
  below.falling = true;
  EXPECT_EQ(r.GetFallingSlot(top), nullptr);  // waits for the chip below
  below.falling = false;

  // Both side neighbours hold blocks: either diagonal is taken, at random.
  Make<TestBlock>("Left", At(0, 2));
  Make<TestBlock>("Right", At(2, 2));
  std::vector<Slot*> seen;
  for (int i = 0; i < 40; ++i) {
    Slot* s = r.GetFallingSlot(top);
    ASSERT_TRUE(s == At(0, 1) || s == At(2, 1));
    if (std::find(seen.begin(), seen.end(), s) == seen.end()) seen.push_back(s);
  }
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ChipPhysicsTest, RealisticLeavesGeneratorFedSlotsToTheGenerators) {
  auto realistic = IChipPhysic::Get("Realistic");
  SessionInfo::current()->chipPhysic = realistic;
  MakeBoard(2, 3);
  auto& r = dynamic_cast<RealisticChipPhysic&>(*realistic);
  // Column 0 is fed from a generator on top; column 1 is not.
  Make<SlotGeneratorStandIn>("Gen", At(0, 2));
  Make<TestBlock>("Stop", At(1, 0));
  Make<TestChip>("Resting", At(1, 1));
  Make<TestChip>("Chip", At(1, 2));
  // The board's initialisation subscribed the strategy: the lists are built
  // when the mode becomes Gravity.
  Project::onPlayingModeChanged.Raise(PlayingMode::Gravity);
  EXPECT_EQ(r.straightSlots.size(), 3u);  // (0,2) and the two below it
  // The chip at (1,1) rests on a block: its diagonal (0,0) is fed from above
  // and its side neighbour (0,1) is empty, so it stays.
  EXPECT_EQ(r.GetFallingSlot(At(1, 1)), nullptr);
  r.straightSlots.clear();
  EXPECT_EQ(r.GetFallingSlot(At(1, 1)), At(0, 0));
}

}  // namespace

/*
 * Tests the teleport on a 7 by 7 board in gravity mode: when a chip moves, what holds it back, and
 * how the exit is saved, read and resolved. Place builds a teleport the way a level record would,
 * through OnSetupByContentInfo, and Run steps the host in frames of 0.05 s. Some tests call Update
 * directly to check a single decision without letting a frame pass.
 */
#include "match3/content/teleport.h"

#include <gtest/gtest.h>

#include "core/live_content.h"
#include "host/core/host.h"
#include "host/testing/log_capture.h"
#include "match3/field/field_test_kinds.h"
#include "match3/field/slot.h"
#include "match3/field/slot_settings.h"
#include "match3/session/project.h"

namespace {

using field_test::LayeredBlock;
using field_test::TestBlock;
using field_test::TestChip;
using Kestav::GameCore::ILiveContent;
using Kestav::GameCore::int2;

class TeleportTest : public field_test::FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    MakeBoard(7, 7);
    rule->mode = PlayingMode::Gravity;
  }
  // A teleport from (1, 0) to the cell, both on the bottom row so that no
  // chip falls on from there.
  Teleport& Place(int2 exitCell = int2(5, 0)) {
    Teleport& teleport = Make<Teleport>("Teleport", At(1, 0));
    SlotContent record("Teleport", SlotContent::Type::Modifier);
    record[Teleport::kTargetParameter].Coordinate = exitCell;
    teleport.OnSetupByContentInfo(At(1, 0), record);
    return teleport;
  }
  TestChip& Chip(int x, int y) { return Make<TestChip>("Chip", At(x, y)); }
  static void Run(int frames) {
    for (int i = 0; i < frames; ++i) host::Host::Step(0.05f);
  }
};

// The five frames in Wait return before lastTime is touched, so the first Gravity frame can
// already move the chip.
TEST_F(TeleportTest, ASettledChipMovesToTheFreeExitOnlyWhileTheBoardFalls) {
  Place();
  TestChip& chip = Chip(1, 0);
  rule->mode = PlayingMode::Wait;
  Run(5);
  EXPECT_EQ(At(1, 0)->chip(), &chip);
  rule->mode = PlayingMode::Gravity;
  Run(1);
  EXPECT_EQ(At(5, 0)->chip(), &chip);
  EXPECT_EQ(At(1, 0)->chip(), nullptr);
  EXPECT_FLOAT_EQ(chip.transform().position().x, At(5, 0)->transform().position().x);
}

// Half a spacing squared is 0.25 of the squared spacing, above the limit of 1/6, so the chip has
// to stay. Update is called directly, leaving no frame in which the chip could slide closer.
TEST_F(TeleportTest, AChipStillSlidingInStaysUntilItIsWithinTheSettleDistance) {
  Place();
  TestChip& chip = Chip(1, 0);
  // Half a cell above the centre: beyond slot_offset / sqrt(6).
  chip.transform().SetPosition(At(1, 0)->transform().position() + host::Vector3(0.0f, Project::SlotOffset() * 0.5f, 0.0f));
  EXPECT_FALSE(Teleport::TeleportChip(nullptr, At(5, 0)));
  Teleport* teleport = ILiveContent::GetAll<Teleport>().front();
  teleport->Update();
  EXPECT_EQ(At(1, 0)->chip(), &chip);
}

TEST_F(TeleportTest, OneChipPerDelayAtMost) {
  Teleport& teleport = Place();
  TestChip& first = Chip(1, 0);
  teleport.Update();
  ASSERT_EQ(At(5, 0)->chip(), &first);
  // The exit is freed so that the delay alone can hold back the second chip.
  Empty(At(5, 0));
  TestChip& second = Chip(1, 0);
  Run(1);  // 0.05 s later
  EXPECT_EQ(At(1, 0)->chip(), &second);
  // Four frames make 0.2 s, clearly past the 0.15 s delay; stopping at three would leave the
  // result to float rounding.
  Run(3);  // 0.2 s after the first
  EXPECT_EQ(At(5, 0)->chip(), &second);
}

// Each case sets up one obstacle and expects the chip to remain in the entrance. Four frames cover
// 0.2 s, more than one delay, so an early refusal by the timer cannot hide a wrong move.
TEST_F(TeleportTest, NeverOntoAChipIntoARefusingBlockOrPastABlock) {
  struct Case {
    const char* what;
    bool exitChip, exitRefusingBlock, entranceBlock;
  };
  const Case cases[] = {
      {"a chip in the exit", true, false, false},
      {"a block that holds no chip on the exit", false, true, false},
      {"a block over the entrance", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Place();
    TestChip& chip = Chip(1, 0);
    if (c.exitChip) Chip(5, 0);
    if (c.exitRefusingBlock) Make<LayeredBlock>("Block", At(5, 0));
    if (c.entranceBlock) Make<TestBlock>("Block", At(1, 0));
    Run(4);
    EXPECT_EQ(At(1, 0)->chip(), &chip);
    // Rebuilds the board, so no chip, block or teleport of this case reaches the next one.
    TearDown();
    SetUp();
  }
  // The static move itself refuses a refusing block too.
  TestChip& chip = Chip(2, 0);
  Make<LayeredBlock>("Block", At(4, 0));
  // Update turns down any block on the exit before it gets to TeleportChip, so the check inside
  // the move is reached here by a direct call.
  EXPECT_FALSE(Teleport::TeleportChip(&chip, At(4, 0)));
}

// Two ways to have no exit: a record without the parameter, and one naming (40, 40), which lies
// off the 7 by 7 board. Both must end in the same warning and removal.
TEST_F(TeleportTest, ARecordWithoutAnExistingTargetLeavesNoTeleport) {
  for (bool withTarget : {false, true}) {
    // Created inside the loop, so a message from the first round cannot satisfy the second.
    host::testing::LogCapture log;
    Teleport& teleport = Make<Teleport>("Teleport", At(1, 0));
    SlotContent record("Teleport", SlotContent::Type::Modifier);
    if (withTarget) record[Teleport::kTargetParameter].Coordinate = int2(40, 40);
    teleport.OnSetupByContentInfo(At(1, 0), record);
    Run(1);
    EXPECT_TRUE(ILiveContent::GetAll<Teleport>().empty());
    EXPECT_TRUE(At(1, 0)->GetModifiers().empty());
    EXPECT_TRUE(log.Contains("Teleport: OnSetupByContentInfo: the teleport at (1, 0) names no cell")) << withTarget;
  }
}

TEST_F(TeleportTest, TheTargetIsSavedAsAGridPositionAndReadBack) {
  Teleport& teleport = Place(int2(5, 3));
  pugi::xml_document doc;
  pugi::xml_node element = doc.append_child("Teleport");
  teleport.Serialize(element);
  EXPECT_STREQ(element.attribute("target").value(), "(5, 3)");
  SlotContent record("Teleport", SlotContent::Type::Modifier);
  teleport.Deserialize(element, record);
  EXPECT_EQ(record[Teleport::kTargetParameter].Coordinate, int2(5, 3));

  host::testing::LogCapture log;
  element.attribute("target").set_value("5;3");
  // A fresh record, since the first one already holds a target from the good text.
  SlotContent damaged("Teleport", SlotContent::Type::Modifier);
  teleport.Deserialize(element, damaged);
  EXPECT_FALSE(damaged.HasParameter(Teleport::kTargetParameter));
  EXPECT_TRUE(log.Contains("Teleport: Deserialize: the target \"5;3\" is not a grid position"));
}

}  // namespace

#include "app/sample_blocks.h"

#include <gtest/gtest.h>

#include <string>

#include "core/int2.h"
#include "host/core/host.h"
#include "match3/field/field_test_kinds.h"
#include "match3/field/hit_context.h"
#include "match3/field/slot.h"
#include "match3/field/slot_settings.h"
#include "match3/session/project.h"
#include "match3/session/session_info.h"

namespace {

using field_test::TestChip;
using Kestav::GameCore::int2;

class SampleBlockTest : public field_test::FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    MakeBoard(6, 6);
  }

  SampleBigBlock& Stone(int x, int y, int layers) {
    SampleBigBlock& block = Make<SampleBigBlock>("Stone");
    block.BigSetup(At(x, y));
    SlotContent record("Block", SlotContent::Type::Block);
    record["layer"].SetInt(layers);
    block.OnSetupByContentInfo(At(x, y), record);
    return block;
  }

  // The field's report that a content at (x, y) starts its destruction,
  // after a hit of that reason.
  void Destroyed(int x, int y, HitReason reason) {
    TestChip& chip = Make<TestChip>("Destroyed");
    chip.SetSlot(At(x, y));
    chip.context = HitContext(reason);
    Project::onSlotContentPrepareToDestroy.Raise(&chip);
  }

  // Frames until the slot's block is gone (at most 2 s).
  static void RunOut(Slot* slot) {
    for (int i = 0; i < 40 && slot->block() != nullptr; ++i) host::Host::Step(0.05f);
  }
};

TEST_F(SampleBlockTest, AStoneIsHitOnceByEachChipMatchedBesideAnyOfItsCells) {
  SampleBigBlock& stone = Stone(1, 1, 3);  // covers (1..2, 1..2)
  Destroyed(3, 2, HitReason::Matching);   // right of (2, 2)
  EXPECT_EQ(stone.layer(), 2);
  Destroyed(0, 0, HitReason::Matching);   // only diagonal to (1, 1)
  Destroyed(3, 3, HitReason::Matching);   // only diagonal to (2, 2)
  EXPECT_EQ(stone.layer(), 2);
  Destroyed(1, 0, HitReason::Matching);   // below (1, 1)
  EXPECT_EQ(stone.layer(), 1);
  Destroyed(2, 3, HitReason::Matching);   // above (2, 2): the last layer
  EXPECT_TRUE(stone.destroying());
  RunOut(At(1, 1));
  host::Host::Step(0.05f);
  for (const int2 cell : {int2(1, 1), int2(2, 1), int2(1, 2), int2(2, 2)})
    EXPECT_EQ(Slot::HasSlot(cell)->block(), nullptr) << cell.ToString();
}

}  // namespace

/*
 * Exercises the two big contents on a six by six board of plain test chips. Matches beside a shell
 * are played by raising the destruction event by hand, and pearls are then counted among the live
 * content. The bear is hit directly while dirt lies on one of its cells, then through a slot once
 * that dirt is breaking. Scores and return values tell whose reward was paid.
 */
#include "match3/content/big_blocks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/live_content.h"
#include "host/core/host.h"
#include "match3/content/content_types.h"
#include "match3/content/dirt.h"
#include "match3/content/i_default_slot_content.h"
#include "match3/content/pearl.h"
#include "match3/field/content_animator.h"
#include "match3/field/field_test_kinds.h"
#include "match3/field/hit_context.h"
#include "match3/field/slot.h"
#include "match3/field/slot_settings.h"
#include "match3/session/project.h"
#include "match3/session/session_info.h"

namespace {

using Kestav::GameCore::ILiveContent;
using Kestav::GameCore::int2;

class PlainChip : public field_test::TestChip, public IDefaultSlotContent {};

class BigBlocksTest : public field_test::FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    MakeBoard(6, 6);
    Slot::CalculateActiveSlots();
    RegisterContentTypes(host::TypeRegistry::Main());
    host::GameObject& pearl = Template<Pearl>("Pearl");
    AddToRegistry(pearl);
    pearlTemplate = pearl.GetComponent<Pearl>();
  }

  // A shell over (2..3, 2..3) with every other cell a plain chip.
  Shell& PlaceShell(bool chips = true) {
    // Fills the 36 cells less the shell's four, so 32 chips can receive a pearl; without chips a
    // hit has no target.
    if (chips)
      for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y)
          if (x < 2 || x > 3 || y < 2 || y > 3) Make<PlainChip>("Chip", At(x, y));
    Shell& shell = Make<Shell>("Shell");
    field_test::GiveClips(shell.gameObject(), {"Hit"}, 0.1f);
    shell.reference = host::Ref<IChip>(pearlTemplate);
    shell.BigSetup(At(2, 2));
    SlotContent record("Shell", SlotContent::Type::Block);
    shell.OnSetupByContentInfo(At(2, 2), record);
    return shell;
  }
  static int Pearls() { return static_cast<int>(ILiveContent::GetAll<Pearl>().size()); }
  void Matched(int x, int y) {
    IChip* chip = At(x, y)->chip();
    ASSERT_NE(chip, nullptr);
    // The reason has to be on the chip before the event goes out, since listeners get nothing but
    // the chip.
    chip->context = HitContext(HitReason::Matching);
    Project::onSlotContentPrepareToDestroy.Raise(chip);
  }
  static int Score() { return SessionInfo::current()->GetScore(); }

  Pearl* pearlTemplate = nullptr;
};

TEST_F(BigBlocksTest, ShellHittersAreTheStraightNeighboursOfItsCells) {
  Shell& shell = PlaceShell();
  // Each of the four cells has two straight neighbours outside the shell, 4 * 2 = 8; the diagonal
  // corners are not among them.
  EXPECT_EQ(shell.hitterSlots.size(), 8u);
  for (const host::Ref<Slot>& s : shell.hitterSlots) {
    const int2 p = s->position;
    EXPECT_FALSE(p.x >= 2 && p.x <= 3 && p.y >= 2 && p.y <= 3) << p.ToString();
  }
}

TEST_F(BigBlocksTest, AMatchTouchingTwoShellCellsSendsTwoPearlsAndScoresNothingForTheShell) {
  PlaceShell();
  const int before = Score();
  Matched(1, 2);  // beside (2, 2)
  Matched(1, 3);  // beside (2, 3)
  Matched(0, 2);  // not beside the shell
  EXPECT_EQ(Pearls(), 2);
  EXPECT_EQ(Score(), before);
}

TEST_F(BigBlocksTest, AShellWithoutPlainChipsPlaysItsHitAndSendsNothing) {
  Shell& shell = PlaceShell(false);
  EXPECT_EQ(At(2, 2)->Hit(nullptr), 0);
  EXPECT_EQ(shell.GetComponent<ContentAnimator>()->current_clip, "Hit");
  EXPECT_EQ(Pearls(), 0);
  EXPECT_FALSE(shell.destroying());
}

TEST_F(BigBlocksTest, GummyBearStaysHiddenWhileLiveDirtCoversACell) {
  for (int x = 0; x < 6; ++x)
    for (int y = 0; y < 6; ++y) Make<PlainChip>("Chip", At(x, y));
  GummyBear& bear = Make<GummyBear>("Bear");
  bear.BigSetup(At(1, 1));  // covers (1..2, 1..3)
  // The default size, 2 * 3 cells.
  EXPECT_EQ(bear.GetSlots().size(), 6u);
  Dirt& dirt = Make<Dirt>("Dirt", At(2, 3));
  HitContext blast(HitReason::BombExplosion);
  // The bear is called directly, not through its slots, so the chip on (1, 1) is still there to
  // score at the end.
  for (int2 cell : {int2(1, 1), int2(2, 1), int2(1, 2), int2(2, 2), int2(1, 3)})
    EXPECT_EQ(bear.Hit(&blast), 0) << cell.ToString();
  EXPECT_FALSE(bear.destroying());
  // A group reaching a clean cell takes the dirt's last layer.
  HitContext group(std::vector<Slot*>{At(2, 3), At(3, 3)}, HitReason::Matching);
  // No Hit call stands between: building the matching context for the group has already struck the
  // dirt.
  ASSERT_TRUE(dirt.destroying());
  // Dirt that is breaking no longer counts as cover, though no frame has run since.
  EXPECT_EQ(At(1, 1)->Hit(&blast), 10 + 10);  // the chip's and the bear's
  EXPECT_TRUE(bear.destroying());
}

}  // namespace

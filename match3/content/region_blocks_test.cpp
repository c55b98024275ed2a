/*
 * Checks when dirt and ice give way to hits, and how the region meshes they share follow the cells
 * they occupy. The fixture puts a field on a scene folder, keeps one mesh template for all
 * contents and builds a 9 by 9 board; the tests place contents, hit slots singly or as a group,
 * and step frames where the result comes later. The folder matters because the shared meshes and
 * the ice flag are kept per folder, so changing it starts them afresh. Table tests tear the
 * fixture down and set it up again after each case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "host/core/host.h"
#include "host/data/host_types.h"
#include "host/render/mesh.h"
#include "host/render/render_types.h"
#include "host/render/renderer.h"
#include "match3/content/dirt.h"
#include "match3/content/ice.h"
#include "match3/field/field_assistant.h"
#include "match3/field/field_test_kinds.h"
#include "match3/field/hit_context.h"
#include "match3/field/slot.h"
#include "match3/field/slot_settings.h"
#include "match3/session/collection_goal.h"
#include "match3/session/level_design.h"
#include "match3/session/project.h"
#include "match3/session/session_info.h"
#include "match3/session/target_counter.h"

namespace {

using field_test::TestChip;
using Kestav::GameCore::ILiveContent;
using Kestav::GameCore::int2;

class RegionTest : public field_test::FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    host::RegisterRenderTypes(host::TypeRegistry::Main());
    host::GameObject& fieldObject = host::GameObject::Create("Field");
    field = &fieldObject.AddComponent<FieldAssistant>();
    NewBoard();
    host::GameObject& mesh = host::GameObject::Create("RegionMesh");
    mesh.SetActive(false);
    mesh.AddComponent<host::MeshFilter>();
    mesh.AddComponent<host::MeshRenderer>();
    meshTemplate = &mesh.AddComponent<SlotRenderer>();
    AddToRegistry(mesh);
    MakeBoard(9, 9);
  }

  // The folder a new field is built in; the old one is left to die later.
  void NewBoard() {
    host::GameObject& folder = host::GameObject::Create("SceneFolder");
    field->sceneFolder = host::Ref<host::Transform>(&folder.transform());
  }

  // The layer count goes in through a content record, the way a level design would give it. The
  // mesh template is assigned before the setup so that the dirt has something to draw with.
  Dirt& PlaceDirt(int x, int y, int layers) {
    Dirt& dirt = Make<Dirt>("Dirt", At(x, y));
    dirt.slotRenderer = host::Ref<SlotRenderer>(meshTemplate);
    SlotContent record("Dirt", SlotContent::Type::Modifier);
    record["layer"].SetInt(layers);
    dirt.OnSetupByContentInfo(At(x, y), record);
    return dirt;
  }
  // The setup makes the shared ice mesh at once, without waiting for a frame, so the template must
  // be assigned before it. With a null template no mesh would be made.
  Ice& PlaceIce(int x, int y) {
    Ice& ice = Make<Ice>("Ice", At(x, y));
    ice.slotRenderer = host::Ref<SlotRenderer>(meshTemplate);
    SlotContent record("Ice", SlotContent::Type::Block);
    ice.OnSetupByContentInfo(At(x, y), record);
    return ice;
  }
  // A chip in the cell worth `points` when it is destroyed.
  TestChip& Chip(int x, int y, int points = 10) {
    TestChip& chip = Make<TestChip>("Chip", At(x, y));
    chip.reward = points;
    return chip;
  }
  // One hit group over the cells, every slot hit with score.
  static void HitGroup(const std::vector<int2>& cells, HitReason reason) {
    // The context is built from the whole group before the first slot is hit, and all slots share
    // it. That is how a dirt cell learns about the cleaner cells hit along with it.
    std::vector<Slot*> group;
    for (int2 cell : cells) group.push_back(At(cell.x, cell.y));
    HitContext context(group, reason);
    for (Slot* slot : group) slot->HitAndScore(&context);
  }
  static int Score() { return SessionInfo::current()->GetScore(); }
  static void Run(int frames) {
    for (int i = 0; i < frames; ++i) host::Host::Step(0.05f);
  }
  // The cells of the region meshes, by depth.
  static std::vector<int2> MeshCells(SlotRenderer* mesh) {
    // A missing mesh reads as no cells. The copy is sorted by x and then by y, so comparisons do
    // not depend on the order in which the cells were gathered.
    std::vector<int2> cells = mesh != nullptr ? *mesh->slots : std::vector<int2>{};
    std::sort(cells.begin(), cells.end(), [](int2 a, int2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return cells;
  }
  // Tests compare this with a count taken earlier, so renderers that were there before do not
  // matter.
  static int LiveMeshes() { return static_cast<int>(ILiveContent::GetAll<SlotRenderer>().size()); }

  FieldAssistant* field = nullptr;
  SlotRenderer* meshTemplate = nullptr;
};

// A group hit takes at most one layer from a cell, and only if the group holds a cell with less
// dirt. In {2, 2, 1} the last cell is the cleaner one: the others drop to 1, while it has nothing
// cleaner beside it and stays at 1. In {3, 1, 0} the clean cell lets 3 become 2 and destroys the
// 1. Matches and blasts follow the same rule.
TEST_F(RegionTest, DirtIsCleanedOnlyFromACleanerCellOfTheSameGroup) {
  struct Case {
    const char* what;
    std::vector<int> depths;  // along the row from (1, 4); 0: a clean cell
    HitReason reason;
    std::vector<int> after;   // -1: destroyed
  };
  const Case cases[] = {
      {"equal depths", {2, 2, 2}, HitReason::Matching, {2, 2, 2}},
      {"one shallower cell", {2, 2, 1}, HitReason::Matching, {1, 1, 1}},
      {"beside a clean cell", {1, 1, 0}, HitReason::Matching, {-1, -1, 0}},
      {"a blast over equal depths", {2, 2}, HitReason::BombExplosion, {2, 2}},
      {"a blast with a clean cell", {3, 1, 0}, HitReason::BombExplosion, {2, -1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int2> cells;
    std::vector<Dirt*> dirt;
    for (size_t i = 0; i < c.depths.size(); ++i) {
      cells.emplace_back(1 + static_cast<int>(i), 4);
      // A clean cell still gets a null entry, so that dirt, depths and after share one index.
      dirt.push_back(c.depths[i] > 0 ? &PlaceDirt(cells.back().x, 4, c.depths[i]) : nullptr);
      Chip(cells.back().x, 4);
    }
    const int before = Score();
    HitGroup(cells, c.reason);
    // Only the chips score: the dirt's own points are never added.
    EXPECT_EQ(Score() - before, 10 * static_cast<int>(cells.size()));
    for (size_t i = 0; i < dirt.size(); ++i) {
      if (dirt[i] == nullptr) continue;
      // No frame has run since the hit, so destroyed dirt can still be asked for its state.
      if (c.after[i] < 0)
        EXPECT_TRUE(dirt[i]->destroying()) << i;
      else
        EXPECT_EQ(dirt[i]->layer(), c.after[i]) << i;
    }
    // Gives the next case an empty board. The closing SetUp is needed after the last case too,
    // because the framework runs TearDown once more when the test ends.
    TearDown();
    SetUp();
  }
}

// This context has a reason but no group, so there is no cleaner cell to clean from. The cell
// holds no chip either, hence the hit is worth 0.
TEST_F(RegionTest, DirtHitOnItsCellAloneStaysDirty) {
  Dirt& dirt = PlaceDirt(2, 2, 1);
  HitContext blast(HitReason::BombExplosion);
  EXPECT_EQ(At(2, 2)->Hit(&blast), 0);
  EXPECT_EQ(dirt.layer(), 1);
}

// The mesh of a depth covers every dirt at least that deep. Depths 3, 1 and 2 give three meshes:
// depth 1 over all three cells, depth 2 over the cells at x = 1 and 3, depth 3 over x = 1 alone.
TEST_F(RegionTest, DirtDrawsOneMeshPerDepthOverTheLiveDirt) {
  const int before = LiveMeshes();
  PlaceDirt(1, 1, 3);
  PlaceDirt(2, 1, 1);
  Dirt& shallow = PlaceDirt(3, 1, 2);
  Run(2);
  auto& meshes = Dirt::renderers.Get();
  ASSERT_EQ(meshes.size(), 3u);
  EXPECT_EQ(MeshCells(meshes[1].get()), (std::vector<int2>{{1, 1}, {2, 1}, {3, 1}}));
  EXPECT_EQ(MeshCells(meshes[2].get()), (std::vector<int2>{{1, 1}, {3, 1}}));
  EXPECT_EQ(MeshCells(meshes[3].get()), (std::vector<int2>{{1, 1}}));
  EXPECT_FLOAT_EQ(meshes[2]->transform().position().y, 0.04f);
  EXPECT_EQ(LiveMeshes() - before, 3);
  // A cleaning redraws the depths.
  Chip(4, 1);
  // The cell (4, 1) has a chip but no dirt, so it is the cleaner cell that takes (3, 1) from 2 to
  // 1. That cell then leaves the mesh of depth 2 without a frame having to pass.
  HitGroup({{3, 1}, {4, 1}}, HitReason::Matching);
  EXPECT_EQ(shallow.layer(), 1);
  EXPECT_EQ(MeshCells(meshes[2].get()), (std::vector<int2>{{1, 1}}));
}

TEST_F(RegionTest, NoDirtNoDirtMesh) {
  const int before = LiveMeshes();
  Chip(1, 1);
  HitGroup({{1, 1}}, HitReason::Matching);
  Run(2);
  EXPECT_TRUE(Dirt::renderers.Get().empty());
  EXPECT_EQ(LiveMeshes(), before);
}

// Ice has two ways to break: a hit on its own slot, or the destruction of a matched chip straight
// beside it. A diagonal neighbour is too far, and a neighbour lost to a blast does not count.
TEST_F(RegionTest, IceBreaksForAChipMatchedBesideItAndForAHitOnItsSlot) {
  struct Case {
    const char* what;
    int2 cell;
    HitReason reason;
    bool breaks;
  };
  const Case cases[] = {
      {"a chip matched beside it", {3, 2}, HitReason::Matching, true},
      {"a chip matched diagonally", {3, 3}, HitReason::Matching, false},
      {"a chip blasted beside it", {3, 2}, HitReason::BombExplosion, false},
      {"a blast on its slot", {2, 2}, HitReason::BombExplosion, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Chip(2, 2);
    Ice& ice = PlaceIce(2, 2);
    if (c.cell == int2(2, 2)) {
      HitContext blast(HitReason::BombExplosion);
      At(2, 2)->Hit(&blast);
    } else {
      TestChip& chip = Chip(c.cell.x, c.cell.y);
      // The ice learns from the chip's context why it is going. Raising the event by hand
      // announces the destruction without carrying it out.
      chip.context = HitContext(c.reason);
      Project::onSlotContentPrepareToDestroy.Raise(&chip);
    }
    EXPECT_EQ(ice.destroying(), c.breaks);
    Run(3);  // the breaking show starts after the destruction's lead
    EXPECT_EQ(Ice::crushed.Get(), c.breaks);
    TearDown();
    SetUp();
  }
}

TEST_F(RegionTest, IceAddedInPlayDrawsAfterItsClipThenRefreshesItsGoal) {
  // The design names the ice of the board.
  auto design = std::make_unique<LevelDesign>();
  design->slots.emplace_back(1, 1);
  design->slots.back().content.emplace_back("Ice", SlotContent::Type::Block);
  // The mesh is first drawn over the cells that the design names, so the design must be in place
  // before the ice.
  SessionInfo::current()->SetDesign(std::move(design));
  Chip(1, 1);
  PlaceIce(1, 1);
  SlotRenderer* mesh = Ice::renderer.Get().get();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(MeshCells(mesh), (std::vector<int2>{{1, 1}}));

  host::GameObject& iceTemplate = Template<Ice>("Ice");
  host::GameObject& goalObject = host::GameObject::Create("IceGoal");
  CollectionGoal& goal = goalObject.AddComponent<CollectionGoal>();
  goal.target = host::Ref<ISlotContent>(iceTemplate.GetComponent<Ice>());
  goal.toDestroyAllTargets = true;
  host::GameObject& counterObject = host::GameObject::Create("Counter");
  TargetCounter& counter = counterObject.AddComponent<TargetCounter>();
  counter.counter = host::Ref<host::ui::Text>(&counterObject.AddComponent<host::ui::Text>());
  goal.counters.emplace_back(&counter);
  SessionInfo::current()->goals.emplace_back(&goal);

  Chip(2, 1);
  Ice& added = Make<Ice>("Ice", At(2, 1));
  // Ties the new ice to the template that the goal names as its target.
  added.SetOriginal(&iceTemplate);
  field_test::GiveClips(added.gameObject(), {"Awake"}, 0.2f);
  // The clip is started before the setup, so the ice finds it playing and has something to wait
  // for.
  ContentAnimator::PlayOn(added.gameObject(), "Awake");
  added.slotRenderer = host::Ref<SlotRenderer>(meshTemplate);
  added.OnSetup(At(2, 1));
  // Two frames of 0.05 s make 0.1 s, half of the 0.2 s clip: neither the mesh nor the counter may
  // have changed yet.
  Run(2);
  EXPECT_EQ(MeshCells(mesh), (std::vector<int2>{{1, 1}}));
  EXPECT_EQ(counter.counter->text, "");
  // Now 0.4 s have passed, so the clip is over and both updates must have happened.
  Run(6);
  EXPECT_EQ(MeshCells(mesh), (std::vector<int2>{{1, 1}, {2, 1}}));
  EXPECT_EQ(counter.counter->text, "1");
}

// The meshes and the flag are kept for one board: a field built after the
// last one was removed, while its meshes still wait for their end of frame,
// makes its own and starts with no ice broken.
TEST_F(RegionTest, ANewBoardInheritsNoMeshOrFlagOfTheLastOne) {
  Chip(1, 1);
  Ice& ice = PlaceIce(1, 1);
  PlaceDirt(2, 2, 1);
  Run(2);
  SlotRenderer* oldIce = Ice::renderer.Get().get();
  SlotRenderer* oldDirt = Dirt::renderers.Get()[1].get();
  // A hit without a context breaks the ice as well.
  At(1, 1)->Hit(nullptr);
  ASSERT_TRUE(ice.destroying());
  Run(3);
  ASSERT_TRUE(Ice::crushed.Get());

  // Only the folder changes here. The kept flag notices on its next read that the folder is
  // another one, and falls back to false without being reset by hand.
  NewBoard();
  EXPECT_FALSE(Ice::crushed.Get());
  ASSERT_NE(oldIce, nullptr);
  ASSERT_NE(oldDirt, nullptr);
  Chip(5, 5);
  PlaceIce(5, 5);
  PlaceDirt(6, 6, 1);
  Run(2);
  // Nothing has destroyed the old folder, so the old meshes still take up their memory. A
  // different pointer therefore proves a new mesh.
  EXPECT_NE(Ice::renderer.Get().get(), oldIce);
  EXPECT_NE(Dirt::renderers.Get()[1].get(), oldDirt);
  EXPECT_EQ(Ice::renderer.Get()->transform().parent(), field->sceneFolder.get());
}

}  // namespace

/*
 * Checks the ingredient rules on a board of seven by four slots. The helpers lay out a standard
 * scene, a path along row 1 with holders under both its ends, and the tests read distances,
 * falling candidates, hit results and reaction steps from it. Later tests cover the pictures of
 * multi-icon chips, their collection flight and the tags shown for slot records. Several tests
 * call TearDown and SetUp themselves between cases, so that each case starts on a fresh board.
 */
#include "match3/content/ingredients.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/live_content.h"
#include "host/core/host.h"
#include "host/core/random.h"
#include "match3/content/content_types.h"
#include "match3/field/field_assistant.h"
#include "match3/field/field_test_kinds.h"
#include "match3/field/hit_context.h"
#include "match3/field/slot.h"
#include "match3/field/slot_settings.h"
#include "match3/field/slot_tag_renderer_attribute.h"
#include "framework/visuals/any_sprite.h"
#include "host/render/renderer.h"
#include "host/render/render_types.h"
#include "framework/common/common_types.h"
#include "framework/visuals/visuals_types.h"
#include "match3/field/static_chip_physics.h"
#include "match3/session/ingredients_goal.h"
#include "match3/session/level_design.h"
#include "match3/session/session_info.h"

namespace {

using field_test::TestChip;
using Kestav::GameCore::ILiveContent;
using Kestav::GameCore::int2;

class IngredientsTest : public field_test::FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    // SetUp also runs in the middle of tests. A pointer kept from the round before would make
    // NewBoard reuse a component of the board just torn down.
    field = nullptr;
    NewBoard();
    MakeBoard(7, 4);
  }
  // Called again within a test, it keeps the assistant and gives it another scene folder; that
  // change of folder is what starts a new board for the values held per board.
  void NewBoard() {
    if (field == nullptr) field = &host::GameObject::Create("Field").AddComponent<FieldAssistant>();
    host::GameObject& folder = host::GameObject::Create("SceneFolder");
    field->sceneFolder = host::Ref<host::Transform>(&folder.transform());
  }
  // Holders at both ends of row 0 and a path along row 1 above them; the
  // holders then measure the path.
  void HoldersAndPath() {
    // The path is laid first, because a holder measures the cells it finds at its setup.
    for (int x = 0; x < 7; ++x) Make<IngredientPath>("IngredientPath", At(x, 1));
    for (int x : {0, 6}) {
      auto& holder = Make<MultiIconIngredientHolder>("IngredientHolder", At(x, 0));
      SlotContent record("IngredientHolder", SlotContent::Type::Modifier);
      // The distances come from this call, made by hand with a bare record.
      holder.OnSetupByContentInfo(At(x, 0), record);
    }
  }
  // The cell must carry a path; the result of In is used without a test for null.
  static int Distance(int x, int y) { return IngredientPath::In(At(x, y))->DistanceToHolder; }
  IngredientChip& Ingredient(int x, int y) { return Make<IngredientChip>("Ingredient", At(x, y)); }
  static std::vector<int2> CandidateCells(int x, int y) {
    std::vector<int2> cells;
    for (Slot* s : IngredientStraightChipPhysic::Candidates(At(x, y))) cells.push_back(s->position);
    // Sorted by x and then y, so the expectations do not depend on the order in which sides and
    // links are visited.
    std::sort(cells.begin(), cells.end(), [](int2 a, int2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return cells;
  }
  // The goal joins the running session's list, where the chips look it up. A target of 0 makes it
  // complete from the start.
  IngredientsGoal& Goal(int target, int active) {
    auto& goal = host::GameObject::Create("IngredientsGoal").AddComponent<IngredientsGoal>();
    goal.targetCount = target;
    goal.activeCount = active;
    SessionInfo::current()->goals.emplace_back(&goal);
    return goal;
  }

  // An ingredient with three pictures told apart by sorting order 10, 11, 12.
  MultiIconIngredientChip& MultiIcon(int x, int y) {
    auto& reg = host::TypeRegistry::Main();
    // The main registry outlives a single test, so types are registered just when it does not know
    // them yet.
    if (reg.Find(typeid(host::SpriteRenderer)) == nullptr) host::RegisterRenderTypes(reg);
    if (reg.Find(typeid(Zelvo::Visuals::PureSprite)) == nullptr) {
      Zelvo::Common::RegisterCommonTypes(reg);
      Zelvo::Visuals::RegisterVisualsTypes(reg);
    }
    auto& chip = Make<MultiIconIngredientChip>("MultiIconIngredient", At(x, y));
    for (int i = 0; i < 3; ++i) {
      host::GameObject& icon = host::GameObject::Create("I" + std::to_string(i));
      icon.SetActive(false);
      icon.AddComponent<host::SpriteRenderer>().SetSortingOrder(10 + i);
      chip.Icons.emplace_back(&icon.AddComponent<Zelvo::Visuals::PureSprite>());
    }
    return chip;
  }
  // Gives -1 when no picture is shown. That lies outside 10 to 12, so a missing picture fails the
  // exact checks and the range check alike.
  static int ShownOrder(const MultiIconIngredientChip& chip) {
    Zelvo::Visuals::AnySprite* icon = chip.GetIcon();
    return icon != nullptr && icon->SpriteRenderer() != nullptr ? icon->SpriteRenderer()->sortingOrder() : -1;
  }

  FieldAssistant* field = nullptr;
};

TEST_F(IngredientsTest, TheStrategyIsListedByItsNameAndTheStaticOneStaysTheDefault) {
  RegisterContentTypes(host::TypeRegistry::Main());
  // The cast to the concrete class shows that the name leads to this strategy and not to another
  // one.
  EXPECT_NE(dynamic_cast<IngredientStraightChipPhysic*>(IChipPhysic::Get("Ingredient Straight").get()), nullptr);
  EXPECT_NE(dynamic_cast<StaticChipPhysics*>(IChipPhysic::defaultPhysic().get()), nullptr);
  // The catalogue registers its kind after the field's; the registry still
  // lists the kinds in their fixed order.
  std::vector<std::string> keys;
  for (const auto& [key, instance] : IChipPhysic::physics()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"Static Chip Physics", "Ingredient Straight", "Straight", "Realistic"}));
  // GetName has to lead back to the name the instance was fetched by.
  EXPECT_EQ(IChipPhysic::GetName(IChipPhysic::Get("Realistic").get()), "Realistic");
  EXPECT_EQ(IChipPhysic::GetName(IChipPhysic::Get("Ingredient Straight").get()), "Ingredient Straight");
}

TEST_F(IngredientsTest, EveryPathCellTakesItsDistanceToTheNearerHolder) {
  HoldersAndPath();
  // The middle cell is 4 from either side: 1 for the cell above the holder and three steps along
  // the row.
  const int expected[] = {1, 2, 3, 4, 3, 2, 1};
  for (int x = 0; x < 7; ++x) EXPECT_EQ(Distance(x, 1), expected[x]) << x;
  // A plain holder measures nothing.
  TearDown();
  // A fresh board is needed here, as the distances already written would hide whether the plain
  // holder measures.
  SetUp();
  Make<IngredientPath>("IngredientPath", At(0, 1));
  Make<IngredientHolder>("IngredientHolder", At(0, 0));
  EXPECT_EQ(Distance(0, 1), IngredientPath::DistanceToHolderNotInitialized);
}

TEST_F(IngredientsTest, AnIngredientWalksDownhillAndIntoAFreeHolderBesideIt) {
  HoldersAndPath();
  Ingredient(2, 1);
  // From distance 3 the cell (1, 1) at 2 is allowed and (3, 1) at 4 is not; the cells above and
  // below have neither path nor holder.
  EXPECT_EQ(CandidateCells(2, 1), (std::vector<int2>{{1, 1}}));
  // Sideways into a holder, here straight below.
  Ingredient(6, 1);
  // The holder is taken, while the path cell (5, 1) at distance 2 is farther than the present 1.
  EXPECT_EQ(CandidateCells(6, 1), (std::vector<int2>{{6, 0}}));
  // Level ground counts as downhill; the top of the path has two ways.
  Ingredient(3, 1);
  // Both neighbours on the row are at 3, below the 4 here, so the occupied one is ruled out by the
  // ingredient placed on it earlier.
  EXPECT_EQ(CandidateCells(3, 1), (std::vector<int2>{{4, 1}}));  // (2, 1) is taken
  // Off the path any path cell beside it will do; on a holder it stays.
  Ingredient(5, 2);
  // Of the four sides just the one below is path; its distance is not compared, since the starting
  // cell has none.
  EXPECT_EQ(CandidateCells(5, 2), (std::vector<int2>{{5, 1}}));
  Ingredient(0, 0);
  // The path cell above is free, so the empty answer comes from standing on a holder.
  EXPECT_TRUE(CandidateCells(0, 0).empty());
}

TEST_F(IngredientsTest, APlainChipKeepsOutOfHoldersAndOfPathCellsAnIngredientStillHasToPass) {
  struct Case {
    const char* what;
    int2 ingredient;  // beside the path cell (3, 1), distance 4
    bool falls;
  };
  // A negative x means that no ingredient is placed. The one at (2, 1) has distance 3, less than
  // 4, and so has passed; the one at (3, 0) stands on no path and counts as still to come.
  const Case cases[] = {
      {"no ingredient near", {-1, -1}, true},
      {"an ingredient nearer the holder", {2, 1}, true},
      {"an ingredient off the path", {3, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HoldersAndPath();
    if (c.ingredient.x >= 0) Ingredient(c.ingredient.x, c.ingredient.y);
    // The chip stands right above the path cell in question, so one candidate means it may fall
    // there and none means it is held back.
    Make<TestChip>("Chip", At(3, 2));
    EXPECT_EQ(CandidateCells(3, 2).size(), c.falls ? 1u : 0u);
    TearDown();
    SetUp();
  }
  // A free holder below is no target either.
  HoldersAndPath();
  // The holder at (0, 0) is empty, so it is refused for being a holder and not for being occupied.
  Make<TestChip>("Chip", At(0, 1));
  EXPECT_TRUE(CandidateCells(0, 1).empty());
}

TEST_F(IngredientsTest, OnlyAHitOnAHolderReachesAnIngredient) {
  HoldersAndPath();
  IngredientChip& off = Ingredient(3, 1);
  IngredientChip& on = Ingredient(0, 0);
  HitContext blast(HitReason::BombExplosion);
  EXPECT_EQ(At(3, 1)->Hit(&blast), 0);
  EXPECT_FALSE(off.destroying());
  // On the holder the hit goes through to the base chip and returns the reward of 1.
  EXPECT_EQ(At(0, 0)->Hit(&blast), on.destroyReward());
  EXPECT_TRUE(on.destroying());
}

// The conditions are cleared one after another on the same goal, so each refusal is caused by the
// one named in its message.
TEST_F(IngredientsTest, NoIngredientIsGeneratedWhileAnyConditionFails) {
  // This chip counts as an ingredient on the board itself: a limit of 1 is already reached, a
  // limit of 2 leaves room for one.
  IngredientChip& reference = Ingredient(3, 3);
  EXPECT_FALSE(reference.GenerationCondition()) << "no goal";
  IngredientsGoal& goal = Goal(0, 5);
  rule->matchDate = 3;
  EXPECT_FALSE(reference.GenerationCondition()) << "goal complete";
  goal.targetCount = 2;
  goal.activeCount = 1;
  EXPECT_FALSE(reference.GenerationCondition()) << "at the active limit";
  goal.activeCount = 2;
  // The counter stands at 3, so a stamp of 3 refuses and the stamp of 2 set below passes.
  IngredientChip::lastDestroyDate.Set(3);
  EXPECT_FALSE(reference.GenerationCondition()) << "one broke in this match";
  IngredientChip::lastDestroyDate.Set(2);
  // A fixed seed gives the same 400 draws on each run.
  host::Random::InitState(5);
  int yes = 0;
  for (int i = 0; i < 400; ++i) yes += reference.GenerationCondition() ? 1 : 0;
  // Six draws in ten succeed.
  EXPECT_GT(yes, 200);
  EXPECT_LT(yes, 280);
}

TEST_F(IngredientsTest, TheLastDestroyStampBelongsToItsBoard) {
  IngredientChip::lastDestroyDate.Set(7);
  NewBoard();
  // The 7 stays with the old board, and the new one reads the default.
  EXPECT_EQ(IngredientChip::lastDestroyDate.Get(), 0);
}

TEST_F(IngredientsTest, TheReactionCollectsEveryIngredientOnAHolderAndRepeatsUntilNoneIsLeft) {
  HoldersAndPath();
  IngredientChip& left = Ingredient(0, 0);
  IngredientChip& right = Ingredient(6, 0);
  IngredientChip& walking = Ingredient(3, 1);
  IngredientChip::lastDestroyDate.Set(4);
  IngredientReaction reaction;
  host::Routine run = reaction.React();
  // The first advance carries out the hits and stops at the yield, so the results can be checked
  // before the pause that follows it.
  ASSERT_TRUE(run.MoveNext());
  const ReactionResult* said = run.Current().As<ReactionResult>();
  ASSERT_NE(said, nullptr);
  EXPECT_EQ(*said, ReactionResult::GravityAndRepeate);
  EXPECT_EQ(IngredientChip::lastDestroyDate.Get(), 0);
  EXPECT_TRUE(left.destroying());
  EXPECT_TRUE(right.destroying());
  // It stands on the path and not on a holder, so the run passes it by.
  EXPECT_FALSE(walking.destroying());
  // Forty steps of 0.05 make two seconds, time for the broken chips to leave before the cell is
  // filled again.
  for (int i = 0; i < 40; ++i) host::Host::Step(0.05f);
  // The third arrives while the field settles; the repeated run takes it.
  At(0, 0)->SetChip(&walking);
  host::Routine again = reaction.React();
  ASSERT_TRUE(again.MoveNext());
  EXPECT_TRUE(walking.destroying());
  for (int i = 0; i < 40; ++i) host::Host::Step(0.05f);
  host::Routine done = reaction.React();
  // With no ingredient on a holder the routine ends before its yield, so the first advance already
  // reports the end.
  EXPECT_FALSE(done.MoveNext());
}

TEST_F(IngredientsTest, AMultiIconIngredientShowsThePictureItsGoalNames) {
  struct Case {
    int goalIcon;  // negative: the level has no multi-icon goal
    int order;     // negative: any of the three
  };
  // An index past the set wraps around: 4 with three pictures gives 4 - 3 = 1, the picture of
  // order 11.
  const Case cases[] = {{0, 10}, {2, 12}, {4, 11}, {-1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.goalIcon);
    if (c.goalIcon >= 0) {
      auto& goal = host::GameObject::Create("Goal").AddComponent<MultiIconIngredientsGoal>();
      goal.SetIconIndex(c.goalIcon);
      SessionInfo::current()->goals.emplace_back(&goal);
    }
    MultiIconIngredientChip& chip = MultiIcon(3, 3);
    chip.OnSetup(At(3, 3));
    ASSERT_NE(chip.GetIcon(), nullptr);
    EXPECT_EQ(chip.GetIcon()->gameObject().name(), "IconReal");
    if (c.order >= 0) {
      EXPECT_EQ(ShownOrder(chip), c.order);
    } else {
      // Without a goal the index is random, so the test accepts any of the three orders.
      EXPECT_GE(ShownOrder(chip), 10);
      EXPECT_LE(ShownOrder(chip), 12);
    }
    // Set up again, it still shows one picture.
    chip.OnSetup(At(3, 3));
    // A second setup has to replace the picture; one added beside the first would make two
    // children.
    EXPECT_EQ(chip.IconContainer->transform().childCount(), 1);
    TearDown();
    SetUp();
  }
}

TEST_F(IngredientsTest, TheMultiIconFlightCarriesTheIngredientsPictureAndAPlainOneTheBaseSprite) {
  auto& goal = host::GameObject::Create("Goal").AddComponent<MultiIconIngredientsGoal>();
  goal.SetIconIndex(1);
  SessionInfo::current()->goals.emplace_back(&goal);
  MultiIconIngredientChip& multi = MultiIcon(2, 2);
  multi.OnSetup(At(2, 2));
  IngredientChip& plain = Ingredient(4, 2);
  // Builds an effect whose own sprite sits on layer "UI" at order 5, values that the chip's
  // pictures do not have, so a copy that took them over can be recognised.
  auto flight = [](const std::string& name) -> MultiIconIngredientCollectionEffect& {
    host::GameObject& object = host::GameObject::Create(name);
    auto& effect = object.AddComponent<MultiIconIngredientCollectionEffect>();
    host::GameObject& icon = host::GameObject::Create("Icon");
    icon.transform().SetParent(&object.transform(), false);
    auto& renderer = icon.AddComponent<host::SpriteRenderer>();
    renderer.SetSortingLayerName("UI");
    renderer.SetSortingOrder(5);
    effect.icon = host::Ref<host::SpriteRenderer>(&renderer);
    return effect;
  };

  MultiIconIngredientCollectionEffect& carrying = flight("Carrying");
  carrying.SetItem(&multi, ItemColor::Uncolored);
  host::Transform& icon = carrying.icon->transform();
  ASSERT_EQ(icon.childCount(), 1);
  const auto copies = icon.GetChild(0).gameObject().GetComponentsInChildren<host::SpriteRenderer>(true);
  ASSERT_EQ(copies.size(), 1u);
  // The copied picture has order 11 on the chip and 5 here, taken from the flight's sprite.
  EXPECT_EQ(copies[0]->sortingOrder(), 5);
  EXPECT_EQ(copies[0]->sortingLayerName(), "UI");
  EXPECT_FALSE(carrying.icon->enabled());
  // The chip keeps its own picture.
  EXPECT_EQ(ShownOrder(multi), 11);

  MultiIconIngredientCollectionEffect& base = flight("Base");
  // A plain ingredient has no picture set, so the base class handles it and its sprite stays
  // switched on.
  base.SetItem(&plain, ItemColor::Uncolored);
  EXPECT_EQ(base.icon->transform().childCount(), 0);
  EXPECT_TRUE(base.icon->enabled());
}

TEST_F(IngredientsTest, TheEditorTagsAskEachKindAboutTheSlotRecord) {
  RegisterContentTypes(host::TypeRegistry::Main());
  auto record = [](std::vector<SlotContent> content) {
    SlotSettings slot(0, 0);
    slot.content = std::move(content);
    return slot;
  };
  SlotContent generator("Generator", SlotContent::Type::Modifier);
  generator["condition_Ingredient"].SetBool(true);
  // The parameter is there but false, which shows that its presence alone is not enough.
  SlotContent closedGenerator("Generator", SlotContent::Type::Modifier);
  closedGenerator["condition_Ingredient"].SetBool(false);
  struct Case {
    const char* what;
    SlotSettings slot;
    std::vector<std::string> tagged;  // in the order of the tags' priorities
  };
  const Case cases[] = {
      {"an empty record", record({}), {}},
      {"a generator dropping ingredients", record({generator}), {"IngredientChip"}},
      {"a generator that does not", record({closedGenerator}), {}},
      {"a holder", record({SlotContent("IngredientHolder", SlotContent::Type::Modifier)}),
       {"IngredientHolder", "MultiIconIngredientHolder"}},
      {"a holder of another name", record({SlotContent("BlueIngredientHolder", SlotContent::Type::Modifier)}),
       {"MultiIconIngredientHolder"}},
      {"a path with water and a teleport",
       record({SlotContent("IngredientPath", SlotContent::Type::Modifier),
               SlotContent("Water", SlotContent::Type::Modifier), SlotContent("Teleport", SlotContent::Type::Modifier)}),
       {"Teleport", "IngredientPath", "Water"}},
  };
  // The kinds come sorted by priority, so the lists are compared in order: Teleport is expected
  // first although its record names the path first.
  const std::vector<SlotTaggedKind> kinds = SlotTagRendererAttribute::Extract();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> tagged;
    for (const SlotTaggedKind& kind : kinds)
      if (kind.attribute.Condition(c.slot)) tagged.push_back(kind.kind);
    EXPECT_EQ(tagged, c.tagged);
  }
}

}  // namespace

/*
 * Plays the collection goals through a level's steps without a real level. Each test sets up a
 * goal template, fills a LevelGoalInfo record, emits a live goal from them and raises the Project
 * events by hand. The results are read from the goal's fields, the HUD counters and the serialized
 * XML. Saves are read back through the template into a fresh record, from which a resumed goal can
 * be emitted.
 */
#include "match3/session/collection_goal.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "host/testing/log_capture.h"
#include "match3/content/ingredients.h"
#include "match3/session/color_collection_goal.h"
#include "match3/session/goal_test_fixture.h"
#include "match3/session/ingredients_goal.h"
#include "match3/session/level_goal_info.h"

using Kestav::GameCore::Content;

namespace {
// A content without a colour, which the colour goal has to pass over. No test saves it, so both
// overrides stay empty.
class PlainPiece : public ISlotContent {
 public:
  void Serialize(pugi::xml_node) override {}
  void Deserialize(pugi::xml_node, SlotContent&) override {}
};
}  // namespace

class CollectionGoalTest : public GoalFixture {
 protected:
  // Emits a new goal on each call, so one template can serve several live goals in a test. SetInfo
  // runs before Initialize, so the record's values are already in the goal when it initializes.
  template <class G>
  static G* Live(G& goalTemplate, LevelGoalInfo& info, SessionInfo* session = nullptr) {
    G* goal = Content::Emit<G>(&goalTemplate);
    goal->SetInfo(info, session);
    goal->Initialize();
    return goal;
  }
  // The goal's HUD counters, subscribed and showing the current values.
  static std::vector<TargetCounter*> Hud(ILevelGoal& goal) {
    auto counters = goal.GetCurrentCounters(nullptr);
    for (auto* c : counters) goal.SubsribeToUpdate(c);
    goal.ForceUpdateCounters();
    return counters;
  }
  // Raises the event only. The content is not killed by it, so it still counts as a live copy
  // unless the test calls Kill itself.
  static void Destroying(ISlotContent* c) { Project::onSlotContentPrepareToDestroy.Raise(c); }
};

TEST_F(CollectionGoalTest, CountModeStopsAtZeroAndCompletesItsCounter) {
  auto& t = GoalTemplate<CollectionGoal>("CollectGoal");
  t.target = host::Ref<ISlotContent>(Content::GetTemplate<ISlotContent>("Piece"));
  LevelGoalInfo info(&t);
  info["count"].SetInt(2);
  CollectionGoal* goal = Live(t, info);
  ASSERT_FALSE(goal->toDestroyAllTargets);
  TargetCounter* counter = Hud(*goal).at(0);
  EXPECT_EQ(Text(counter), "2");

  Destroying(Emit("Other"));  // another kind
  EXPECT_EQ(goal->count, 2);
  // No collectionEffect is set here, so the count falls during the raise itself and the counter
  // can be checked on the next line.
  Destroying(Emit("Piece"));
  EXPECT_EQ(Text(counter), "1");
  EXPECT_FALSE(goal->IsComplete());
  Destroying(Emit("Piece"));
  Destroying(Emit("Piece"));  // once the count is reached, targets are ignored
  EXPECT_EQ(goal->count, 0);
  EXPECT_TRUE(goal->IsComplete());
  EXPECT_TRUE(counter->complete);

  pugi::xml_document doc;
  goal->Serialize(doc.append_child("CollectGoal"));
  EXPECT_STREQ(doc.child("CollectGoal").attribute("count").value(), "0");
  // The goal never held 7, so finding it in the record proves that it was read from the XML.
  doc.child("CollectGoal").attribute("count").set_value("7");
  LevelGoalInfo restored(&t);
  t.Deserialize(doc.child("CollectGoal"), restored);
  EXPECT_EQ(restored["count"].Int(), 7);
}

// A count goal saved on its way and read back for the resumed level: one
// saved at its end (or past it, after flights overshot) stays finished with
// targets still on the board; it never turns into "collect them all".
TEST_F(CollectionGoalTest, ACountGoalResumesWithTheCountItWasSavedAt) {
  struct Case {
    int saved;
    bool complete;
  };
  // Completion means a count below 1: 3 and 1 are still open, while 0 and -2 are finished.
  const Case cases[] = {{3, false}, {1, false}, {0, true}, {-2, true}};
  auto& t = GoalTemplate<CollectionGoal>("CollectGoal");
  t.target = host::Ref<ISlotContent>(Content::GetTemplate<ISlotContent>("Piece"));
  // With an empty board a collect-all goal is complete too, so the completion checks for 0 and -2
  // could not tell the two modes apart.
  Emit("Piece");  // a target left on the board
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    LevelGoalInfo info(&t);
    info["count"].SetInt(5);
    CollectionGoal* playing = Live(t, info);
    // Set directly, since playing down to -2 would need overlapping flights.
    playing->count = c.saved;
    pugi::xml_document doc;
    playing->Serialize(doc.append_child("CollectGoal"));

    LevelGoalInfo restored(&t);
    t.Deserialize(doc.child("CollectGoal"), restored);
    CollectionGoal* resumed = Live(t, restored);
    EXPECT_FALSE(resumed->toDestroyAllTargets);
    EXPECT_EQ(resumed->count, c.saved);
    EXPECT_EQ(resumed->IsComplete(), c.complete);
    EXPECT_EQ(Hud(*resumed).at(0)->complete, c.complete);
    // Saved again, it says the same.
    pugi::xml_document again;
    resumed->Serialize(again.append_child("CollectGoal"));
    EXPECT_EQ(again.child("CollectGoal").attribute("count").as_int(), c.saved);
  }
}

TEST_F(CollectionGoalTest, CollectAllCountsWhatIsLeftOnTheBoard) {
  auto& t = GoalTemplate<CollectionGoal>("CollectGoal");
  t.target = host::Ref<ISlotContent>(Content::GetTemplate<ISlotContent>("Piece"));
  LevelGoalInfo info(&t);  // no "count": collect them all
  CollectionGoal* goal = Live(t, info);
  EXPECT_TRUE(goal->toDestroyAllTargets);
  EXPECT_TRUE(goal->IsComplete());  // nothing on the board yet
  // No live copy of the target exists, so there is no slot to steer towards.
  EXPECT_EQ(goal->ChangeDeepIndex(), 0);

  ISlotContent* a = Emit("Piece");
  ISlotContent* b = Emit("Piece");
  Emit("Other");
  TargetCounter* counter = Hud(*goal).at(0);
  EXPECT_EQ(Text(counter), "2");
  EXPECT_FALSE(goal->IsComplete());

  // Kill has to come before the event: CountTargetsLeft leaves out only contents that are already
  // being destroyed, so without it the counter would still show 2.
  a->Kill();
  Destroying(a);
  EXPECT_EQ(Text(counter), "1");
  b->Kill();
  Destroying(b);
  EXPECT_TRUE(goal->IsComplete());
  EXPECT_TRUE(counter->complete);

  pugi::xml_document doc;
  goal->Serialize(doc.append_child("CollectGoal"));
  // The absent attribute leaves a restored record without a count, and SetInfo then chooses
  // collect-all again.
  EXPECT_FALSE(doc.child("CollectGoal").attribute("count"));

  // The preview's target is the number of design cells holding the target.
  LevelDesign design;
  for (const char* name : {"Piece", "Other", "Piece"}) {
    SlotSettings s(static_cast<int>(design.slots.size()), 0);
    s.content.emplace_back(name, SlotContent::Type::Chip);
    design.slots.push_back(s);
  }
  // The record has neither a count nor the collected mark, so the template scans the design. Two
  // of its three cells name Piece, which gives 2; the contents emitted above play no part.
  auto preview = t.GetPreviewCounters(nullptr, &design, &info, ILevelGoal::PreviewType::Target);
  ASSERT_EQ(preview.size(), 1u);
  EXPECT_EQ(Text(preview[0]), "2");
}

TEST_F(CollectionGoalTest, ColorCollectionFollowsTheMaskAndIgnoresOtherContents) {
  Add(Template<PlainPiece>("Plain"));
  auto& t = GoalTemplate<ColorCollectionGoal, TargetCounterColor>("ColorGoal", "ColorCounter");
  SessionInfo session;
  // The goal works with the mapped colours: the 3 of count_0 goes to Blue and the 1 of count_1 to
  // Yellow, so destroying a Red piece changes nothing.
  session.colorMask.emplace(ItemColor::Red, ItemColor::Blue);
  session.colorMask.emplace(ItemColor::Green, ItemColor::Yellow);
  LevelGoalInfo info(&t);
  info["count"].SetInt(5000);  // far more colours than the level has: said once for them all
  info["count_0"].SetInt(3);
  info["count_1"].SetInt(1);
  host::testing::LogCapture log;
  ColorCollectionGoal* goal = Live(t, info, &session);
  // The mask holds two colours, so indices 0 and 1 are valid and the rest of the 5000, 2 to 4999,
  // are reported as one range.
  EXPECT_EQ(log.Count("ColorCollectionGoal: SetInfo: colours 2 to 4999 are not among the level's colours"), 1);
  EXPECT_EQ(log.Entries().size(), 1u);
  ASSERT_EQ(goal->colorTarget.size(), 2u);

  auto counters = Hud(*goal);
  ASSERT_EQ(counters.size(), 2u);
  EXPECT_EQ(static_cast<TargetCounterColor*>(counters[0])->color(), ItemColor::Blue);
  EXPECT_EQ(Text(counters[0]), "3");
  EXPECT_EQ(Text(counters[1]), "1");

  // Needs a content whose colored() is not null, so the Plain piece is raised without it.
  auto paint = [](ISlotContent* c, ItemColor color) {
    c->colored()->SetColor(color);
    return c;
  };
  Destroying(Emit("Plain"));                           // no colour
  Destroying(paint(Emit("Piece"), ItemColor::Red));    // not listed
  Destroying(paint(Emit("Piece"), ItemColor::Blue));
  Destroying(paint(Emit("Other"), ItemColor::Yellow));
  Destroying(paint(Emit("Other"), ItemColor::Yellow));  // already reached
  EXPECT_EQ(goal->colorTarget.at(ItemColor::Blue), 2);
  EXPECT_EQ(goal->colorTarget.at(ItemColor::Yellow), 0);
  EXPECT_EQ(Text(counters[0]), "2");
  EXPECT_TRUE(counters[1]->complete);
  EXPECT_FALSE(goal->IsComplete());

  pugi::xml_document doc;
  goal->Serialize(doc.append_child("ColorGoal"));
  // One number per colour in index order: Blue has 2 left and Yellow 0.
  EXPECT_STREQ(doc.child("ColorGoal").attribute("count").value(), "2,0");
  LevelGoalInfo restored(&t);
  t.Deserialize(doc.child("ColorGoal"), restored);
  // This is the number of colours in the list, not an amount to collect; it only happens to equal
  // count_0 here.
  EXPECT_EQ(restored["count"].Int(), 2);
  EXPECT_EQ(restored["count_0"].Int(), 2);
  EXPECT_EQ(restored["count_1"].Int(), 0);
  ColorCollectionGoal* again = Live(t, restored, &session);
  EXPECT_EQ(again->colorTarget.at(ItemColor::Blue), 2);

  // An entry that is not a number must throw, not pass as 0.
  doc.child("ColorGoal").attribute("count").set_value("2,x");
  LevelGoalInfo damaged(&t);
  EXPECT_THROW(t.Deserialize(doc.child("ColorGoal"), damaged), Kestav::GameCore::FormatError);
}

TEST_F(CollectionGoalTest, IngredientsGoalsKeepTheirOwnCounts) {
  host::Reflect<IngredientChip>(host::TypeRegistry::Main(), "IngredientChip", "IChip");
  Add(Template<IngredientChip>("Ingredient"));
  auto& t = GoalTemplate<IngredientsGoal>("IngredientsGoal");
  // Two records on one template: each ingredient event must lower both live goals, each from its
  // own start, 2 to 1 and 5 to 4.
  LevelGoalInfo first(&t), second(&t);
  first["target"].SetInt(2);
  first["active"].SetInt(1);
  second["target"].SetInt(5);
  second["active"].SetInt(3);
  IngredientsGoal* a = Live(t, first);
  IngredientsGoal* b = Live(t, second);
  TargetCounter* counter = Hud(*a).at(0);

  // Ingredient goals are driven by onSlotContentDestroyed, not by the prepare-to-destroy event
  // that the other goals here listen to.
  Project::onSlotContentDestroyed.Raise(Emit("Piece"));  // not an ingredient
  Project::onSlotContentDestroyed.Raise(Emit("Ingredient"));
  EXPECT_EQ(a->targetCount, 1);
  EXPECT_EQ(b->targetCount, 4);
  EXPECT_EQ(a->activeCount, 1);
  EXPECT_EQ(b->activeCount, 3);
  EXPECT_EQ(Text(counter), "1");
  Project::onSlotContentDestroyed.Raise(Emit("Ingredient"));
  EXPECT_TRUE(a->IsComplete());
  EXPECT_TRUE(counter->complete);
  EXPECT_FALSE(b->IsComplete());

  pugi::xml_document doc;
  b->Serialize(doc.append_child("IngredientsGoal"));
  LevelGoalInfo restored(&t);
  t.Deserialize(doc.child("IngredientsGoal"), restored);
  // Two ingredients took the target from 5 to 3. The active value was 3 from the start and is
  // saved separately.
  EXPECT_EQ(restored["target"].Int(), 3);
  EXPECT_EQ(restored["active"].Int(), 3);
}

TEST_F(CollectionGoalTest, FlightsCountWhenTheyLandAndMayOvershoot) {
  host::GameObject& fx = Add(Template<CollectionEffect>("Flight"));
  fx.GetComponent<CollectionEffect>()->speed = Kestav::GameCore::FloatRange(5.0f);
  auto& t = GoalTemplate<CollectionGoal>("CollectGoal");
  t.target = host::Ref<ISlotContent>(Content::GetTemplate<ISlotContent>("Piece"));
  t.collectionEffect = host::Ref<CollectionEffect>(fx.GetComponent<CollectionEffect>());
  LevelGoalInfo info(&t);
  info["count"].SetInt(1);
  CollectionGoal* goal = Live(t, info);
  TargetCounter* counter = Hud(*goal).at(0);

  // Two targets go in one move while the count is still positive: both fly.
  for (int i = 0; i < 2; ++i) {
    ISlotContent* piece = Emit("Piece");
    piece->transform().SetPosition(host::Vector3(4.0f, 3.0f, 0.0f));
    Destroying(piece);
  }
  // Neither flight has landed, so the count is still 1, which is what let the second piece launch
  // as well.
  EXPECT_EQ(goal->count, 1);
  // Gravity stays locked while the flights are under way.
  EXPECT_FALSE(ISlotContent::gravityLockers.empty());
  // Stops as soon as both flights have landed, or after 60 steps of 0.02, 1.2 seconds of game
  // time, so a flight that never lands fails the check below and does not hang the test.
  for (int frame = 0; frame < 60 && goal->count > -1; ++frame) host::Host::Step(0.02f);
  EXPECT_EQ(goal->count, -1);
  // At -1 the goal still counts as complete, since anything below 1 does.
  EXPECT_TRUE(goal->IsComplete());
  EXPECT_TRUE(counter->complete);
}

/*
 * Drives the goal counters through their visible state: label text, active flags, the running
 * animation clip and the child objects they create. The simpler tests build one counter by hand
 * through the Counter helper and call it directly. The panel test goes the long way, from a level
 * design through a session and an emitted goal to the counters that TargetPanel and its previews
 * create, so the steps of that setup depend on each other. Frames are stepped by hand where a
 * replaced object has to go first.
 */
#include "match3/session/target_counter.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/common/common_types.h"
#include "framework/visuals/any_sprite.h"
#include "framework/visuals/visuals_types.h"
#include "match3/session/collection_goal.h"
#include "match3/session/goal_test_fixture.h"
#include "match3/session/level_goal_info.h"

using Kestav::GameCore::Content;

class TargetCounterTest : public GoalFixture {
 protected:
  // A counter made by hand, with an animator that knows "Complete" and "Failed".
  template <class C>
  static C& Counter() {
    // The object stays inactive while it is put together, so the counter is enabled with its
    // animator, label and CounterObject already in place.
    host::GameObject& o = host::GameObject::Create("Counter");
    o.SetActive(false);
    auto& animator = o.AddComponent<ContentAnimator>();
    // Two named clips are enough: the tests compare current_clip with these names and do not look
    // at what a clip plays.
    for (const char* name : {"Complete", "Failed"})
      animator.clips.push_back({name, std::make_shared<host::AnimationClip>(name)});
    // The Text sits on a child object, which is also the CounterObject, so hiding the number
    // leaves the counter and its animator active.
    host::GameObject& labels = host::GameObject::Create("Labels");
    labels.transform().SetParent(&o.transform(), false);
    labels.AddComponent<host::ui::Text>();
    C& c = o.AddComponent<C>();
    c.CounterObject = host::Ref<host::GameObject>(&labels);
    o.SetActive(true);
    return c;
  }
  static std::string Label(VimoTargetCounter& c) { return c.richTextLabelUI->text; }
};

TEST_F(TargetCounterTest, VimoCounterShowsZeroOnlyWhenAsked) {
  auto& c = Counter<VimoTargetCounter>();
  // With IsShowingNull still off, a "0" leaves the label at its empty starting text; once the flag
  // is set the same call writes it.
  c.ShowValue("0");
  EXPECT_EQ(Label(c), "");
  c.IsShowingNull = true;
  c.ShowValue("0");
  EXPECT_EQ(Label(c), "0");
  c.ShowValue("12");
  EXPECT_EQ(Label(c), "12");
}

TEST_F(TargetCounterTest, FailedShowsOnlyOnIncompleteCounters) {
  auto& open = Counter<VimoTargetCounter>();
  // An open counter reacts to a failure with the "Failed" clip and hides its number.
  open.ShowFailedIfNotComplete();
  EXPECT_EQ(open.animator->current_clip, "Failed");
  // The number counts as hidden when either the CounterObject or the label's own object is off, so
  // both ways of hiding pass.
  EXPECT_FALSE(open.CounterObject->activeSelf() && open.richTextLabelUI->gameObject().activeSelf());

  auto& done = Counter<VimoTargetCounter>();
  done.Complete();
  EXPECT_TRUE(done.complete);
  EXPECT_EQ(done.animator->current_clip, "Complete");
  // Completion wins: a later failure call leaves the "Complete" clip running.
  done.ShowFailedIfNotComplete();
  EXPECT_EQ(done.animator->current_clip, "Complete");
}

TEST_F(TargetCounterTest, IngredientCounterHidesTheNumberOfASingleIngredient) {
  auto& c = Counter<TargetCounterMultiIconIngredient>();
  // Two ingredients need a number, a single one is told by its icon alone, so "2" shows the
  // CounterObject and "1" hides it.
  c.ShowValue("2");
  EXPECT_TRUE(c.CounterObject->activeSelf());
  c.ShowValue("1");
  EXPECT_FALSE(c.CounterObject->activeSelf());
  // A failure switches the CounterObject back on although the last value, "1", had hidden it.
  c.ShowFailedIfNotComplete();
  EXPECT_TRUE(c.CounterObject->activeSelf());

  // A fresh counter, because the first one has already been through the failure; completion must
  // bring the hidden CounterObject back as well.
  auto& completed = Counter<TargetCounterMultiIconIngredient>();
  completed.ShowValue("1");
  completed.Complete();
  EXPECT_TRUE(completed.CounterObject->activeSelf());
}

TEST_F(TargetCounterTest, IngredientCounterLoadsTheIconOfItsIndex) {
  auto& c = Counter<TargetCounterMultiIconIngredient>();
  for (const char* name : {"Carrot", "Cherry"}) {
    host::GameObject& icon = host::GameObject::Create(name);
    // The icon templates are inactive objects that the counter copies from; the copy is recognised
    // below by its name "Icon".
    icon.SetActive(false);
    c.Icons.emplace_back(&icon);
  }
  c.nodeTarget = host::Ref<host::Transform>(&c.transform());
  // With two icons, index 3 gives 3 % 2 = 1, which is "Cherry".
  c.LoadIcon(3);  // wraps to the second
  ASSERT_TRUE(c.icon);
  EXPECT_EQ(c.icon->name(), "Icon");
  EXPECT_EQ(c.icon->transform().parent(), &c.transform());
  host::GameObject* first = c.icon.get();
  c.LoadIcon(-1);  // a random one replaces the icon shown
  // One frame lets the replaced icon go before the counter's reference is read again.
  host::Host::Step(0.02f);
  EXPECT_NE(c.icon.get(), nullptr);
  EXPECT_NE(c.icon.get(), first);
}

TEST_F(TargetCounterTest, EnablingThePanelAgainReplacesItsCounters) {
  auto& t = GoalTemplate<CollectionGoal>("CollectGoal");
  t.target = host::Ref<ISlotContent>(Content::GetTemplate<ISlotContent>("Piece"));
  LevelDesign design;
  LevelGoalInfo info(&t);
  // The count of 3 is the number followed through the rest of the test: the panel shows "3", one
  // destroyed piece makes it "2", and the Target preview still reads 3 from the design.
  info["count"].SetInt(3);
  design.goals.push_back(info);
  // The session takes ownership of the object handed in, and the raw pointer that comes back is
  // used for the rest of the setup.
  SessionInfo* session = SessionInfo::SetCurrent(std::make_unique<SessionInfo>());
  auto* goal = Content::Emit<CollectionGoal>(&t);
  goal->SetInfo(design.goals[0], session);
  // The goal has to be in the session before the panel is added, because the panel is enabled at
  // once and makes its counters from the session's goals.
  session->goals.emplace_back(goal);

  host::GameObject& panelObject = host::GameObject::Create("Panel");
  panelObject.AddComponent<TargetPanel>();  // enabled at once
  ASSERT_EQ(panelObject.transform().childCount(), 1);
  TargetCounter* first = panelObject.transform().GetChild(0).gameObject().GetComponent<TargetCounter>();
  EXPECT_EQ(Text(first), "3");
  // Switching the panel off and on must leave one counter, not two.
  panelObject.SetActive(false);
  panelObject.SetActive(true);
  host::Host::Step(0.02f);  // the old counter goes at the end of the frame
  ASSERT_EQ(panelObject.transform().childCount(), 1);
  host::Ref<TargetCounter> second(panelObject.transform().GetChild(0).gameObject().GetComponent<TargetCounter>());
  EXPECT_NE(second.get(), first);

  Project::onSlotContentPrepareToDestroy.Raise(Emit("Piece"));
  // The replaced counter must also be gone from the goal's own list, or the goal would go on
  // updating it.
  EXPECT_EQ(goal->counters.size(), 1u);
  EXPECT_EQ(Text(second.get()), "2");

  // Previews: the design's target, the live value, and the lose page's "Failed".
  LevelDesign::selected = &design;
  for (auto [type, expected] : {std::pair{TargetPanelPreview::PreviewType::Target, "3"},
                                std::pair{TargetPanelPreview::PreviewType::Current, "2"}}) {
    // Built inactive so that the type is set before enabling makes the preview's counters.
    host::GameObject& p = host::GameObject::Create("Preview");
    p.SetActive(false);
    p.AddComponent<TargetPanelPreview>().type = type;
    p.SetActive(true);
    ASSERT_EQ(p.transform().childCount(), 1);
    EXPECT_EQ(Text(p.transform().GetChild(0).gameObject().GetComponent<TargetCounter>()), expected);
  }
  host::GameObject& lose = host::GameObject::Create("Lose");
  lose.SetActive(false);
  lose.AddComponent<TargetPanelPreviewByFailed>().type = TargetPanelPreview::PreviewType::Current;
  lose.SetActive(true);
  ASSERT_EQ(lose.transform().childCount(), 1);
  auto* failed = lose.transform().GetChild(0).gameObject().GetComponent<VimoTargetCounter>();
  // The failed page hides the label even though the type is Current, which showed "2" above.
  EXPECT_FALSE(failed->richTextLabelUI->gameObject().activeSelf());
  // The design is a local of this test, so the static pointer is cleared before it goes out of
  // scope.
  LevelDesign::selected = nullptr;
}

TEST_F(TargetCounterTest, MultiIconColourCounterAddsAFrameworkSpriteIconPerColour) {
  Zelvo::Common::RegisterCommonTypes(host::TypeRegistry::Main());
  Zelvo::Visuals::RegisterVisualsTypes(host::TypeRegistry::Main());
  auto& c = Counter<TargetCounterMultiIconColor>();
  host::GameObject& node = host::GameObject::Create("Node");
  c.nodeTarget = host::Ref<host::Transform>(&node.transform());
  host::GameObject& icon = host::GameObject::Create("Star");
  icon.SetActive(false);
  c.Icons.emplace_back(&icon.AddComponent<Zelvo::Visuals::PureSprite>());
  // Each colour adds an icon under nodeTarget, so two calls give two children, while color()
  // reports the last one set.
  c.SetColor(ItemColor::Red);
  c.SetColor(ItemColor::Blue);
  EXPECT_EQ(c.color(), ItemColor::Blue);
  ASSERT_EQ(node.transform().childCount(), 2);
  for (int i = 0; i < 2; ++i) {
    const host::GameObject& made = node.transform().GetChild(i).gameObject();
    EXPECT_EQ(made.name(), "Icon");
    EXPECT_NE(made.GetComponent<Zelvo::Visuals::AnySprite>(), nullptr);
  }
}

/*
 * Checks how a level's icon set is chosen, how a filter component shows or hides an object by the
 * current rule's answer, and how the service supplies the helper of the level in focus. The tests
 * steer the code through two statics, the last icon set and LevelDesign::selected, so each sets
 * them before acting. Service and filter objects are built inactive and switched on once their
 * fields are filled, because activation is what makes them act.
 */
#include "match3/session/level_rule_helper.h"

#include <gtest/gtest.h>

#include "host/ui/layout_group.h"
#include "host/ui/rect_transform.h"

#include <set>
#include <string>

#include "framework/common/globals.h"
#include "host/core/game_object.h"
#include "host/data/device.h"
#include "match3/rules/match_three_swap_rule.h"
#include "match3/session/filter_by_level_rule.h"
#include "match3/session/level_design.h"
#include "match3/session/session_test_fixture.h"
#include "title/zqk_service.h"
#include "title/zqk_service_platform.h"

namespace {

class LevelRuleHelperTest : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    // The last set is static and outlives a test. It is cleared here and in TearDown so that a
    // random choice does not depend on the test that ran before.
    LevelRuleHelper::mLastIconSetIndex = -1;
    helper = &host::GameObject::Create("Helper").AddComponent<LevelRuleHelper>();
    helper->IconSetIndices = {0, 1, 2, 3};
    rule = &host::GameObject::Create("Rule").AddComponent<ExtendedMatchThreeSwapRule>();
  }
  void TearDown() override {
    LevelRuleHelper::mLastIconSetIndex = -1;
    SessionFixture::TearDown();
  }
  LevelRuleHelper* helper = nullptr;
  ExtendedMatchThreeSwapRule* rule = nullptr;
};

// Every case avoids the random branch: either the range shrinks to one set or the design names
// one. The last set left by the previous case therefore has no influence, and the cases may run in
// any order.
TEST_F(LevelRuleHelperTest, FixedChoicesFollowTheRangeAndTheDesign) {
  struct Case {
    const char* name;
    // Zero sets cut the upper bound to -1, which is then raised to the lower one.
    int sets;
    bool extended;
    int min, max;
    // The design's wish; -1 means none and appears only where the range comes down to one set.
    int iconSet;
    int expected;
  } cases[] = {
      {"not an extended rule: the range is 0..0", 4, false, 0, 0, 3, 0},
      {"one-set range", 4, true, 2, 2, -1, 2},
      {"range beyond the sets is cut to the last set", 4, true, 3, 9, -1, 3},
      {"negative min is raised to 0, max below min raised", 4, true, -5, -7, -1, 0},
      {"no icon sets at all", 0, true, 0, 3, 2, 0},
      {"design's set inside the range", 4, true, 1, 3, 1, 2},
      {"design's set larger than the range wraps around", 4, true, 1, 3, 4, 2},
      {"design's set 0 is the range's first", 4, true, 1, 2, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the length of the list matters to the choice, so its values are all 0.
    helper->IconSetIndices.assign(static_cast<std::size_t>(c.sets), 0);
    rule->IconRangeMin = c.min;
    rule->IconRangeMax = c.max;
    LevelDesign design;
    design.iconSet = c.iconSet;
    // A leftover pick from an earlier level, which Initialize has to reset to -1.
    helper->mIconOfIngredient = 5;
    helper->Initialize(&design, c.extended ? rule : nullptr);
    EXPECT_EQ(helper->GetIconSetIndex(), c.expected);
    // A fixed choice is remembered too, so that a later random one can avoid it.
    EXPECT_EQ(LevelRuleHelper::mLastIconSetIndex, c.expected);
    EXPECT_EQ(helper->mIconOfIngredient, -1);
  }
}

TEST_F(LevelRuleHelperTest, RandomChoiceStaysInRangeAndNeverRepeatsThePreviousSet) {
  for (int max : {2, 3}) {  // ranges of two and three sets
    SCOPED_TRACE(max);
    rule->IconRangeMin = 1;
    rule->IconRangeMax = max;
    LevelRuleHelper::mLastIconSetIndex = 0;  // outside the range: any set may come
    LevelDesign design;                      // iconSet -1: random
    std::set<int> seen;
    // Differs from every possible set, so the first draw passes the check for repeats.
    int previous = -1;
    // After the first draw a range of two can only alternate, while a range of three has two
    // candidates each time. 200 rounds make it practically certain that every set turns up.
    for (int i = 0; i < 200; ++i) {
      helper->Initialize(&design, rule);
      const int index = helper->GetIconSetIndex();
      EXPECT_GE(index, 1);
      EXPECT_LE(index, max);
      EXPECT_NE(index, previous);
      previous = index;
      seen.insert(index);
    }
    // The range starts at 1, so its upper bound is also its size: 1..3 holds three sets.
    EXPECT_EQ(static_cast<int>(seen.size()), max);  // every set of the range comes up
  }
}

// ---- filtering ----

class FilteringRule : public LevelRule, public ILevelRuleFiltering {
 public:
  // Accepts a single word, so a test gets either answer from the same rule by changing the
  // filter's word.
  bool ChecFilter(const std::string& filter) override { return filter == "Story"; }
};

class FilterByLevelRuleTest : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    filtered = &host::GameObject::Create("Filtered");
  }
  Qv::ZQKService& MakeService() {
    host::GameObject& object = host::GameObject::Create("Service");
    // Inactive until the platform list below is filled, so the service does not start without it.
    object.SetActive(false);
    auto& service = object.AddComponent<Qv::ZQKService>();
    object.AddComponent<Qv::ZQKServicePlatform>().Platforms = {Zelvo::Common::Globals::Platforms::Desktop};
    object.SetActive(true);
    return service;
  }
  // A filter on an inactive object, enabled by activating it.
  void RunFilter(const std::string& word, FilterByLevelRule::Actions action, FilterByLevelRule::Actions fallback,
                 bool withTarget = true) {
    host::GameObject& object = host::GameObject::Create("Filter");
    // The fields must be set before the activation at the end, since that is when the filter reads
    // them.
    object.SetActive(false);
    auto& filter = object.AddComponent<FilterByLevelRule>();
    filter.Filter = word;
    filter.Action = action;
    filter.DefaultAction = fallback;
    if (withTarget) filter.FilteredObject = host::Ref<host::GameObject>(filtered);
    object.SetActive(true);
  }
  host::GameObject* filtered = nullptr;
  // A member rather than a local, so that LevelDesign::selected can point at it for the whole
  // test.
  LevelDesign design;
};

TEST_F(FilterByLevelRuleTest, TheRuleAnswerPicksTheActionElseTheDefault) {
  using A = FilterByLevelRule::Actions;
  MakeService();
  auto& filtering = host::GameObject::Create("StoryRule").AddComponent<FilteringRule>();
  // A plain LevelRule does not implement ILevelRuleFiltering, so it cannot be asked and the
  // default action has to hold.
  auto& plain = host::GameObject::Create("PlainRule").AddComponent<LevelRule>();
  struct Case {
    const char* name;
    LevelRule* rule;
    std::string word;
    A action, fallback;
    bool expectedActive;
  } cases[] = {
      {"rule answers true: Action", &filtering, "Story", A::Deactivate, A::Activate, false},
      {"rule answers true: Action activates", &filtering, "Story", A::Activate, A::Deactivate, true},
      {"rule answers false: DefaultAction", &filtering, "Other", A::Activate, A::Deactivate, false},
      {"rule without filtering: DefaultAction", &plain, "Story", A::Deactivate, A::Activate, true},
      {"no level in focus: DefaultAction", nullptr, "Story", A::Activate, A::Deactivate, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from the opposite of the expected state, so a filter that does nothing fails the
    // case.
    filtered->SetActive(!c.expectedActive);
    design.type = host::Ref<LevelRule>(c.rule);
    // A case without a rule stands for no level in focus.
    LevelDesign::selected = c.rule != nullptr ? &design : nullptr;
    RunFilter(c.word, c.action, c.fallback);
    EXPECT_EQ(filtered->activeSelf(), c.expectedActive);
  }
}

// The filter's own row or column lines its children up as it acts: a
// hidden child leaves no gap even before the next frame.
TEST_F(FilterByLevelRuleTest, TheRowOnTheFiltersObjectIsLaidOutAtOnce) {
  using A = FilterByLevelRule::Actions;
  MakeService();
  auto& filtering = host::GameObject::Create("StoryRule").AddComponent<FilteringRule>();
  design.type = host::Ref<LevelRule>(&filtering);
  LevelDesign::selected = &design;
  host::GameObject& object = host::GameObject::Create("Filter");
  object.AddComponent<host::ui::RectTransform>().SetSizeDelta({300.0f, 100.0f});
  auto& row = object.AddComponent<host::ui::HorizontalLayoutGroup>();
  auto child = [&](const char* name) -> host::ui::RectTransform& {
    host::GameObject& c = host::GameObject::Create(name);
    c.transform().SetParent(&object.transform(), false);
    auto& rect = c.AddComponent<host::ui::RectTransform>();
    rect.SetSizeDelta({100.0f, 100.0f});
    return rect;
  };
  host::ui::RectTransform& hidden = child("Hidden");
  host::ui::RectTransform& kept = child("Kept");
  // Lays the row out by hand to get a known starting position without waiting for a frame.
  row.SetLayoutHorizontal();
  // Two children of width 100 fill 200 around the middle of the row, so their centres lie at -50
  // and 50.
  ASSERT_FLOAT_EQ(kept.anchoredPosition().x, 50.0f);  // beside the other
  object.SetActive(false);
  auto& filter = object.AddComponent<FilterByLevelRule>();
  filter.Filter = "Story";
  filter.Action = A::Deactivate;
  filter.DefaultAction = A::Activate;
  filter.FilteredObject = host::Ref<host::GameObject>(&hidden.gameObject());
  // The test makes no layout call after this, so the new position of the kept child can only come
  // from the filter's activation.
  object.SetActive(true);
  EXPECT_FALSE(hidden.gameObject().activeSelf());
  // Alone in the row: centred.
  EXPECT_FLOAT_EQ(kept.anchoredPosition().x, 0.0f);
}

TEST_F(FilterByLevelRuleTest, WithoutServiceTheDefaultHoldsAndWithoutTargetNothingHappens) {
  using A = FilterByLevelRule::Actions;
  auto& filtering = host::GameObject::Create("StoryRule").AddComponent<FilteringRule>();
  design.type = host::Ref<LevelRule>(&filtering);
  LevelDesign::selected = &design;
  // The rule would accept "Story" and activate the object, so finding it inactive shows that the
  // default was used.
  RunFilter("Story", A::Activate, A::Deactivate);  // no service: the rule is not asked
  EXPECT_FALSE(filtered->activeSelf());
  MakeService();
  // With the service present the rule now answers true, but the filter has no object to act on, so
  // the earlier state remains.
  RunFilter("Story", A::Activate, A::Deactivate, /*withTarget=*/false);
  EXPECT_FALSE(filtered->activeSelf());
}

// The service keeps the helper of the level in focus: the rule's own, else a
// clone of its default one, initialised for the level.
using CurrentHelperTest = FilterByLevelRuleTest;

TEST_F(CurrentHelperTest, TheServiceFindsOrClonesTheHelperAndInitialisesIt) {
  EXPECT_EQ(LevelRuleHelper::Current(), nullptr);  // no service
  Qv::ZQKService& service = MakeService();
  EXPECT_EQ(LevelRuleHelper::Current(), nullptr);  // no level in focus

  auto& rule = host::GameObject::Create("Extended").AddComponent<ExtendedMatchThreeSwapRule>();
  rule.IconRangeMin = 1;
  rule.IconRangeMax = 3;
  auto& own = host::GameObject::Create("Own").AddComponent<LevelRuleHelper>();
  own.IconSetIndices = {0, 1, 2, 3};
  // Being a child of the rule's object is what makes this helper the rule's own.
  own.transform().SetParent(&rule.transform());
  design.number = 4;
  design.iconSet = 4;
  design.type = host::Ref<LevelRule>(&rule);
  LevelDesign::selected = &design;
  EXPECT_EQ(LevelRuleHelper::Current(), &own);
  // The test never calls Initialize, so asking for the helper must have done it: range 1..3 with
  // design set 4 gives 1 + 4 % 3 = 2.
  EXPECT_EQ(own.GetIconSetIndex(), 2);

  host::GameObject& templ = host::GameObject::Create("DefaultHelper");
  templ.AddComponent<LevelRuleHelper>().IconSetIndices = {0, 1};
  host::GameObject& parent = host::GameObject::Create("Helpers");
  service.DefaultLevelRuleHelper = host::Ref<LevelRuleHelper>(templ.GetComponent<LevelRuleHelper>());
  service.CreatedLevelRuleHelpers = host::Ref<host::Transform>(&parent.transform());
  // This rule has no helper of its own, which forces the service to fall back on the default one.
  auto& plain = host::GameObject::Create("Plain").AddComponent<LevelRule>();
  LevelDesign other;
  other.number = 5;
  other.type = host::Ref<LevelRule>(&plain);
  LevelDesign::selected = &other;
  LevelRuleHelper* made = LevelRuleHelper::Current();
  ASSERT_NE(made, nullptr);
  // The default helper serves as a template and must not be handed out itself, or levels would
  // write their choice into it.
  EXPECT_NE(made, templ.GetComponent<LevelRuleHelper>());
  EXPECT_EQ(made->transform().parent(), &parent.transform());
  // The two sets come from the template, which shows that the clone carries its fields over.
  EXPECT_EQ(made->IconSetIndices.size(), 2u);
  EXPECT_EQ(made->GetIconSetIndex(), 0);  // not an extended rule: the range 0..0
}

}  // namespace

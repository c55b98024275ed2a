/*
 * Exercises ZQKService's helpers: first the static ones that work on plain numbers, lists and
 * text, then those that need a live service. For the latter, the test builds levels, a map or rule
 * objects around the service, makes the call, and reads the effect from the user's statistics, the
 * saved profile or the object tree.
 */
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "match3/meta/level_map.h"

#include "host/core/host.h"
#include "host/data/host_types.h"
#include "host/data/type_registry.h"
#include "match3/session/level_assistant.h"
#include "match3/session/level_rule.h"
#include "match3/session/level_rule_helper.h"
#include "match3/session/project.h"
#include "title/zqk_service_test_fixture.h"

namespace Qv {
namespace {

using HelpersTest = testing::ZQKServiceFixture;

TEST_F(HelpersTest, RandomRangeBoundsShuffleAndTrim) {
  // The draws are random, so one pass could meet the bound by luck; 200 rounds make a bound that
  // is off by one very likely to show.
  for (int i = 0; i < 200; ++i) {
    EXPECT_LT(ZQKService::RandomRange(5), 5);
    EXPECT_EQ(ZQKService::RandomRange(3, 3), 3);
    const int zero = ZQKService::RandomRange(0);
    EXPECT_TRUE(zero == -1 || zero == 0);
  }
  EXPECT_EQ(ZQKService::RandomRange(static_cast<const std::vector<int>*>(nullptr)), 0);

  std::vector<int> items(10);
  std::iota(items.begin(), items.end(), 0);
  const std::vector<int> original = items;
  ZQKService::Shuffle(&items, 0, -1);
  EXPECT_EQ(items, original);
  // The last argument limits the shuffle to the first three places. Whatever order comes out, the
  // tail from index 3 must match the original and the sorted head must be 0, 1, 2, so no element
  // is lost or doubled.
  ZQKService::Shuffle(&items, 4, 3);
  EXPECT_TRUE(std::equal(items.begin() + 3, items.end(), original.begin() + 3));
  std::vector<int> firstThree(items.begin(), items.begin() + 3);
  std::sort(firstThree.begin(), firstThree.end());
  EXPECT_EQ(firstThree, (std::vector<int>{0, 1, 2}));

  std::vector<int> three{1, 2, 3};
  ZQKService::Trim(&three, 5);
  EXPECT_EQ(three.size(), 3u);
  ZQKService::Trim(&three, 2);
  EXPECT_EQ(three, (std::vector<int>{1, 2}));
  ZQKService::Trim(&three, 0);
  EXPECT_TRUE(three.empty());
}

TEST_F(HelpersTest, FormatTextByCounterTable) {
  // A condition opens a block that runs to {/} or, without one, to the end of the text. With a
  // count of 2, "a{coin:1}one{/}b{coin>0} some" drops "one" because 2 is not 1, keeps the "b"
  // between the blocks, and keeps " some" because 2 > 0. A key of another name, such as {gem},
  // stays in the text.
  struct Case {
    const char* text;
    const char* id;
    int count;
    const char* itemText;
    const char* expect;
  } cases[] = {
      {"You got {coin} coin{coin>1}s{/}!", "coin", 1, "", "You got 1 coin!"},
      {"You got {coin} coin{coin>1}s{/}!", "coin", 3, "", "You got 3 coins!"},
      {"{COIN:0}none{/}", "coin", 0, "", "none"},
      {"a{coin:1}one{/}b{coin>0} some", "coin", 2, "", "ab some"},
      {"a{coin:1} to the end", "coin", 2, "", "a"},
      {"{coin} and {gem}", "coin", 4, "four", "four and {gem}"},
      {"", "coin", 1, "", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ZQKService::FormatTextByCounter(c.text, c.id, c.count, c.itemText), c.expect) << c.text;
}

TEST_F(HelpersTest, EmptyLanguageKeyStillFindsTheService) {
  EXPECT_EQ(ZQKService::GetFormatedLanguage(""), "");
  // The test made no service itself, so the one found here came from the call above; the two
  // checks must keep this order.
  EXPECT_NE(host::Object::FindObjectOfType<ZQKService>(), nullptr);
}

TEST_F(HelpersTest, DebugStartLevelMarksLevelsUpToItAsPlayed) {
  ZQKService& service = MakeService();
  service.xLevelStart = 5;
  host::GameObject& levelsObject = host::GameObject::Create("Levels");
  levelsObject.SetActive(false);  // the list is set here, not read from files
  LevelAssistant& levels = levelsObject.AddComponent<LevelAssistant>();
  for (int number : {4, 5, 6}) {
    levels.designs.push_back(std::make_unique<LevelDesign>());
    levels.designs.back()->number = number;
  }
  // Level 6 lies past the start level 5, so this earlier progress must be wiped; without it, the
  // zero score checked below would prove little.
  User().UpdateLevelStatistic(6, [](User::LevelStatistic& s) {
    s.bestScore = 300;
    s.levelDialogIsPlayed = true;
  });
  // A level map in the scene is built anew.
  struct CountingMap : LevelMapDisplayer {
    int* enables = nullptr;
    void OnEnable() override { ++*enables; }
    void OnDisable() override {}
  };
  // Starts at -1 because activating the map already counts once: -1 becomes 0 there, and a single
  // rebuild brings it to 1.
  int refreshes = -1;
  host::GameObject& mapObject = host::GameObject::Create("Map");
  // The pointer must be set before the first OnEnable, which writes through it.
  mapObject.SetActive(false);
  mapObject.AddComponent<CountingMap>().enables = &refreshes;
  mapObject.SetActive(true);
  service.OnLevelsAreLoaded();
  const User::LevelStatistic* five = User().GetLevelStatistic(5);
  const User::LevelStatistic* six = User().GetLevelStatistic(6);
  ASSERT_TRUE(five && six);
  EXPECT_EQ(five->bestScore, 1);
  EXPECT_TRUE(five->mapDialogIsPlayed && five->levelDialogIsPlayed);
  EXPECT_EQ(six->bestScore, 0);
  EXPECT_FALSE(six->mapDialogIsPlayed || six->levelDialogIsPlayed);
  EXPECT_EQ(UserUtils::ReadProfileFromDevice()->GetScore(5), 1);  // written
  EXPECT_EQ(refreshes, 1);
}

TEST_F(HelpersTest, LevelRuleHelperIsCachedPerLevelAndRemadeForAnother) {
  host::TypeRegistry& registry = host::TypeRegistry::Main();
  host::RegisterHostTypes(registry);
  RegisterSessionTypes(registry);  // helpers are cloned from their template
  ZQKService& service = MakeService();
  host::GameObject& helpers = host::GameObject::Create("Helpers");
  host::GameObject& templ = host::GameObject::Create("Template");
  templ.SetActive(false);
  service.CreatedLevelRuleHelpers = host::Ref<host::Transform>(&helpers.transform());
  service.DefaultLevelRuleHelper = host::Ref<LevelRuleHelper>(&templ.AddComponent<LevelRuleHelper>());
  LevelRule& rule = host::GameObject::Create("Rule").AddComponent<LevelRule>();
  LevelDesign first, second;
  first.number = 1;
  second.number = 2;
  // Both levels share one rule, so a new helper for the second must be due to the change of level.
  first.type = second.type = host::Ref<LevelRule>(&rule);

  EXPECT_EQ(service.GetLevelRuleHelper(), nullptr);  // nothing in focus
  LevelDesign::selected = &first;
  LevelRuleHelper* helper = service.GetLevelRuleHelper();
  ASSERT_NE(helper, nullptr);
  EXPECT_EQ(helper->transform().parent(), &helpers.transform());
  EXPECT_EQ(service.GetLevelRuleHelper(), helper);
  EXPECT_EQ(helpers.transform().childCount(), 1);
  host::Ref<LevelRuleHelper> old(helper);
  LevelDesign::selected = &second;
  LevelRuleHelper* another = service.GetLevelRuleHelper();
  ASSERT_NE(another, nullptr);
  // A step lets the removal of the old helper take effect before the reference and the child count
  // are read.
  host::Host::Step(0.01f);
  EXPECT_FALSE(old);  // the helper of the other level is gone
  EXPECT_EQ(helpers.transform().childCount(), 1);

  // A helper on the rule object serves before the template.
  LevelRuleHelper& own = rule.gameObject().AddComponent<LevelRuleHelper>();
  LevelDesign third;
  third.number = 3;
  third.type = host::Ref<LevelRule>(&rule);
  LevelDesign::selected = &third;
  EXPECT_EQ(service.GetLevelRuleHelper(), &own);
  registry.Clear();
}

}  // namespace
}  // namespace Qv

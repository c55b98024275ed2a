/*
 * Checks that the board's rectangle, its background and the bars around it come out right for
 * given screens, rules and camera settings. The helpers build areas and roots switched off, so
 * that a test can fill their fields before enabling them starts loading and publishing. Much of
 * what is checked sits in statics: the published position and sizes, the current area and root,
 * the selected level and the running session. SetUp therefore selects a level and a screen size
 * before every test. Work that is done per frame is run with Host::Step, and the root tests build
 * on the area fixture to reuse its level and helpers.
 */
#include "match3/field/field_area.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "framework/common/globals.h"
#include "host/core/host.h"
#include "host/data/device.h"
#include "host/render/camera.h"
#include "host/ui/layout_group.h"
#include "host/ui/rect_transform.h"
#include "host/ui/widgets.h"
#include "match3/rules/story_rule.h"
#include "match3/field/field_test_kinds.h"
#include "match3/field/grouped_field_area.h"
#include "match3/field/grouped_field_area_bg_variation.h"
#include "match3/field/grouped_field_root.h"
#include "match3/rules/match_pair_evolve_rule.h"
#include "match3/session/filter_by_level_rule.h"
#include "match3/session/game_camera.h"
#include "match3/session/level_design.h"
#include "title/zqk_service.h"

using namespace field_test;

namespace {

// The screen whose usable size Globals reports as width x height.
void SetGlobalsScreen(int width, int height) {
  // Globals holds back ScreenHeightReserve from the real height, so the reserve is added here.
  // Without it a case's aspect would be computed from a height smaller than the one it names.
  host::Screen::SetSize(width, height + Zelvo::Common::Globals::ScreenHeightReserve);
}

// Adds to the base fixture a level in view, a known screen size and builders for areas and
// backgrounds. FieldFixture::SetUp has to run first, because the level's type is taken from the
// rule of the session that is current afterwards.
class FieldAreaTest : public FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    // The title's service answers which level is in view; it never wakes here.
    host::GameObject& serviceObject = host::GameObject::Create("Service");
    serviceObject.SetActive(false);
    serviceObject.AddComponent<Qv::ZQKService>();
    // The expected backgrounds depend on this number: 7 % 3 = 1 picks the second of three, and 7 %
    // 2 = 1 picks the second of two. Changing it changes the results expected below.
    design.number = 7;
    design.type = SessionInfo::current()->rule;
    LevelDesign::selected = &design;
    SetGlobalsScreen(1080, 1920);
  }

  // A background template whose children are variations of these widths.
  static host::GameObject& Background(const std::string& name, const std::vector<float>& widths = {}) {
    // The template and its parts are created outside any scene, so they are only a source to copy
    // from. The area puts its own instance into the container.
    host::GameObject& bg = host::GameObject::CreateInScene(name, host::GameObject::kNoScene);
    for (std::size_t i = 0; i < widths.size(); ++i) {
      host::GameObject& part = host::GameObject::CreateInScene(name + "_" + std::to_string(i), host::GameObject::kNoScene);
      part.transform().SetParent(&bg.transform(), false);
      // The parts start switched off, so a variation found active later was switched on by the
      // area.
      part.SetActive(false);
      part.AddComponent<GroupedFieldAreaBGVariation>().FieldBGWidthMax = widths[i];
    }
    return bg;
  }

  // An inactive area with a container and a 900 x 1000 rectangle at the
  // centre of a 1080 x 1920 screen region, moved by (10, 20).
  GroupedFieldArea& MakeArea() {
    host::GameObject& object = host::GameObject::Create("FieldArea");
    // Switched off before the component is added, so that the caller can still set backgrounds and
    // border. Loading runs on the later SetActive(true).
    object.SetActive(false);
    auto& rect = object.AddComponent<host::ui::RectTransform>();
    // The centre of a 1080 x 1920 region is (540, 960), so (550, 980) lies (10, 20) away from it,
    // which is the position the enabling test expects.
    rect.SetAnchoredPosition({550.0f, 980.0f});
    rect.SetSizeDelta({900.0f, 1000.0f});
    GroupedFieldArea& area = object.AddComponent<GroupedFieldArea>();
    area.ScreenRect = host::Rect(0.0f, 0.0f, 1080.0f, 1920.0f);
    area.FieldBGContainer = host::Ref<host::GameObject>(&host::GameObject::Create("Container"));
    return area;
  }

  // Gives the name of the loaded instance, not of its template: an instance of "B" is called "B
  // (1)". An area with nothing loaded gives "none".
  static std::string Loaded(const GroupedFieldArea& area) {
    return area.loadedBGObject ? area.loadedBGObject->name() : std::string("none");
  }

  LevelDesign design;
};

// A device narrower than the region cuts its width and a wider one leaves it alone; the height
// stays 1920. For 1080 x 2340 the width becomes 1080 / 2340 * 1920, about 886. For 1536 x 2048 the
// same sum would give 1440, which is more than 1080, so 1080 stays.
TEST_F(FieldAreaTest, TheScreenRegionIsNarrowedToTheDeviceAspectOnly) {
  struct Case {
    int width, height;
    float expectedX;
  } cases[] = {{1080, 2340, 1080.0f / 2340.0f * 1920.0f}, {1536, 2048, 1080.0f}, {1080, 1920, 1080.0f}};
  GroupedFieldArea& area = MakeArea();
  area.gameObject().SetActive(true);
  for (const Case& c : cases) {
    SetGlobalsScreen(c.width, c.height);
    // One area serves all the cases, so the width must be worked out afresh from ScreenRect each
    // time. If the 886 of the first case were kept, the second could not return to 1080.
    area.UpdateParameters();
    EXPECT_NEAR(FieldArea::screen_size.x, c.expectedX, 0.01f) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(FieldArea::screen_size.y, 1920.0f);
  }
  EXPECT_NEAR(FieldArea::screen_size.x, 1080.0f, 0.01f);
}

// The border is taken off on both sides: 900 - 2 * 5 = 890 and 1000 - 2 * 5 = 990. The centre does
// not move, so the position stays (10, 20). The fixture's screen has the aspect of the region, so
// no narrowing mixes into these numbers.
TEST_F(FieldAreaTest, EnablingPublishesTheRectangleLessTheBorder) {
  GroupedFieldArea& area = MakeArea();
  area.FieldBGBorder = 5.0f;
  area.gameObject().SetActive(true);
  EXPECT_EQ(FieldArea::main(), &area);
  EXPECT_NEAR(FieldArea::size.x, 890.0f, 1e-3f);
  EXPECT_NEAR(FieldArea::size.y, 990.0f, 1e-3f);
  EXPECT_NEAR(FieldArea::position.x, 10.0f, 1e-3f);
  EXPECT_NEAR(FieldArea::position.y, 20.0f, 1e-3f);
}

// The base class publishes the anchored position and the size of its own rectangle unchanged, with
// no border and no shift of origin, unlike the grouped area above.
TEST_F(FieldAreaTest, ThePlainAreaReadsTheLayoutValues) {
  host::GameObject& screen = host::GameObject::Create("Screen");
  screen.AddComponent<host::ui::RectTransform>().SetSizeDelta({1080.0f, 1920.0f});
  host::GameObject& object = host::GameObject::Create("Area");
  object.SetActive(false);
  object.transform().SetParent(&screen.transform(), false);
  auto& rect = object.AddComponent<host::ui::RectTransform>();
  rect.SetAnchoredPosition({0.0f, -40.0f});
  rect.SetSizeDelta({1000.0f, 1200.0f});
  auto& image = object.AddComponent<host::ui::Image>();
  FieldArea& area = object.AddComponent<FieldArea>();
  object.SetActive(true);
  // The image on the area's object must be off once the area is enabled, so the rectangle serves
  // as layout only and is not drawn over the board.
  EXPECT_FALSE(image.enabled());
  EXPECT_EQ(FieldArea::main(), &area);
  EXPECT_EQ(FieldArea::position, host::Vector2(0.0f, -40.0f));
  EXPECT_EQ(FieldArea::size, host::Vector2(1000.0f, 1200.0f));
  EXPECT_EQ(FieldArea::screen_size, host::Vector2(1080.0f, 1920.0f));
  // Without a current area, the first one in the scene is found.
  FieldArea::_main = {};
  EXPECT_EQ(FieldArea::main(), &area);
}

// The wider the screen is for its height, the wider the variation kept. The widths stand unsorted
// in the template, so taking simply the first part (1600) or the last (1200) would fail at least
// one case.
TEST_F(FieldAreaTest, TheVariationThatFitsTheScreenWidthIsKept) {
  struct Case {
    int width, height;
    float kept;
  } cases[] = {{1080, 1920, 1200.0f}, {2048, 1536, 1600.0f}, {2400, 1080, 2200.0f}};
  for (const Case& c : cases) {
    SetGlobalsScreen(c.width, c.height);
    GroupedFieldArea& area = MakeArea();
    area.NormalBGs = {host::Ref<host::GameObject>(&Background("BG", {1600.0f, 2200.0f, 1200.0f}))};
    area.gameObject().SetActive(true);
    ASSERT_TRUE(area.loadedBGObject);
    // The argument true includes inactive parts in the search. A count of one therefore shows that
    // the other variations have left the loaded background, not just that they are hidden.
    auto kept = area.loadedBGObject->GetComponentsInChildren<GroupedFieldAreaBGVariation>(true);
    ASSERT_EQ(kept.size(), 1u) << c.width;
    EXPECT_EQ(kept[0]->FieldBGWidthMax, c.kept) << c.width;
    EXPECT_TRUE(kept[0]->gameObject().activeSelf());
    // Destroyed at once, so that the next case does not start with this area still current.
    host::Object::DestroyImmediate(&area.gameObject());
  }
}

// Calls ChooseBackground directly on an area that is never enabled, so nothing is loaded and only
// the choice is tested. A background that suits the rule comes first; when none is set, the level
// number picks among the normal ones, here index 7 % 3 = 1.
TEST_F(FieldAreaTest, TheRuleAndTheLevelNumberChooseTheBackground) {
  host::GameObject& normal0 = Background("Normal0");
  host::GameObject& normal1 = Background("Normal1");
  host::GameObject& normal2 = Background("Normal2");
  host::GameObject& story = Background("Story");
  host::GameObject& ownStory = Background("OwnStory");
  host::GameObject& pair = Background("Pair");
  GroupedFieldArea& area = MakeArea();
  area.NormalBGs = {host::Ref<host::GameObject>(&normal0), host::Ref<host::GameObject>(&normal1),
                    host::Ref<host::GameObject>(&normal2)};
  area.StoryBG = host::Ref<host::GameObject>(&story);
  area.MatchPairBG = host::Ref<host::GameObject>(&pair);
  LevelRule& rule = *SessionInfo::current()->rule;

  // Level 7 of three normal backgrounds: the second.
  EXPECT_EQ(area.ChooseBackground(&design, &rule), &normal1);
  // A story rule without its own background, then with one.
  auto& storyRule = host::GameObject::Create("StoryRule").AddComponent<StoryRule>();
  EXPECT_EQ(area.ChooseBackground(&design, &storyRule), &story);
  storyRule.ContentBG = host::Ref<host::GameObject>(&ownStory);
  // The story rule's own background wins over the area's StoryBG, although both are set now.
  EXPECT_EQ(area.ChooseBackground(&design, &storyRule), &ownStory);
  // A pair-evolve rule: evolving wants EvolveBG, which is not set; pairs
  // want MatchPairBG.
  auto& pairEvolve = host::GameObject::Create("PairEvolve").AddComponent<MatchPairEvolveRule>();
  pairEvolve.Type = MatchPairEvolveRule::Types::Evolving;
  EXPECT_EQ(area.ChooseBackground(&design, &pairEvolve), &pair);
  host::GameObject& evolveBG = Background("Evolve");
  area.EvolveBG = host::Ref<host::GameObject>(&evolveBG);
  EXPECT_EQ(area.ChooseBackground(&design, &pairEvolve), &evolveBG);
  pairEvolve.Type = MatchPairEvolveRule::Types::MatchingPair;
  // Both backgrounds are set at this point, so it is the rule's Type that decides, not which of
  // them happens to be present.
  EXPECT_EQ(area.ChooseBackground(&design, &pairEvolve), &pair);
  // Nothing set for the pair rule: a normal background after all.
  area.MatchPairBG = {};
  area.EvolveBG = {};
  EXPECT_EQ(area.ChooseBackground(&design, &pairEvolve), &normal1);
  // Without a design, one of the normal ones.
  host::GameObject* any = area.ChooseBackground(nullptr, nullptr);
  // With no design there is no level number to count from, so the test accepts any of the three
  // and does not rely on which.
  EXPECT_TRUE(any == &normal0 || any == &normal1 || any == &normal2);
  area.NormalBGs.clear();
  // An empty list must give null before an index is taken from it.
  EXPECT_EQ(area.ChooseBackground(nullptr, nullptr), nullptr);
}

// Tells a refresh, which may switch things off and on but keeps the loaded instance, from a real
// disable and enable, which replaces it. Level 7 of two backgrounds gives index 1, hence "B (1)".
TEST_F(FieldAreaTest, AFullRefreshKeepsTheLoadedBackground) {
  GroupedFieldArea& area = MakeArea();
  area.NormalBGs = {host::Ref<host::GameObject>(&Background("A")), host::Ref<host::GameObject>(&Background("B"))};
  area.gameObject().SetActive(true);
  EXPECT_EQ(Loaded(area), "B (1)");
  host::GameObject* loaded = area.loadedBGObject.get();
  area.RefreshContent(false);
  EXPECT_EQ(area.loadedBGObject.get(), loaded);
  // One child shows that the refresh did not put a second copy beside the first.
  EXPECT_EQ(area.FieldBGContainer->transform().childCount(), 1);
  EXPECT_TRUE(area.FieldBGContainer->activeSelf());
  EXPECT_FALSE(area.isRefreshingContent);
  // A plain disable and enable loads it again.
  area.gameObject().SetActive(false);
  // The container is an object of its own and not a child of the area, so it does not go dark with
  // it by itself; the area has to switch it.
  EXPECT_FALSE(area.FieldBGContainer->activeSelf());
  area.gameObject().SetActive(true);
  EXPECT_NE(area.loadedBGObject.get(), loaded);
  EXPECT_EQ(area.FieldBGContainer->transform().childCount(), 1);
}

// The orthographic size is half the visible height, so size 6 shows 12 units and the scale is 12 /
// 1200 = 0.01. At size 3 it is 6 / 1200 = 0.005. The container takes the camera's x and y and
// stands 50 units further along z: -10 + 50 = 40.
TEST_F(FieldAreaTest, TheBackgroundFollowsTheBoardCamera) {
  host::GameObject& cameraObject = host::GameObject::Create("Camera");
  host::Camera& camera = cameraObject.AddComponent<host::Camera>();
  camera.SetOrthographicSize(6.0f);
  cameraObject.transform().SetPosition({3.0f, 4.0f, -10.0f});
  GameCamera::SetCamera(&camera);
  GroupedFieldArea& area = MakeArea();
  area.gameObject().SetActive(true);
  host::Host::Step(0.02f);
  host::Transform& container = area.FieldBGContainer->transform();
  EXPECT_EQ(container.position(), host::Vector3(3.0f, 4.0f, 40.0f));
  EXPECT_NEAR(container.localScale().x, 12.0f / 1200.0f, 1e-6f);
  camera.SetOrthographicSize(3.0f);
  // The area follows the camera as frames run, so the new size shows only after another step.
  host::Host::Step(0.02f);
  EXPECT_NEAR(container.localScale().y, 6.0f / 1200.0f, 1e-6f);
}

// ---- the root and its bars ----

// A rule that answers true to the filters it lists.
class FilteringRule : public LevelRule, public ILevelRuleFiltering {
 public:
  std::vector<std::string> filters;
  bool ChecFilter(const std::string& filter) override {
    return std::find(filters.begin(), filters.end(), filter) != filters.end();
  }
};

// Inherits the level, the screen and MakeArea, and adds a root with its five bars and a rule whose
// filter answers a test can choose.
class FieldRootTest : public FieldAreaTest {
 protected:
  // The rule in view and in play answers filters from now on.
  FilteringRule& UseFilteringRule(std::vector<std::string> filters) {
    auto& filtering = host::GameObject::Create("FilteringRule").AddComponent<FilteringRule>();
    filtering.filters = std::move(filters);
    // The rule is set both in the session and in the design, so code that asks for the rule in
    // play and code that asks for the one in view get the same answers.
    SessionInfo::current()->rule = host::Ref<LevelRule>(&filtering);
    design.type = SessionInfo::current()->rule;
    return filtering;
  }
  GroupedFieldRoot& MakeRoot() {
    host::GameObject& object = host::GameObject::Create("Root");
    object.SetActive(false);
    GroupedFieldRoot& root = object.AddComponent<GroupedFieldRoot>();
    // All five bars are set before the root is first enabled, and nothing here switches them off.
    // A bar found off was switched off by the root or by the test itself.
    for (auto* bar : {&root.TopBarNormal, &root.TopBarEvolve, &root.TopBarStory, &root.BottomBar, &root.BottomBarEvolve})
      *bar = host::Ref<host::GameObject>(&host::GameObject::Create("Bar"));
    return root;
  }
  // Writes one digit per bar, 1 for on, in the order of this list. The expected strings in the
  // tests use the same order, so the two must change together.
  static std::string Bars(const GroupedFieldRoot& r) {
    std::string s;
    for (const auto* bar : {&r.TopBarNormal, &r.TopBarEvolve, &r.TopBarStory, &r.BottomBar, &r.BottomBarEvolve})
      s += (*bar)->activeSelf() ? '1' : '0';
    return s;
  }
};

// "EvolveMenu" swaps both the top and the bottom bar for the evolve ones, "NoBoosters" takes away
// just the bottom bar, and "Story" removes all the ordinary bars even when "EvolveMenu" is
// answered true as well.
TEST_F(FieldRootTest, TheRuleFiltersSwitchTheBars) {
  struct Case {
    std::vector<std::string> filters;  // the ones the rule answers true
    const char* bars;                  // normal, evolve, story, bottom, bottom evolve
  } cases[] = {
      {{}, "10010"},
      {{"EvolveMenu"}, "01001"},
      {{"NoBoosters"}, "10000"},
      {{"Story"}, "00000"},
      {{"Story", "EvolveMenu"}, "00000"},
  };
  for (const Case& c : cases) {
    UseFilteringRule(c.filters);
    // Out of play the story bar stays off, so the "Story" cases give five zeros. The next test
    // covers the same rule in play.
    SessionInfo::current()->isPlaying = false;
    GroupedFieldRoot& root = MakeRoot();
    root.gameObject().SetActive(true);
    EXPECT_EQ(GroupedFieldRoot::current(), &root);
    EXPECT_EQ(Bars(root), c.bars) << testing::PrintToString(c.filters);
    host::Object::DestroyImmediate(&root.gameObject());
  }
  // A rule that answers no filters: the normal bars, the story bar untouched.
  SessionInfo::current()->rule = host::Ref<LevelRule>(rule);
  design.type = SessionInfo::current()->rule;
  GroupedFieldRoot& root = MakeRoot();
  // These two bars start in the opposite of their expected state, so the check passes only if the
  // root really sets them.
  root.TopBarEvolve->SetActive(true);
  root.BottomBar->SetActive(false);
  root.gameObject().SetActive(true);
  // Leaves out index 2, the story bar. What remains is normal, evolve, bottom and bottom evolve:
  // "1010".
  EXPECT_EQ(Bars(root).substr(0, 2) + Bars(root).substr(3), "1010");
}

// The bar needs three things at once: a story rule, a level in play and no dialogue showing. The
// test takes away the dialogue condition and then the play condition, one at a time.
TEST_F(FieldRootTest, TheStoryBarShowsWhileAStoryLevelIsPlayedWithoutADialogue) {
  UseFilteringRule({"Story"});
  GroupedFieldRoot& root = MakeRoot();
  root.gameObject().SetActive(true);
  host::Host::Step(0.02f);
  EXPECT_TRUE(root.TopBarStory->activeSelf());
  Dialogue::dialogShowingCounter = 1;
  host::Host::Step(0.02f);
  EXPECT_FALSE(root.TopBarStory->activeSelf());
  // Back to zero first, so that the end of play is the one reason left for the bar to go.
  Dialogue::dialogShowingCounter = 0;
  SessionInfo::current()->isPlaying = false;
  root.UpdateStory();
  EXPECT_FALSE(root.TopBarStory->activeSelf());
}

TEST_F(FieldRootTest, RefreshFieldRefreshesTheAreaAndKeepsTheRootState) {
  GroupedFieldRoot& root = MakeRoot();
  GroupedFieldArea& area = MakeArea();
  area.NormalBGs = {host::Ref<host::GameObject>(&Background("A"))};
  area.gameObject().SetActive(true);
  host::GameObject* loaded = area.loadedBGObject.get();
  root.FieldArea = host::Ref<GroupedFieldArea>(&area);
  // The root's own column of bars (none set): a refresh lines a moved bar up
  // again at once.
  root.gameObject().AddComponent<host::ui::VerticalLayoutGroup>();
  host::GameObject& bar = host::GameObject::Create("Bar");
  auto& barRect = bar.AddComponent<host::ui::RectTransform>();
  barRect.SetSizeDelta({0.0f, 100.0f});
  bar.transform().SetParent(&root.transform());
  barRect.SetAnchoredPosition({7.0f, 7.0f});
  root.gameObject().SetActive(true);
  EXPECT_EQ(barRect.anchoredPosition(), host::Vector2(0.0f, 0.0f));
  // The bar is moved while the root is off. Its return to (0, 0) can then come only from
  // RefreshField, not from the enabling above.
  root.gameObject().SetActive(false);
  barRect.SetAnchoredPosition({7.0f, 7.0f});
  // The last enabled root is refreshed even while switched off, and is
  // switched off again afterwards.
  GroupedFieldRoot::RefreshField(true);
  EXPECT_EQ(barRect.anchoredPosition(), host::Vector2(0.0f, 0.0f));
  EXPECT_FALSE(root.gameObject().activeSelf());
  // The same pointer as before: the area was refreshed through the root without loading its
  // background again.
  EXPECT_EQ(area.loadedBGObject.get(), loaded);
}

}  // namespace

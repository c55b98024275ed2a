/*
 * Builds small scenes by hand, lets the components react and checks what they leave behind: active
 * flags, a slider value, label texts and heart colours. Components that read their fields on
 * enabling are added to an inactive object, which is switched on once those fields are set. The
 * others are driven by frames, through Steps or Frame, after input or lives have been arranged.
 * Screen, preferences, language lookup and selected level are shared state, so each test sets what
 * it needs first.
 */
#include "match3/ui/interface_widgets.h"

#include "framework/common/globals.h"
#include "framework/toolkit/toolkit_tags.h"
#include "host/data/device.h"
#include "host/input/input.h"
#include "host/ui/controls.h"
#include "host/ui/image.h"
#include "match3/meta/clock_test_fixture.h"
#include "match3/meta/true_time.h"
#include "match3/session/level_design.h"
#include "match3/ui/ui_test_fixture.h"

namespace {

class WidgetsTest : public UiFixture {};

TEST_F(WidgetsTest, ScreenFilterByInterfaceWidth) {
  struct Case {
    int width, height;
    bool shown;
    float interfaceWidth;
  };
  // 568.4 is below the upper limit of 800, so the banner stays and the other object goes; 1688 is
  // above it and swaps the two. The lower limit keeps its default of -1 in both cases.
  for (const Case& c : {Case{1080, 2360, true, 568.4f}, Case{2048, 1536, false, 1688.0f}}) {
    host::Screen::SetSize(c.width, c.height);
    host::GameObject& go = host::GameObject::Create("Banner");
    go.SetActive(false);
    host::GameObject& altered = host::GameObject::Create("Narrow");
    auto& filter = go.AddComponent<ScreenFilter>();
    filter.UIWidthMax = 800.0f;
    filter.AlteredObject = altered;
    go.SetActive(true);
    EXPECT_NEAR(filter.InterfaceWidth(), c.interfaceWidth, 0.5f) << c.width;
    EXPECT_EQ(go.activeSelf(), c.shown) << c.width;
    EXPECT_EQ(altered.activeSelf(), !c.shown) << c.width;
  }
}

TEST_F(WidgetsTest, SliderShowsTheStoredValueAndBackKeyPressesTheButton) {
  host::Prefs::SetFloat("Music Volume", 0.3f);
  host::GameObject& go = host::GameObject::Create("Music");
  go.SetActive(false);
  auto& slider = go.AddComponent<host::ui::Slider>();
  // The key has to be in place before the object is switched on: the value is checked right after
  // activation, with no frame in between.
  go.AddComponent<SliderValueFromMemory>().key = "Music Volume";
  go.SetActive(true);
  EXPECT_FLOAT_EQ(slider.value(), 0.3f);

  host::GameObject& back = host::GameObject::Create("Back");
  auto& button = back.AddComponent<host::ui::Button>();
  back.AddComponent<AndroidBackButton>();
  back.AddComponent<ButtonSound>();
  int presses = 0;
  button.onClick.Add([&presses] { ++presses; });
  host::InputFeed::KeyDown(host::KeyCode::Escape);
  // The key goes down in one frame and up in the next; the two frames together must give one
  // press, not one each.
  host::Input::BeginFrame(kFrame);
  Steps(1);
  host::InputFeed::KeyUp(host::KeyCode::Escape);
  host::Input::BeginFrame(kFrame);
  Steps(1);
  EXPECT_EQ(presses, 1);
  // No name was given above, so the component has to fill in its own.
  EXPECT_EQ(back.GetComponent<ButtonSound>()->SoundName, "UIButton");
}

TEST_F(WidgetsTest, ScreenModeButtonsFollowTheDisplay) {
  host::Screen::SetFullScreen(true);
  host::GameObject& go = host::GameObject::Create("Mode");
  go.SetActive(false);
  auto& mode = go.AddComponent<ScreenModeButton>();
  host::GameObject& full = host::GameObject::Create("Full");
  host::GameObject& windowed = host::GameObject::Create("Windowed");
  // Both buttons are assigned while the object is inactive, because enabling it calls
  // RefreshButtons at once.
  mode.FullScreenButton = full.AddComponent<host::ui::Button>();
  mode.WindowedButton = windowed.AddComponent<host::ui::Button>();
  go.SetActive(true);
  EXPECT_TRUE(full.activeSelf());
  EXPECT_FALSE(windowed.activeSelf());
  // Already in full screen: nothing changes.
  mode.SetByButton(true);
  // SetScreen is a routine and may spread over several frames, so a dozen are run before checking
  // that nothing moved.
  Steps(12);
  EXPECT_TRUE(full.activeSelf());
  EXPECT_TRUE(host::Screen::IsFullScreen());
}

TEST_F(WidgetsTest, TipIsTheLevelsOwnElseARandomOne) {
  // Echoing the key in the text shows both which tip was picked and that it went through the
  // lookup.
  Zelvo::Common::Toolkit::SetLanguageLookup([](std::string_view key, bool) -> std::optional<std::string> {
    return "text of " + std::string(key);
  });
  LevelDesign design;
  LevelDesign::selected = &design;
  struct Case {
    int level;
    const char* shown;
  };
  // LevelTips holds ten entries, Tip.0 to Tip.9. Level 3 takes the entry at index 3, while 12 lies
  // past the end and falls back to RandomTips, whose single entry makes the random choice
  // predictable.
  for (const Case& c : {Case{3, "text of Tip.3"}, Case{12, "text of Tip.Any"}}) {
    design.number = c.level;
    host::GameObject& go = host::GameObject::Create("Tip");
    go.SetActive(false);
    auto& label = go.AddComponent<host::ui::Text>();
    auto& tips = go.AddComponent<TipSelectorByLevel>();
    for (int i = 0; i < 10; ++i) tips.LevelTips.push_back("Tip." + std::to_string(i));
    tips.RandomTips = {"Tip.Any"};
    go.SetActive(true);
    EXPECT_EQ(label.text, c.shown);
  }
  // The design lives on this test's stack, so the shared pointer is cleared before it goes out of
  // scope.
  LevelDesign::selected = nullptr;
  Zelvo::Common::Toolkit::SetLanguageLookup(nullptr);
}

class HeartTest : public ClockFixture {};

TEST_F(HeartTest, ThreeOfFiveLivesHalfWayGiveOneOneOneHalfNothing) {
  StartClock();
  // A life takes 30 minutes and the next one is 15 away, so heart 3 is half filled; hearts 0 to 2
  // are owned and heart 4 has not begun.
  CurrentUser& user = Install(3, 5, [&](CurrentUser& u) {
    u.lifeSystem->cooldownTime = host::Ticks(std::chrono::minutes(30));
    u.lifeSystem->nextLifeTime = Now() + std::chrono::minutes(15);
  });
  std::vector<host::ui::Image*> hearts;
  for (int i = 0; i < 5; ++i) {
    host::GameObject& go = host::GameObject::Create("Heart");
    auto& image = go.AddComponent<host::ui::Image>();
    // An alpha of 0.2 matches none of the expected values, so a heart left untouched would fail
    // the test.
    image.color = host::Color(1.0f, 0.0f, 0.0f, 0.2f);
    go.AddComponent<Heart>().number = i;
    hearts.push_back(&image);
  }
  Frame();
  ASSERT_EQ(user[ItemID::life], 3);
  const float expected[] = {1.0f, 1.0f, 1.0f, 0.5f, 0.0f};
  for (int i = 0; i < 5; ++i) {
    // The tolerance of 0.001 corresponds to 1.8 seconds of the 30 minutes.
    EXPECT_NEAR(hearts[static_cast<size_t>(i)]->color.a, expected[i], 1e-3f) << i;
    EXPECT_EQ(hearts[static_cast<size_t>(i)]->color.r, 1.0f);
  }
  user.lifeSystem->Refuel();
  Frame();
  for (host::ui::Image* heart : hearts) EXPECT_EQ(heart->color.a, 1.0f);
}

}  // namespace

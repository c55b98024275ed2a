/*
 * Checks the controls by calling their setters and LateUpdate directly on freshly created objects
 * and comparing values, labels and raised events. Listeners append to local lists or counters, so
 * a test sees how often an event came as well as what it carried. The scroll view tests set sizes
 * through RectTransform and compare the content's position with worked numbers.
 */
#include "host/ui/controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/core/game_object.h"
#include "host/testing/scene_fixture.h"

namespace host::ui {
namespace {

class ControlsTest : public testing::SceneFixture {};

// Five calls leave three events: the repeated 0.25 changes nothing and the last call is the silent
// setter. 7 is held to 1, and negative infinity to 0.
TEST_F(ControlsTest, SliderClampsAndReportsOnlyRealChanges) {
  auto& slider = GameObject::Create("Volume").AddComponent<Slider>();
  std::vector<float> seen;
  slider.onValueChanged.Add([&seen](float v) { seen.push_back(v); });
  slider.SetValue(0.25f);
  slider.SetValue(0.25f);
  slider.SetValue(7.0f);
  slider.SetValue(-1.0f / 0.0f);
  slider.SetValueWithoutNotify(0.5f);
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.0f, 0.0f}));
  EXPECT_EQ(slider.value(), 0.5f);
  // Widening the range leaves the stored 0.5 alone; the fields take effect at the next SetValue,
  // where 6.4 is rounded to 6.
  slider.maxValue = 10.0f;
  slider.wholeNumbers = true;
  slider.SetValue(6.4f);
  EXPECT_EQ(slider.value(), 6.0f);
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.6f);
}

TEST_F(ControlsTest, ToggleAndInputFieldReportChanges) {
  auto& toggle = GameObject::Create("Mute").AddComponent<Toggle>();
  int flips = 0;
  toggle.onValueChanged.Add([&flips](bool) { ++flips; });
  // A toggle starts on, so this call is no change and the count stays at 0 until the next one.
  toggle.SetIsOn(true);
  toggle.SetIsOn(false);
  EXPECT_EQ(flips, 1);

  GameObject& go = GameObject::Create("Name");
  auto& label = go.AddComponent<Text>();
  auto& input = go.AddComponent<InputField>();
  input.textComponent = label;
  input.characterLimit = 4;
  std::vector<std::string> ended;
  input.onEndEdit.Add([&ended](std::string t) { ended.push_back(t); });
  // The ö takes two bytes in UTF-8. A limit counted in bytes would stop at "Jör"; counted in
  // characters it keeps four.
  input.SetText("Jörgen");
  EXPECT_EQ(input.text(), "Jörg");
  EXPECT_EQ(label.text, "Jörg");
  input.EndEdit();
  EXPECT_EQ(ended, (std::vector<std::string>{"Jörg"}));
}

TEST_F(ControlsTest, APasswordFieldShowsOneAsteriskPerCharacterAndKeepsTheText) {
  GameObject& go = GameObject::Create("Password");
  auto& label = go.AddComponent<Text>();
  auto& input = go.AddComponent<InputField>();
  input.textComponent = label;
  input.contentType = InputField::ContentType::Password;
  std::vector<std::string> changed;
  input.onValueChanged.Add([&changed](std::string t) { changed.push_back(t); });
  // Seven bytes but six characters, the ä being two bytes and the space counting as well, hence
  // six asterisks on the label. The event carries the real text, not the asterisks.
  input.SetText("p\xc3\xa4ss w");
  EXPECT_EQ(input.text(), "p\xc3\xa4ss w");
  EXPECT_EQ(label.text, "******");
  EXPECT_EQ(changed, (std::vector<std::string>{"p\xc3\xa4ss w"}));
  input.contentType = InputField::ContentType::Standard;
  // Asks DisplayedText and not the label, because assigning contentType does not rewrite the
  // label.
  EXPECT_EQ(input.DisplayedText(), "p\xc3\xa4ss w");
}

TEST_F(ControlsTest, ScrollViewGivesItsBarsTheVisibleShare) {
  GameObject& view = GameObject::Create("View");
  view.AddComponent<RectTransform>().SetSizeDelta({100.0f, 50.0f});
  GameObject& content = GameObject::Create("Content");
  content.transform().SetParent(&view.transform(), false);
  auto& rect = content.AddComponent<RectTransform>();
  rect.SetSizeDelta({400.0f, 0.0f});
  auto& scroll = view.AddComponent<ScrollRect>();
  scroll.content = rect;
  auto& bar = GameObject::Create("Bar").AddComponent<Scrollbar>();
  scroll.horizontalScrollbar = bar;
  // Called by hand, this passes the share on to the bar: 100 of 400 units visible gives 0.25.
  scroll.LateUpdate();
  EXPECT_EQ(bar.size(), 0.25f);
  // An empty content fits.
  EXPECT_EQ(scroll.VisibleShare().y, 1.0f);
}

// The wanted left edge is the view's left edge, -50, minus the position times the 400 hidden
// units: 0.5 gives -250, 1.25 gives -550 and -0.1 gives -10. The cases run on the same content,
// each starting where the one before left it, so an error in the relative move would show in the
// next.
TEST_F(ControlsTest, AHorizontalPositionMovesTheContentAtOnceAndReadsBackUnheld) {
  GameObject& view = GameObject::Create("View");
  view.AddComponent<RectTransform>().SetSizeDelta({100.0f, 50.0f});
  GameObject& content = GameObject::Create("Content");
  content.transform().SetParent(&view.transform(), false);
  auto& rect = content.AddComponent<RectTransform>();
  rect.SetSizeDelta({500.0f, 50.0f});
  auto& scroll = view.AddComponent<ScrollRect>();
  scroll.content = rect;
  // The content's left edge against the view's, for each position: 400 of
  // its width lie beyond the view.
  const struct {
    float position;
    float contentLeft;
  } cases[] = {{0.0f, -50.0f}, {0.5f, -250.0f}, {1.0f, -450.0f}, {1.25f, -550.0f}, {-0.1f, -10.0f}};
  for (const auto& c : cases) {
    scroll.SetHorizontalNormalizedPosition(c.position);
    // The content is 500 wide and placed by its middle, so its left edge lies 250 below its
    // position.
    const float left = rect.anchoredPosition().x - 250.0f;
    EXPECT_NEAR(left, c.contentLeft, 1e-3f) << c.position;
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), c.position, 1e-5f);
    // This reading is clamped where the one above is not: at 1.25 it gives 1 and at -0.1 it gives
    // 0.
    EXPECT_NEAR(scroll.NormalizedPosition().x, std::clamp(c.position, 0.0f, 1.0f), 1e-5f);
  }
  // A content that fits the view does not move.
  rect.SetSizeDelta({80.0f, 50.0f});
  // Read after the resize, so the comparison covers the call below alone.
  const Vector2 before = rect.anchoredPosition();
  scroll.SetHorizontalNormalizedPosition(0.7f);
  EXPECT_TRUE(rect.anchoredPosition().Equals(before));
  EXPECT_EQ(scroll.horizontalNormalizedPosition(), 0.0f);
}

// The same sum along y: 0.52 of the 400 hidden units is 208, which puts the bottom edge at -50 -
// 208 = -258. The positions stay within 0 to 1 because NormalizedPosition, used to read them back,
// clamps to that range.
TEST_F(ControlsTest, AVerticalPositionMovesTheContentAtOnce) {
  GameObject& view = GameObject::Create("View");
  view.AddComponent<RectTransform>().SetSizeDelta({50.0f, 100.0f});
  GameObject& content = GameObject::Create("Content");
  content.transform().SetParent(&view.transform(), false);
  auto& rect = content.AddComponent<RectTransform>();
  rect.SetSizeDelta({50.0f, 500.0f});
  auto& scroll = view.AddComponent<ScrollRect>();
  scroll.content = rect;
  // The content's bottom edge against the view's: 400 of its height lie beyond.
  const struct {
    float position;
    float contentBottom;
  } cases[] = {{0.0f, -50.0f}, {0.52f, -258.0f}, {1.0f, -450.0f}};
  for (const auto& c : cases) {
    scroll.SetVerticalNormalizedPosition(c.position);
    EXPECT_NEAR(rect.anchoredPosition().y - 250.0f, c.contentBottom, 1e-3f) << c.position;
    EXPECT_NEAR(scroll.NormalizedPosition().y, c.position, 1e-5f);
  }
}

}  // namespace
}  // namespace host::ui

/*
 * Checks the UI autoplayer on a small scene built by the fixture: a root object holding the driver
 * and the pages that AddPage hangs beside it. Tests that need turns either force the timer to zero
 * and call UpdateIt, so that no time has to pass, or step the host through Start and Update.
 * Presses are counted per button in the order the buttons were added. The random source is seeded
 * in SetUp, and checks on random shares still allow a band around the expected count.
 */
#include "match3/rules/autoplayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/urandom.h"
#include "host/core/game_object.h"
#include "host/testing/host_fixture.h"
#include "match3/story/dialogue.h"
#include "match3/story/limit_actions.h"
#include "match3/ui/c_panel.h"
#include "title/test_resets.h"

namespace {

// A map-like control that counts its clicks.
class CountingControl : public host::Component, public IAutoplayerButton {
 public:
  // Lets a test refuse the click: the driver asks for this before it counts the control as a
  // candidate.
  bool interactive = true;
  int clicks = 0;
  bool IsInteractiveByAutoplayer() override { return interactive; }
  void ClickByAutoplayer() override { ++clicks; }
};

class UIAutoplayerTest : public host::testing::HostFixture {
 protected:
  UIAutoplayerTest() : HostFixture(RegisterGameTestResets) {}
  void SetUp() override {
    HostFixture::SetUp();
    Kestav::GameCore::URandom::main().SetLast(11);
    root = &host::GameObject::Create("Pages");
    host::GameObject& object = host::GameObject::Create("Autoplayer");
    // The root is the driver's parent, so LoadIt takes it as Pages, which is left unset here. The
    // driver's own object is then among the children too, but it has no page component and is not
    // listed.
    object.transform().SetParent(&root->transform());
    autoplayer = &object.AddComponent<UIAutoplayer>();
    autoplayer->IsOn = true;
  }

  // A page under the pages' object with one counted button per weight.
  UIAutoplayerPage& AddPage(const std::string& name, const std::vector<float>& ratios) {
    host::GameObject& object = host::GameObject::Create(name);
    // A page added later stands later among the children, so the last one added is the topmost.
    object.transform().SetParent(&root->transform());
    object.AddComponent<CPanel>();
    UIAutoplayerPage& page = object.AddComponent<UIAutoplayerPage>();
    for (float ratio : ratios) {
      host::GameObject& buttonObject = host::GameObject::Create(name + "Button");
      buttonObject.transform().SetParent(&object.transform());
      host::ui::Button& button = buttonObject.AddComponent<host::ui::Button>();
      UIAutoplayerButton record;
      record.Button = host::Ref<host::ui::Button>(&button);
      record.Ratio = ratio;
      page.Buttons.push_back(record);
      presses.push_back(0);
      // The handler keeps an index and not an address, because presses grows with later buttons
      // and may move its elements.
      int index = static_cast<int>(presses.size()) - 1;
      button.onClick.Add([this, index] { ++presses[static_cast<size_t>(index)]; });
    }
    // Run after the records are in place, because Awake writes Page into the records it finds.
    page.Awake();
    return page;
  }
  // Expiries of the timer, one UpdateIt each.
  void Expire(int times) {
    for (int i = 0; i < times; ++i) {
      // UpdateIt draws a new wait at each expiry, so the timer is zeroed before each call. Calling
      // it directly also bypasses the IsStarted test in Update.
      autoplayer->buttonTimer = 0.0f;
      autoplayer->UpdateIt();
    }
  }

  host::GameObject* root = nullptr;
  UIAutoplayer* autoplayer = nullptr;
  std::vector<int> presses;
};

TEST_F(UIAutoplayerTest, FirstLoadedIsTheInstanceAndListsItsPages) {
  AddPage("Map", {100});
  AddPage("Popup", {100});
  autoplayer->LoadIt();
  UIAutoplayer& second = host::GameObject::Create("Second").AddComponent<UIAutoplayer>();
  second.IsOn = true;
  // Raised beforehand so that the test can see LoadIt clear it.
  second.IsStarted = true;
  second.LoadIt();
  EXPECT_EQ(UIAutoplayer::Instance(), autoplayer);
  EXPECT_FALSE(second.IsOn);
  EXPECT_FALSE(second.IsStarted);
  ASSERT_EQ(autoplayer->pagesInOrder.size(), 2u);
  EXPECT_EQ(autoplayer->pagesByName.count("Popup"), 1u);
  EXPECT_GE(autoplayer->buttonTimer, 0.5f);
  EXPECT_LE(autoplayer->buttonTimer, 3.0f);
}

TEST_F(UIAutoplayerTest, FlagsFollowOnAndStarted) {
  // IsOn is already true here; the answer is false because no driver has claimed the instance yet.
  EXPECT_FALSE(UIAutoplayer::IsAutoplayingOn());
  autoplayer->LoadIt();
  EXPECT_TRUE(UIAutoplayer::IsAutoplayingOn());
  EXPECT_FALSE(UIAutoplayer::IsAutoplayingForFullGame());
  autoplayer->StartAutoplaying();
  EXPECT_TRUE(UIAutoplayer::IsAutoplayingForFullGame());
  autoplayer->StartAutoplaying();
  EXPECT_FALSE(UIAutoplayer::IsAutoplayingForFullGame());
  EXPECT_FALSE(UIAutoplayer::IsAutoplayingForBenefitMeasuring());
  // Switched off in the scene, the tester button does nothing.
  autoplayer->IsOn = false;
  autoplayer->StartAutoplaying();
  EXPECT_FALSE(autoplayer->IsStarted);
}

TEST_F(UIAutoplayerTest, WeightsAgainstAFloorOfAHundred) {
  // A lone weight of 100 covers the whole draw and is pressed on every turn. A weight of 50 covers
  // half of the floor, about 200 of 400. Weights 300 and 100 sum to 400, so the first gets three
  // quarters, about 300. A weight of 0 never becomes a candidate.
  struct Case {
    std::vector<float> ratios;
    int minPresses, maxPresses;  // of the first button, in 400 expiries
  } cases[] = {{{100}, 400, 400}, {{50}, 160, 240}, {{0, 100}, 0, 0}, {{300, 100}, 260, 340}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ratios.size());
    // Runs backwards, since destroying a child at once shifts those behind it. The driver's object
    // is a child as well and must survive, hence the test for the page component.
    for (int i = root->transform().childCount() - 1; i >= 0; --i) {
      host::GameObject& child = root->transform().GetChild(i).gameObject();
      if (child.GetComponent<UIAutoplayerPage>() != nullptr) host::Object::DestroyImmediate(child);
    }
    // AddPage numbers buttons by the size of presses, so emptying it makes the new page's first
    // button number 0 again.
    presses.clear();
    AddPage("Map", c.ratios);
    // The same driver loads again in each case, which replaces the destroyed page in its lists
    // with the new one.
    autoplayer->LoadIt();
    Expire(400);
    EXPECT_GE(presses[0], c.minPresses);
    EXPECT_LE(presses[0], c.maxPresses);
  }
}

TEST_F(UIAutoplayerTest, TopmostOpenUnfrozenPageAndItsUsableControls) {
  UIAutoplayerPage& map = AddPage("Map", {100});
  UIAutoplayerPage& popup = AddPage("Popup", {100});
  autoplayer->LoadIt();
  Expire(1);
  EXPECT_EQ(presses, (std::vector<int>{0, 1}));
  // The popup stays active, so the freeze alone is what hands the turn to the map beneath.
  popup.Panel->freez = true;
  Expire(1);
  EXPECT_EQ(presses, (std::vector<int>{1, 1}));
  popup.Panel->freez = false;
  popup.gameObject().SetActive(false);
  Expire(1);
  EXPECT_EQ(presses, (std::vector<int>{2, 1}));
  // A button that cannot be used now leaves the turn unpressed.
  map.Buttons[0].Button->interactable = false;
  Expire(1);
  map.Buttons[0].Button->interactable = true;
  // The button is interactable again by now, so only its inactive object can hold the press back.
  map.Buttons[0].Button->gameObject().SetActive(false);
  Expire(1);
  EXPECT_EQ(presses, (std::vector<int>{2, 1}));
  // A running panel animation holds every press back.
  map.Buttons[0].Button->gameObject().SetActive(true);
  CPanel::uiAnimation = 1;
  Expire(3);
  EXPECT_EQ(presses, (std::vector<int>{2, 1}));
  // The counter is shared by all panels; left at 1 it would stop the turns below as well.
  CPanel::uiAnimation = 0;
  // A control that is not a button is clicked through its interface.
  host::GameObject& mapObject = host::GameObject::Create("LevelMap");
  CountingControl& control = mapObject.AddComponent<CountingControl>();
  UIAutoplayerButton record;
  record.IButtonObject = host::Ref<host::GameObject>(&mapObject);
  // This replaces the counted button, so the control is the only candidate, and its default weight
  // of 100 makes each turn a sure click.
  map.Buttons = {record};
  Expire(2);
  EXPECT_EQ(control.clicks, 2);
  control.interactive = false;
  Expire(1);
  EXPECT_EQ(control.clicks, 2);
}

// A record's control is its button, else its slider, else its IButton: a
// chosen slider takes a random value within its range, and a slider that
// cannot be used leaves the turn unpressed (the IButton behind it unasked).
TEST_F(UIAutoplayerTest, ASliderIsMovedToARandomValueBeforeAnyIButton) {
  UIAutoplayerPage& page = AddPage("Settings", {});
  host::GameObject& sliderObject = host::GameObject::Create("Volume");
  sliderObject.transform().SetParent(&page.transform());
  host::ui::Slider& slider = sliderObject.AddComponent<host::ui::Slider>();
  slider.minValue = 2.0f;
  slider.maxValue = 5.0f;
  slider.SetValue(2.0f);
  // Left interactive, so a click would be counted if the choice ever fell through to the IButton.
  CountingControl& control = host::GameObject::Create("Other").AddComponent<CountingControl>();
  UIAutoplayerButton record;
  record.Slider = host::Ref<host::ui::Slider>(&slider);
  record.IButtonObject = host::Ref<host::GameObject>(&control.gameObject());
  page.Buttons = {record};
  autoplayer->LoadIt();
  struct Case {
    bool interactable;
    bool active;
    bool moves;
  } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.interactable) + std::to_string(c.active));
    slider.interactable = c.interactable;
    sliderObject.SetActive(c.active);
    EXPECT_EQ(page.Buttons[0].IsUsable(), c.moves);
    std::vector<float> values;
    for (int i = 0; i < 4; ++i) {
      Expire(1);
      values.push_back(slider.value());
    }
    for (float v : values) {
      EXPECT_GE(v, 2.0f);
      EXPECT_LE(v, 5.0f);
    }
    // The starting value 2 is also the slider's minimum, a value the draw may return, so four
    // turns are taken and one differing value is enough to show movement.
    const bool moved = std::any_of(values.begin(), values.end(), [](float v) { return v != 2.0f; });
    EXPECT_EQ(moved, c.moves);
    EXPECT_EQ(control.clicks, 0);
    // The next case must start from 2 again, or a value left over from this one would count as a
    // move.
    slider.SetValue(2.0f);
  }
}

TEST_F(UIAutoplayerTest, DialogueDoublesTheWaitAndMostlyClicksTheBubble) {
  AddPage("Map", {100});
  autoplayer->LoadIt();
  int bubbles = 0, skips = 0;
  Dialogue::dialogShowingCounter = 1;
  for (int i = 0; i < 500; ++i) {
    autoplayer->buttonTimer = 0.0f;
    // UpdateIt raises this flag but does not lower it, so it is cleared before each turn to tell a
    // skip from a click.
    Dialogue::IsSkipped = false;
    autoplayer->UpdateIt();
    // No bubble is shown: a tap that is not a skip went to the bubbles.
    ++(Dialogue::IsSkipped ? skips : bubbles);
    // The default range of 0.5 to 3 seconds, doubled, gives 1 to 6.
    EXPECT_GE(autoplayer->buttonTimer, 1.0f);
    EXPECT_LE(autoplayer->buttonTimer, 6.0f);
  }
  EXPECT_EQ(bubbles + skips, 500);
  // About 450 clicks and 50 skips are expected in 500 turns; the limits leave room for chance.
  EXPECT_GT(bubbles, 420);
  EXPECT_GT(skips, 20);
  EXPECT_EQ(presses[0], 0);
}

TEST_F(UIAutoplayerTest, TimerRunsOnUnscaledTimeWhileStarted) {
  AddPage("Map", {100});
  // Equal ends make every wait exactly one second, so the steps below can be counted.
  autoplayer->ButtonTimeRange = Zelvo::Common::MinMaxRange(1.0f, 1.0f);
  host::Host::Step(0.1f);  // Start loads it
  EXPECT_FLOAT_EQ(autoplayer->buttonTimer, 1.0f);
  // These steps add up to 1.5 seconds, longer than the wait, so a driver that counted down before
  // being started would have pressed.
  for (int i = 0; i < 15; ++i) host::Host::Step(0.1f);
  EXPECT_EQ(presses[0], 0);  // not started
  autoplayer->StartAutoplaying();
  // 1.2 seconds cover one wait of a second but not a second wait, hence exactly one press.
  for (int i = 0; i < 12; ++i) host::Host::Step(0.1f);
  EXPECT_EQ(presses[0], 1);
}

}  // namespace

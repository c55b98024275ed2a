/*
 * Checks number, key and checkbox buttons, the binding of items to menus, and a menu's interaction
 * locks and delayed transitions. No test waits on a real clock: the number tests set the frame
 * time and call UpdateValue themselves, while the menu tests build a scene that starts with the
 * first Host::Step and advance it by fixed steps. Expected values are therefore tied to frame
 * lengths and step counts, and changing one of those means working out the others again.
 */
#include "framework/menu/menu_item.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.h"
#include "framework/menu/menu_buttons.h"
#include "framework/menu/menu_test_world.h"
#include "host/input/input.h"
#include "host/render/particles.h"
#include "host/testing/log_capture.h"
#include "host/testing/object_file_reader.h"

namespace Zelvo::Menu::testing {
namespace {

// The values a number button shows, frame by frame at 0.1 s a frame.
std::vector<int> Count(int from, int to, int increasingPercent, int decreasingPercent, float stepTime) {
  // Each call starts from a fresh host, so the cases of one table cannot affect each other through
  // leftover objects or time.
  host::Host::ResetForTests();
  auto& button = host::GameObject::Create("Number").AddComponent<Proto::BasicNumberButton>();
  button.IncreasingStepPercent = increasingPercent;
  button.DecreasingStepPercent = decreasingPercent;
  button.IncreasingTime = stepTime;
  button.DecreasingTime = stepTime;
  button.SetDisplayedValue(from);
  button.SetValue(to);
  std::vector<int> shown;
  // The cap turns a count that never arrives into a mismatched list instead of an endless loop.
  for (int frame = 0; frame < 200 && button.DisplayedValue() != to; ++frame) {
    host::Time::BeginFrame(0.1f);
    const int before = button.DisplayedValue();
    button.UpdateValue();
    // Only changes are recorded, so frames spent waiting for the step time leave no entry.
    if (button.DisplayedValue() != before) shown.push_back(button.DisplayedValue());
  }
  return shown;
}

class NumberButtonTest : public MenuFixture {};

TEST_F(NumberButtonTest, CountsInPercentStepsOfTheRemainingDifference) {
  // The percentage applies to what is left, with the fraction dropped and a minimum of one. From 0
  // to 10 at 30 percent: 3 of 10 gives 3, 2 of 7 gives 5, 1 of 5 gives 6, then single steps to 10.
  // Counting down uses the decreasing percentage in the same way.
  struct Case {
    int from, to, increasing, decreasing;
    std::vector<int> shown;
  } cases[] = {
      {0, 10, 30, 100, {3, 5, 6, 7, 8, 9, 10}},
      {10, 0, 100, 30, {7, 5, 4, 3, 2, 1, 0}},
      {0, 1000, 50, 100, {500, 750, 875, 937, 968, 984, 992, 996, 998, 999, 1000}},
      {0, 1000, 100, 100, {1000}},
      {5, -5, 100, 0, {4, 3, 2, 1, 0, -1, -2, -3, -4, -5}},  // a step below 1 moves by one
      {0, 3, -50, 100, {1, 2, 3}},                            // never away from the target
  };
  for (const Case& c : cases) {
    // With a step time of zero every update takes a step, so the list shows the step sizes alone.
    EXPECT_EQ(Count(c.from, c.to, c.increasing, c.decreasing, 0.0f), c.shown) << c.from << "->" << c.to;
  }
}

TEST_F(NumberButtonTest, StepsFollowTheStepTimeAndDisplayedValueStopsACountAtOnce) {
  auto& button = host::GameObject::Create("Number").AddComponent<Proto::BasicNumberButton>();
  auto& text = host::GameObject::Create("Text").AddComponent<host::ui::Text>();
  button.TextSprite = &text;
  button.IncreasingStepPercent = 30;
  button.IncreasingTime = 0.2f;
  button.SetValue(10);
  std::vector<std::string> texts;
  for (int frame = 0; frame < 6; ++frame) {
    host::Time::BeginFrame(0.1f);
    button.UpdateValue();
    texts.push_back(text.text);
  }
  // The first at once, then one value per 0.2 s.
  EXPECT_EQ(texts, (std::vector<std::string>{"3", "3", "5", "5", "6", "6"}));
  // This moves the target along with the shown value. If the target stayed at 10, Value() would
  // not be 42 and the next update would resume counting.
  button.SetDisplayedValue(42);
  EXPECT_EQ(text.text, "42");
  EXPECT_EQ(button.Value(), 42);
  host::Time::BeginFrame(0.1f);
  button.UpdateValue();
  EXPECT_EQ(button.DisplayedValue(), 42);
}

TEST_F(NumberButtonTest, EachStepPlaysItsDirectionsParticlesAndArrivalStopsBoth) {
  auto& button = host::GameObject::Create("Number").AddComponent<Proto::BasicNumberButton>();
  auto& up = host::GameObject::Create("Up").AddComponent<host::ParticleSystem>();
  auto& down = host::GameObject::Create("Down").AddComponent<host::ParticleSystem>();
  // Both effects start out stopped, so a later isPlaying() can only come from a step of the count.
  up.Stop(true);
  down.Stop(true);
  button.IncreasingPx = &up;
  button.DecreasingPx = &down;
  button.IncreasingStepPercent = 50;
  button.IncreasingTime = 0.2f;
  auto update = [&] {
    host::Time::BeginFrame(0.1f);
    button.UpdateValue();
  };

  // At 50 percent the values are 2, 3 and 4: half of 4, half of the remaining 2, then the minimum
  // step of one.
  button.SetValue(4);
  update();  // 0 -> 2
  EXPECT_EQ(button.DisplayedValue(), 2);
  EXPECT_TRUE(up.isPlaying());
  EXPECT_FALSE(down.isPlaying());
  while (button.DisplayedValue() != 4) update();
  EXPECT_TRUE(up.isPlaying());  // still playing on the step that arrived
  // The effects stop in the first update that finds nothing left to count, which is one after the
  // update that arrived.
  update();
  EXPECT_FALSE(up.isPlaying());
  EXPECT_FALSE(down.isPlaying());

  button.SetValue(1);
  update();  // 4 -> 1 in one step at the default percentage
  EXPECT_EQ(button.DisplayedValue(), 1);
  EXPECT_TRUE(down.isPlaying());
  EXPECT_FALSE(up.isPlaying());

  // Setting the shown value ends a count at once; the effects stop at the next update.
  button.SetValue(100);
  update();
  ASSERT_TRUE(up.isPlaying());
  button.SetDisplayedValue(7);
  EXPECT_TRUE(up.isPlaying());
  update();
  EXPECT_EQ(button.DisplayedValue(), 7);
  EXPECT_FALSE(up.isPlaying());
  EXPECT_FALSE(down.isPlaying());
}

TEST_F(NumberButtonTest, KeysAndParticleSystemsAreSetFromSceneFiles) {
  // The fixture's own list of registrations has no call for particle types, and the ParticleSystem
  // elements below need them.
  host::RegisterParticleTypes(host::TypeRegistry::Main());
  host::testing::LogCapture log;
  host::testing::ObjectFileReader reader;
  // Both particle references stand before the components they name, so the reader has to resolve
  // them after it has met the whole tree. The two KeyButtons share one object to show that a bad
  // key in one leaves the other intact.
  auto roots = reader.Read(R"(<?xml version="1.0"?>
<template>
  <object name="Panel">
    <component type="Button" id="ok"/>
    <component type="KeyButton">
      <inputKey>Return</inputKey>
      <inputKey2>Escape</inputKey2>
      <inputKey3>1</inputKey3>
      <Button ref="ok"/>
    </component>
    <component type="KeyButton">
      <inputKey>Enterr</inputKey>
    </component>
    <component type="AddNumberButton">
      <IncreasingPx ref="sparks"/>
      <DecreasingPx ref="smoke"/>
      <IncreasingStepPercent>30</IncreasingStepPercent>
    </component>
    <object name="Sparks"><component type="ParticleSystem" id="sparks"/></object>
    <object name="Smoke"><component type="ParticleSystem" id="smoke"/></object>
  </object>
</template>)");
  ASSERT_EQ(roots.size(), 1u);
  host::GameObject& panel = *roots[0];

  const auto keys = panel.GetComponents<Proto::KeyButton>();
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0]->inputKey, host::KeyCode::Return);
  EXPECT_EQ(keys[0]->inputKey2, host::KeyCode::Escape);
  EXPECT_EQ(keys[0]->inputKey3, host::KeyCode::A);  // by number
  EXPECT_EQ(keys[0]->Button.get(), panel.GetComponent<host::ui::Button>());
  // A name that is no key is reported and leaves the slot off.
  EXPECT_EQ(keys[1]->inputKey, host::KeyCode::None);
  // Exactly one entry also shows that the numeric key and the forward references were accepted
  // without a report.
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_TRUE(log.Contains("Enterr"));

  auto* number = panel.GetComponent<Proto::AddNumberButton>();
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->IncreasingStepPercent, 30);
  ASSERT_NE(number->IncreasingPx.get(), nullptr);
  EXPECT_EQ(number->IncreasingPx->gameObject().name(), "Sparks");
  ASSERT_NE(number->DecreasingPx.get(), nullptr);
  EXPECT_EQ(number->DecreasingPx->gameObject().name(), "Smoke");
}

class MenuItemTest : public MenuFixture {};

TEST_F(MenuItemTest, ItemsBindToTheNearestMenuAndLeaveItWhenDestroyed) {
  BuildScene(false);
  auto& item = Add<Proto::BasicNumberButton>("Score", &main->gameObject());
  host::GameObject& inner = host::GameObject::Create("Inner");
  // The plain object in between shows that the search for a menu climbs past ancestors that are
  // not menus.
  inner.transform().SetParent(&options->gameObject().transform(), false);
  auto& nested = Add<Proto::AddNumberButton>("Coins", &inner);
  host::Host::Step(0.02f);
  EXPECT_EQ(item.BoundMenu(), main);
  EXPECT_EQ(nested.BoundMenu(), options);
  ASSERT_EQ(main->Items().size(), 1u);

  item.OnItemWillBeDestroyed();
  // BoundMenu() only reads the reference, whereas Menu() tries to bind an item that has none.
  EXPECT_EQ(item.BoundMenu(), nullptr);
  host::Object::DestroyImmediate(&item.gameObject());
  EXPECT_TRUE(main->Items().empty());  // the list is rebuilt without it

  // Only the menu's update drives the count: an inactive menu holds it.
  nested.SetValue(5);
  host::Host::Step(0.02f);
  EXPECT_EQ(nested.DisplayedValue(), 0);
}

TEST_F(MenuItemTest, CheckboxFlipsOnlyFromTheShownButtonAndKeyButtonsPressOncePerFrame) {
  auto& box = host::GameObject::Create("Sound").AddComponent<CheckboxButton>();
  auto& on = host::GameObject::Create("On").AddComponent<host::ui::Button>();
  auto& off = host::GameObject::Create("Off").AddComponent<host::ui::Button>();
  box.On = &on;
  box.Off = &off;
  std::vector<std::string> fired;
  auto c1 = box.OnCallback.Add([&](const host::ui::PointerEventData& d) {
    fired.push_back("on:" + (d.selectedObject ? d.selectedObject->name() : std::string("?")));
  });
  auto c2 = box.OffCallback.Add([&](const host::ui::PointerEventData&) { fired.push_back("off"); });
  host::Host::Step(0.02f);
  EXPECT_FALSE(on.gameObject().activeSelf());
  EXPECT_TRUE(off.gameObject().activeSelf());
  // The argument says which of the two buttons was clicked, not which state is wanted. A click
  // from the hidden button is ignored, so the state changes only when the argument matches the
  // current one.
  box.SetIsClickedOn(true);  // the On button is hidden while off
  EXPECT_TRUE(fired.empty());
  box.SetIsClickedOn(false);
  EXPECT_TRUE(box.IsOn());
  EXPECT_TRUE(on.gameObject().activeSelf());
  EXPECT_FALSE(off.gameObject().activeSelf());
  box.SetIsClickedOn(true);
  // The event names the checkbox's own object, "Sound", as selected, and not the "On" or "Off"
  // child that was clicked.
  EXPECT_EQ(fired, (std::vector<std::string>{"on:Sound", "off"}));

  host::Input::ResetForTests();
  auto& keyed = host::GameObject::Create("Play").AddComponent<host::ui::Button>();
  auto& keys = keyed.gameObject().AddComponent<Proto::KeyButton>();
  keys.inputKey = host::KeyCode::A;
  // Two slots of the same KeyButton go down in one frame, which must still give a single click.
  keys.inputKey3 = host::KeyCode::Return;
  int clicks = 0;
  auto c3 = keyed.onClick.Add([&] { ++clicks; });
  host::InputFeed::KeyDown(host::KeyCode::A);
  host::InputFeed::KeyDown(host::KeyCode::Return);
  host::Input::BeginFrame(0.02f);
  host::Host::Step(0.02f);
  EXPECT_EQ(clicks, 1);
  // Both keys are still held in this frame, but neither is newly pressed, so the count stays at
  // one.
  host::Input::BeginFrame(0.02f);
  host::Host::Step(0.02f);
  EXPECT_EQ(clicks, 1);
  // The keys were never released, so the input state is cleared before another test can see them
  // as held.
  host::Input::ResetForTests();
}

// ---- the menu's interaction and delays -----------------------------------------------

class MenuInteractionTest : public MenuFixture {};

TEST_F(MenuInteractionTest, APauseLocksEveryControlForItsTimeAndSetInteractionOutlastsIt) {
  BuildScene(false);
  auto& play = Add<host::ui::Button>("Play", &main->gameObject());
  host::Host::Step(0.25f);
  host::Host::Step(0.25f);
  ASSERT_TRUE(main->IsInteractive());
  EXPECT_TRUE(play.interactable);

  main->PauseInteraction(2.0f);
  main->PauseInteraction(0.5f);  // never shortens
  EXPECT_FALSE(play.interactable);
  // Seven steps make 1.75 s, still inside the longer pause, and the eighth reaches 2.0 s. Quarter
  // seconds are exact in binary floating point, so no rounding moves that boundary.
  for (int i = 0; i < 7; ++i) host::Host::Step(0.25f);
  EXPECT_FALSE(play.interactable);
  host::Host::Step(0.25f);  // two seconds of frame time
  EXPECT_TRUE(play.interactable);

  options->PauseInteraction(2.0f);  // not interactive, no pause running: nothing
  EXPECT_EQ(options->PauseInteractionTimer(), 0.0f);

  main->SetInteraction(false);
  main->PauseInteraction(0.5f);
  // Two seconds go by, well past the half-second pause, so the end of a pause must not undo an
  // explicit SetInteraction(false).
  for (int i = 0; i < 8; ++i) host::Host::Step(0.25f);
  EXPECT_FALSE(play.interactable);
  main->SetInteraction(true);
  EXPECT_TRUE(play.interactable);
}

TEST_F(MenuInteractionTest, ATildedTargetWaitsItsScaledSecondsThenRequestsTheBareName) {
  BuildScene(false);
  auto& play = Add<host::ui::Button>("Play", &main->gameObject());
  host::Host::Step(0.25f);
  main->TransitionTo("Options-target~1.5");
  EXPECT_EQ(main->CurrentControlStatus(), Menu::ControlStatus::TransitionWaiting);
  EXPECT_FALSE(play.interactable);
  // The number after the tilde is the wait in seconds: six steps of 0.25 s make 1.5, so after five
  // the old menu must still be active. The two further steps leave room for the request and the
  // switch itself.
  for (int i = 0; i < 5; ++i) host::Host::Step(0.25f);  // 1.25 s
  EXPECT_EQ(root->ActiveMenu(), main);
  host::Host::Step(0.25f);
  host::Host::Step(0.25f);
  EXPECT_EQ(root->ActiveMenu(), options);

  // Not a positive number: the whole text is the target name.
  EXPECT_THROW(options->TransitionTo("Main-target~0"), Kestav::GameCore::InvalidOperationError);
  // The throw shows that the text was not cut at the tilde, since the bare "Main-target" would not
  // have been reported as unknown.
  EXPECT_THROW(options->TransitionTo("Main-target~soon"), Kestav::GameCore::InvalidOperationError);
}

}  // namespace
}  // namespace Zelvo::Menu::testing

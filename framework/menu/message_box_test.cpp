/*
 * Drives message boxes and a waiting bar through a real menu and checks their actions, sprite
 * values and reports after counted frames. BoxMenu notes what is reported to it, and the fixture
 * builds a scene, settles it with one frame and empties those notes. The frame times and fade
 * steps are exact binary fractions, so the values are compared for equality. Some tests also call
 * the menu's hooks or LoadActions directly to reach states that a normal frame passes over.
 */
#include "framework/menu/message_box.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/menu/menu_test_world.h"
#include "framework/menu/waiting_progress_bar.h"
#include "framework/visuals/any_sprite.h"
#include "framework/visuals/rich_text_sprite.h"
#include "host/render/rich_text_mesh.h"
#include "host/testing/log_capture.h"
#include "host/testing/object_file_reader.h"
#include "framework/menu/symbol_rotation.h"
#include "framework/visuals/visuals_types.h"

namespace Zelvo::Menu::testing {
namespace {

using Actions = MessageBox::Actions;
using Results = MessageBox::Results;

// Frames of 1/8 s: the half-second fades take exactly four.
constexpr float kFrame = 0.125f;

// Hears what its boxes and its bar report.
class BoxMenu : public RecordingMenu {
 public:
  // Kept in order of arrival, with the box's name copied, so a test can compare the whole history
  // at once.
  std::vector<std::pair<std::string, Results>> closedBoxes;
  std::vector<Zelvo::Menu::ProgressBar::Results> closedBars;
  // Still calls the base, so noting a report does not replace the handling it would otherwise get.
  void OnMessageBoxIsClosed(MessageBox& box, int result) override {
    closedBoxes.emplace_back(box.Name, static_cast<Results>(result));
    RecordingMenu::OnMessageBoxIsClosed(box, result);
  }
  void OnProgressBarIsClosed(Zelvo::Menu::ProgressBar& bar, int result) override {
    closedBars.push_back(static_cast<Zelvo::Menu::ProgressBar::Results>(result));
    RecordingMenu::OnProgressBarIsClosed(bar, result);
  }
};

class MessageBoxTest : public MenuFixture {
 protected:
  // The scene with a first menu holding boxes A and B (each fading its own
  // sprite) and a waiting bar, settled by one frame.
  void Build() {
    BuildScene(false);
    menu = &Add<BoxMenu>("Boxes");
    // Set before the first step, so that this frame enters the menu and loads its items.
    root->FirstMenu = menu;
    a = &AddFading<MessageBox>("A");
    b = &AddFading<MessageBox>("B");
    bar = &AddFading<Proto::WaitingProgressBar>("Bar");
    // The bar is assigned to the menu, while boxes are asked for by their Name.
    menu->ProgressBar = bar;
    host::Host::Step(kFrame);
    ASSERT_EQ(menu->CurrentControlStatus(), Menu::ControlStatus::Active);
    // Settling takes each box through InactivatingEnd, which reports Close although nothing was
    // shown. Without clearing, those entries would be counted by the tests.
    menu->closedBoxes.clear();
    menu->closedBars.clear();
  }

  template <class T>
  T& AddFading(const std::string& name) {
    T& item = Add<T>(name, &menu->gameObject());
    // Put on the item's own object and before the first frame, because loading falls back to that
    // object's sprite when MainSprite is empty.
    item.gameObject().template AddComponent<Visuals::AnySprite>();
    return item;
  }

  // Reads what the sprite was given, which can differ from ActivatingValue: a box shown straight
  // from Awake has 1 here and 0 there.
  static float Alpha(MenuItem& item) {
    return item.gameObject().GetComponent<Visuals::AnySprite>()->LocalTransparency();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) host::Host::Step(kFrame);
  }

  // Plain pointers to components that belong to the scene's objects; after a Reset, Build points
  // them at the new ones.
  BoxMenu* menu = nullptr;
  MessageBox* a = nullptr;
  MessageBox* b = nullptr;
  Proto::WaitingProgressBar* bar = nullptr;
};

TEST_F(MessageBoxTest, ASettledMenuHidesItsBoxesAndBarAndTheBoxesKnowTheirNames) {
  Build();
  EXPECT_EQ(a->Name, "A");
  EXPECT_EQ(a->MainSprite.get(), a->gameObject().GetComponent<Visuals::AnySprite>());
  // A settled item rests at Inactive, and it is that action that makes OnMenuItemIsGettingUpdating
  // refuse further updates.
  for (MenuItem* item : {static_cast<MenuItem*>(a), static_cast<MenuItem*>(b), static_cast<MenuItem*>(bar)}) {
    EXPECT_FALSE(item->gameObject().activeSelf()) << item->name();
    EXPECT_FALSE(item->IsUpdating()) << item->name();
    EXPECT_EQ(Alpha(*item), 0.0f) << item->name();
  }
  EXPECT_FALSE(bar->IsActive());
}

// The texts cover a name, a number (4 is Yes) and three that match no result, which fall back to
// Close.
TEST_F(MessageBoxTest, CloseReportsTheNamedResultOnceTheBoxHasFadedOut) {
  struct Case {
    const char* text;
    Results reported;
  } cases[] = {{"Yes", Results::Yes}, {"Maybe", Results::Close}, {"4", Results::Yes}, {"Exit", Results::Exit},
               {"", Results::Close}, {"99x", Results::Close}};
  for (const Case& c : cases) {
    // Each case starts from a new scene, so no report or result is carried over from the one
    // before.
    Reset();
    Build();
    a->Show("Sure?", "Title");
    EXPECT_EQ(menu->ActiveMessageBox.get(), a);
    EXPECT_TRUE(a->gameObject().activeSelf());
    // Show has already stepped the box from Inactive through ActivatingBegin to Activating, with
    // no frame in between.
    EXPECT_EQ(a->CurrentAction(), Actions::Activating);
    Frames(4);
    EXPECT_EQ(a->CurrentAction(), Actions::Active) << c.text;
    EXPECT_EQ(Alpha(*a), 1.0f);

    b->Close(Results::No);  // not the active box: nothing
    a->Close(std::string(c.text));
    EXPECT_EQ(menu->ActiveMessageBox.get(), nullptr);
    // Three frames bring the value from 1 to 0.25, and nothing may be reported yet; the fourth
    // reaches 0 and reports.
    Frames(3);
    EXPECT_TRUE(menu->closedBoxes.empty()) << c.text;
    EXPECT_EQ(Alpha(*a), 0.25f);
    Frames(1);  // 0.5 s after the close
    ASSERT_EQ(menu->closedBoxes.size(), 1u) << c.text;
    EXPECT_EQ(menu->closedBoxes[0], std::make_pair(std::string("A"), c.reported)) << c.text;
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_EQ(a->CurrentAction(), Actions::Inactive);
  }
}

// Two frames of fading out leave 0.5, and the new show goes on from there: 0.75, then 1. The box
// never reaches InactivatingEnd, so the Yes is not reported.
TEST_F(MessageBoxTest, ABoxShownWhileFadingOutFadesBackFromItsValueAndLaterReportsClose) {
  Build();
  a->Show({}, {});
  Frames(4);
  a->Close(Results::Yes);
  Frames(2);
  EXPECT_EQ(a->ActivatingValue(), 0.5f);
  a->Show({}, {});
  EXPECT_EQ(a->CurrentAction(), Actions::Activating);
  Frames(1);
  EXPECT_EQ(a->ActivatingValue(), 0.75f);
  Frames(1);
  EXPECT_EQ(a->CurrentAction(), Actions::Active);
  EXPECT_TRUE(menu->closedBoxes.empty());
  // The completed showing forgot the Yes: the next hiding reports Close.
  menu->HideMessageBox();
  Frames(4);
  EXPECT_EQ(menu->closedBoxes, (std::vector<std::pair<std::string, Results>>{{"A", Results::Close}}));
}

// B is hidden by the menu and not through Close, so it reports the Close that its own full showing
// had set. Both values move by 0.25 a frame in opposite directions and meet at 0.5.
TEST_F(MessageBoxTest, ShowingAOverBFadesBothAndBReportsCloseWhenFadedOut) {
  Build();
  b->Show({}, {});
  Frames(4);
  a->Show({}, {});
  EXPECT_EQ(menu->ActiveMessageBox.get(), a);
  std::vector<std::pair<float, float>> fades;
  for (int i = 0; i < 4; ++i) {
    Frames(1);
    fades.emplace_back(Alpha(*a), Alpha(*b));
  }
  EXPECT_EQ(fades, (std::vector<std::pair<float, float>>{{0.25f, 0.75f}, {0.5f, 0.5f}, {0.75f, 0.25f}, {1.0f, 0.0f}}));
  EXPECT_EQ(menu->closedBoxes, (std::vector<std::pair<std::string, Results>>{{"B", Results::Close}}));
  EXPECT_EQ(a->CurrentAction(), Actions::Active);
  EXPECT_FALSE(b->gameObject().activeSelf());
}

// A menu asking again: the box it just heard closing is shown once more
// from within that report.
class AskingAgainMenu : public BoxMenu {
 public:
  void OnMessageBoxIsClosed(MessageBox& box, int result) override {
    BoxMenu::OnMessageBoxIsClosed(box, result);
    // Only No asks again; the Yes that ends the test is therefore reported without another
    // showing.
    if (static_cast<Results>(result) == Results::No) ShowMessageBox(box.Name, "Again?", {});
  }
};

TEST_F(MessageBoxTest, AMenuMayShowTheBoxAgainFromItsClosingReport) {
  BuildScene(false);
  auto& asking = Add<AskingAgainMenu>("Asking");
  menu = &asking;
  root->FirstMenu = menu;
  a = &AddFading<MessageBox>("A");
  host::Host::Step(kFrame);
  // Drops the Close that the box reported while settling; not being a No, it did not show the box
  // again.
  asking.closedBoxes.clear();
  a->Show({}, {});
  Frames(4);
  a->Close(Results::No);
  // The fourth frame ends the fade, reports No and, inside that report, takes the box from
  // Inactive to Activating. The outer stepping loop then finds Activating at value 0 and rests
  // there.
  Frames(4);
  EXPECT_EQ(asking.closedBoxes, (std::vector<std::pair<std::string, Results>>{{"A", Results::No}}));
  EXPECT_EQ(menu->ActiveMessageBox.get(), a);
  EXPECT_EQ(a->CurrentAction(), Actions::Activating);
  EXPECT_TRUE(a->gameObject().activeSelf());
  Frames(4);
  EXPECT_EQ(a->CurrentAction(), Actions::Active);
  a->Close(Results::Yes);
  Frames(4);
  EXPECT_EQ(asking.closedBoxes.back(), std::make_pair(std::string("A"), Results::Yes));
  EXPECT_EQ(a->CurrentAction(), Actions::Inactive);
}

TEST_F(MessageBoxTest, AShowWithoutTextsPutsBackTheTextsReadAtLoad) {
  BuildScene(false);
  menu = &Add<BoxMenu>("Boxes");
  root->FirstMenu = menu;
  a = &Add<MessageBox>("A", &menu->gameObject());
  auto text = [&](const char* name, const char* shown) -> Visuals::RichTextSprite& {
    host::GameObject& object = host::GameObject::Create(name);
    object.transform().SetParent(&a->transform(), false);
    // The mesh has its text before the sprite is added, so that is the text loading reads and
    // keeps as the original.
    object.AddComponent<host::RichTextMesh>().text = shown;
    return object.AddComponent<Visuals::RichTextSprite>();
  };
  a->TitleText = &text("Title", "Sure?");
  a->DescriptionText = &text("Description", "All is lost");
  host::Host::Step(kFrame);
  struct Case {
    const char* description;
    const char* title;
    const char* shownDescription;
    const char* shownTitle;
  } cases[] = {{"Gone", "Really?", "Gone", "Really?"}, {"", "", "All is lost", "Sure?"}, {"Kept", "", "Kept", "Sure?"}};
  // Title and description are chosen separately. The last case gives only a description, and the
  // title is again the one read at load, not one from an earlier show.
  for (const Case& c : cases) {
    a->Show(c.description, c.title);
    EXPECT_EQ(a->DescriptionText->UnformatedText(), c.shownDescription);
    EXPECT_EQ(a->TitleText->UnformatedText(), c.shownTitle);
    // No frame has run since Show, so the value is still 0 and the hiding already ends within this
    // call.
    menu->HideMessageBox();
    Frames(4);
  }
}

TEST_F(MessageBoxTest, ABoxShownBeforeItsFirstProcessingIsFullAtOnceAndItsNextHidingEndsAtOnce) {
  // A menu nobody has loaded: its box is still Awake.
  BoxMenu& lone = host::GameObject::Create("Lone").AddComponent<BoxMenu>();
  MessageBox& box = Add<MessageBox>("Box", &lone.gameObject());
  box.gameObject().AddComponent<Visuals::AnySprite>();
  // Called by hand since no menu loads the box. It takes the name Box, by which the menu is asked
  // for it next, and its own sprite.
  box.LoadActions();
  lone.ShowMessageBox("Box", "Text", {});
  EXPECT_EQ(box.CurrentAction(), Actions::Active);
  EXPECT_EQ(Alpha(box), 1.0f);
  // Start jumped to ActivatingEnd, which fills the sprite but leaves the value at 0. Hiding
  // therefore finds the fade out already finished and reports within the call.
  EXPECT_EQ(box.ActivatingValue(), 0.0f);
  lone.HideMessageBox();
  EXPECT_EQ(box.CurrentAction(), Actions::Inactive);
  EXPECT_FALSE(box.gameObject().activeSelf());
  EXPECT_EQ(lone.closedBoxes, (std::vector<std::pair<std::string, Results>>{{"Box", Results::Close}}));
}

// The fade is left at 0.5 while the menu is inactive, since its items get no updates then. Back in
// the menu, two updates of 0.25 finish it, and the Ok stored at the close is still the result
// reported.
TEST_F(MessageBoxTest, AFadeStopsWhileItsMenuIsInactiveAndEndsOnceTheMenuIsUpdatedAgain) {
  Build();
  a->Show({}, {});
  Frames(4);
  a->Close(Results::Ok);
  Frames(2);
  ASSERT_TRUE(root->TransitionTo("Options-target"));
  Frames(3);
  EXPECT_EQ(menu->CurrentControlStatus(), Menu::ControlStatus::Inactive);
  EXPECT_EQ(a->ActivatingValue(), 0.5f);
  EXPECT_TRUE(menu->closedBoxes.empty());
  ASSERT_TRUE(root->TransitionTo("Boxes-target"));
  Frames(3);
  EXPECT_EQ(menu->closedBoxes, (std::vector<std::pair<std::string, Results>>{{"A", Results::Ok}}));
}

TEST_F(MessageBoxTest, DuringAFaderTransitionTheLeavingMenuStillFadesItsBoxOut) {
  BuildScene(true);
  menu = &Add<BoxMenu>("Boxes");
  root->FirstMenu = menu;
  a = &AddFading<MessageBox>("A");
  // At 0.25 seconds the fade out takes two frames, so exactly one frame passes before the one that
  // reports.
  a->InactivatingTime = 0.25f;
  host::Host::Step(kFrame);
  menu->closedBoxes.clear();
  a->Show({}, {});
  Frames(4);
  a->Close(Results::Ok);
  ASSERT_TRUE(root->TransitionTo("Options-target"));
  std::vector<Menu::ControlStatus> whileClosing;
  // The limit of 40 frames ends the loop even if the transition never arrives.
  for (int frame = 0; frame < 40 && root->ActiveMenu() != options; ++frame) {
    Frames(1);
    if (menu->closedBoxes.empty()) whileClosing.push_back(menu->CurrentControlStatus());
  }
  EXPECT_EQ(menu->closedBoxes, (std::vector<std::pair<std::string, Results>>{{"A", Results::Ok}}));
  // Reported within the transition, once its quarter second has run.
  EXPECT_EQ(whileClosing, (std::vector<Menu::ControlStatus>{Menu::ControlStatus::Transition}));
}

TEST_F(MessageBoxTest, ABarMadeReadyWhileFadingInReportsAtOnceAndFadesBack) {
  Build();
  menu->ShowProgressBar("Loading");
  EXPECT_TRUE(bar->IsActive());
  Frames(2);
  EXPECT_EQ(Alpha(*bar), 0.5f);
  // The report comes within this call at value 0.5, unlike a box, which reports after fading out.
  bar->Ready();
  EXPECT_EQ(menu->closedBars, (std::vector<ProgressBar::Results>{ProgressBar::Results::Ready}));
  EXPECT_EQ(bar->CurrentAction(), Actions::Inactivating);
  EXPECT_TRUE(bar->IsActive());  // still fading out
  bar->Cancel();                 // already ended: nothing more
  Frames(1);
  EXPECT_EQ(Alpha(*bar), 0.25f);
  Frames(1);
  EXPECT_FALSE(bar->IsActive());
  EXPECT_FALSE(bar->gameObject().activeSelf());
  EXPECT_EQ(menu->closedBars.size(), 1u);

  // Wanted again while fading out, it turns round; the menu, though, shows
  // only a bar that is not active, and one still fading out is.
  bar->SetIsActive(true);
  Frames(4);
  // Hiding through the menu ends the bar with Cancel, the second entry checked below.
  bar->SetIsActive(false);
  Frames(2);
  bar->SetIsActive(true);
  EXPECT_EQ(bar->CurrentAction(), Actions::Inactivating);
  // Calls the hook directly, past the menu's check, to show that the bar itself turns round and
  // keeps its 0.5.
  bar->OnProgressBarIsActivatingByMenu({});
  EXPECT_EQ(bar->CurrentAction(), Actions::Activating);
  EXPECT_EQ(bar->ActivatingValue(), 0.5f);
  EXPECT_EQ(menu->closedBars,
            (std::vector<ProgressBar::Results>{ProgressBar::Results::Ready, ProgressBar::Results::Cancel}));
  // Showing a message box ends the bar with Cancel.
  a->Show({}, {});
  EXPECT_EQ(menu->closedBars.back(), ProgressBar::Results::Cancel);
  EXPECT_EQ(menu->closedBars.size(), 3u);
}

// Uses frames of 0.25 seconds, so 120 of them make exactly 30; the limit of 200 keeps the loop
// finite if the waiting never stops.
TEST_F(MessageBoxTest, AWaitingBarIsTakenDownTheFrameAfterItsTimeOut) {
  Build();
  const float frame = 0.25f;
  bar->StartWaiting();
  EXPECT_TRUE(bar->IsWaiting());
  EXPECT_TRUE(bar->IsActive());
  int frames = 0;
  while (frames < 200 && bar->IsWaiting()) {
    host::Host::Step(frame);
    ++frames;
  }
  // 120 frames use up the 30 s; the next one stops the waiting.
  EXPECT_EQ(frames, 121);
  EXPECT_EQ(menu->closedBars, (std::vector<ProgressBar::Results>{ProgressBar::Results::Cancel}));
  // Back to frames of 0.125, four of which cover the half-second fade out.
  Frames(4);
  EXPECT_FALSE(bar->IsActive());

  // Enabling the menu forgets the waiting without touching the bar.
  bar->StartWaiting();
  bar->OnMenuIsEnabled();
  EXPECT_FALSE(bar->IsWaiting());
  EXPECT_TRUE(bar->IsActive());
  EXPECT_EQ(menu->closedBars.size(), 1u);
  // The bar is still shown from before, so starting and stopping the waiting ends it and adds the
  // second Cancel.
  bar->SetIsWaiting(true);
  bar->SetIsWaiting(false);
  EXPECT_EQ(menu->closedBars.size(), 2u);
}

TEST_F(MessageBoxTest, ScenesSetBoxesBarsAndSymbolsAndAButtonClosesItsBoxByName) {
  // The scene text names AnySprite and BoxMenu, so both have to be registered before it is read.
  Visuals::RegisterVisualsTypes(host::TypeRegistry::Main());
  host::Reflect<BoxMenu>(host::TypeRegistry::Main(), "BoxMenu", "RecordingMenu");
  host::testing::LogCapture log;
  host::testing::ObjectFileReader reader;
  auto roots = reader.Read(R"(<?xml version="1.0"?>
<template>
  <object name="Screen">
    <component type="BoxMenu"/>
    <object name="Ask" id="ask">
      <component type="MessageBox">
        <ActivatingTime>0.25</ActivatingTime>
        <InactivatingTime>0</InactivatingTime>
        <ShadowSprite ref="shadow"/>
      </component>
      <object name="Shadow"><component type="AnySprite" id="shadow"/></object>
      <object name="Yes">
        <component type="Button"><onClick><call target="ask" component="MessageBox" method="Close" arg="Yes"/></onClick></component>
      </object>
    </object>
    <object name="Wait">
      <component type="WaitingProgressBar"><WaitingTimeout>5</WaitingTimeout></component>
      <component type="SymbolRotation"><Speed>0.5</Speed><TotalSteps>12</TotalSteps></component>
    </object>
  </object>
</template>)");
  ASSERT_EQ(roots.size(), 1u);
  // Anything logged while the text was read fails the test, with the logged text as the message.
  for (const host::LogEntry& entry : log.Entries()) ADD_FAILURE() << entry.text;
  host::GameObject& screen = *roots[0];
  BoxMenu& owner = *screen.GetComponent<BoxMenu>();
  MessageBox& ask = *screen.GetComponentInChildren<MessageBox>(true);
  EXPECT_EQ(ask.ActivatingTime, 0.25f);
  EXPECT_EQ(ask.InactivatingTime, 0.0f);
  // The reference stands in the text before the object that carries the id, so this also checks
  // that it can point forward.
  ASSERT_NE(ask.ShadowSprite.get(), nullptr);
  auto& wait = *screen.GetComponentInChildren<Proto::WaitingProgressBar>(true);
  EXPECT_EQ(wait.WaitingTimeout, 5.0f);
  auto& symbol = *screen.GetComponentInChildren<Proto::SymbolRotation>(true);
  EXPECT_EQ(symbol.Speed, 0.5f);
  EXPECT_EQ(symbol.TotalSteps, 12.0f);

  ask.LoadActions();
  owner.ShowMessageBox("Ask", {}, {});
  ASSERT_EQ(owner.ActiveMessageBox.get(), &ask);
  // The box went from Awake straight to Active when it was shown, so its fade value is still 0;
  // running ActivatingEnd again sets the sprites, the object and the result anew but not that
  // value.
  ask.ProcessActions(MessageBox::Actions::ActivatingEnd);
  // The press runs the call written in the scene, passing Yes as text to Close; no frame is
  // stepped before the checks.
  screen.GetComponentInChildren<host::ui::Button>(true)->Press();
  // No fade-out time: hidden and gone at once.
  EXPECT_EQ(ask.CurrentAction(), MessageBox::Actions::Inactive);
  EXPECT_EQ(owner.ActiveMessageBox.get(), nullptr);
  EXPECT_EQ(ask.ShadowSprite->LocalTransparency(), 0.0f);
  EXPECT_EQ(owner.closedBoxes, (std::vector<std::pair<std::string, Results>>{{"Ask", Results::Yes}}));
}

}  // namespace
}  // namespace Zelvo::Menu::testing

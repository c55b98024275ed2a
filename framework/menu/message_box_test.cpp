#include "framework/menu/message_box.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/menu/menu_test_world.h"
#include "framework/menu/waiting_progress_bar.h"
#include "framework/visuals/any_sprite.h"

namespace Zelvo::Menu::testing {
namespace {

using Actions = MessageBox::Actions;
using Results = MessageBox::Results;

// Frames of 1/8 s: the half-second fades take exactly four.
constexpr float kFrame = 0.125f;

// Hears what its boxes and its bar report.
class BoxMenu : public RecordingMenu {
 public:
  std::vector<std::pair<std::string, Results>> closedBoxes;
  std::vector<Zelvo::Menu::ProgressBar::Results> closedBars;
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
    root->FirstMenu = menu;
    a = &AddFading<MessageBox>("A");
    b = &AddFading<MessageBox>("B");
    bar = &AddFading<Proto::WaitingProgressBar>("Bar");
    menu->ProgressBar = bar;
    host::Host::Step(kFrame);
    ASSERT_EQ(menu->CurrentControlStatus(), Menu::ControlStatus::Active);
    menu->closedBoxes.clear();
    menu->closedBars.clear();
  }

  template <class T>
  T& AddFading(const std::string& name) {
    T& item = Add<T>(name, &menu->gameObject());
    item.gameObject().template AddComponent<Visuals::AnySprite>();
    return item;
  }

  static float Alpha(MenuItem& item) {
    return item.gameObject().GetComponent<Visuals::AnySprite>()->LocalTransparency();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) host::Host::Step(kFrame);
  }

  BoxMenu* menu = nullptr;
  MessageBox* a = nullptr;
  MessageBox* b = nullptr;
  Proto::WaitingProgressBar* bar = nullptr;
};

TEST_F(MessageBoxTest, ASettledMenuHidesItsBoxesAndBarAndTheBoxesKnowTheirNames) {
  Build();
  EXPECT_EQ(a->Name, "A");
  EXPECT_EQ(a->MainSprite.get(), a->gameObject().GetComponent<Visuals::AnySprite>());
  for (MenuItem* item : {static_cast<MenuItem*>(a), static_cast<MenuItem*>(b), static_cast<MenuItem*>(bar)}) {
    EXPECT_FALSE(item->gameObject().activeSelf()) << item->name();
    EXPECT_FALSE(item->IsUpdating()) << item->name();
    EXPECT_EQ(Alpha(*item), 0.0f) << item->name();
  }
  EXPECT_FALSE(bar->IsActive());
}

TEST_F(MessageBoxTest, CloseReportsTheNamedResultOnceTheBoxHasFadedOut) {
  struct Case {
    const char* text;
    Results reported;
  } cases[] = {{"Yes", Results::Yes}, {"Maybe", Results::Close}, {"4", Results::Yes}, {"Exit", Results::Exit},
               {"", Results::Close}, {"99x", Results::Close}};
  for (const Case& c : cases) {
    Reset();
    Build();
    a->Show("Sure?", "Title");
    EXPECT_EQ(menu->ActiveMessageBox.get(), a);
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_EQ(a->CurrentAction(), Actions::Activating);
    Frames(4);
    EXPECT_EQ(a->CurrentAction(), Actions::Active) << c.text;
    EXPECT_EQ(Alpha(*a), 1.0f);

    b->Close(Results::No);  // not the active box: nothing
    a->Close(std::string(c.text));
    EXPECT_EQ(menu->ActiveMessageBox.get(), nullptr);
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

TEST_F(MessageBoxTest, ABoxShownBeforeItsFirstProcessingIsFullAtOnceAndItsNextHidingEndsAtOnce) {
  // A menu nobody has loaded: its box is still Awake.
  BoxMenu& lone = host::GameObject::Create("Lone").AddComponent<BoxMenu>();
  MessageBox& box = Add<MessageBox>("Box", &lone.gameObject());
  box.gameObject().AddComponent<Visuals::AnySprite>();
  box.LoadActions();
  lone.ShowMessageBox("Box", "Text", {});
  EXPECT_EQ(box.CurrentAction(), Actions::Active);
  EXPECT_EQ(Alpha(box), 1.0f);
  EXPECT_EQ(box.ActivatingValue(), 0.0f);
  lone.HideMessageBox();
  EXPECT_EQ(box.CurrentAction(), Actions::Inactive);
  EXPECT_FALSE(box.gameObject().activeSelf());
  EXPECT_EQ(lone.closedBoxes, (std::vector<std::pair<std::string, Results>>{{"Box", Results::Close}}));
}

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

TEST_F(MessageBoxTest, ABarMadeReadyWhileFadingInReportsAtOnceAndFadesBack) {
  Build();
  menu->ShowProgressBar("Loading");
  EXPECT_TRUE(bar->IsActive());
  Frames(2);
  EXPECT_EQ(Alpha(*bar), 0.5f);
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
  bar->SetIsActive(false);
  Frames(2);
  bar->SetIsActive(true);
  EXPECT_EQ(bar->CurrentAction(), Actions::Inactivating);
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
  Frames(4);
  EXPECT_FALSE(bar->IsActive());

  // Enabling the menu forgets the waiting without touching the bar.
  bar->StartWaiting();
  bar->OnMenuIsEnabled();
  EXPECT_FALSE(bar->IsWaiting());
  EXPECT_TRUE(bar->IsActive());
  EXPECT_EQ(menu->closedBars.size(), 1u);
  bar->SetIsWaiting(true);
  bar->SetIsWaiting(false);
  EXPECT_EQ(menu->closedBars.size(), 2u);
}

}  // namespace
}  // namespace Zelvo::Menu::testing

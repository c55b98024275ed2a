/*
 * Runs the page manager on a small scene with three panels and three pages. The fixture builds
 * everything under an inactive root, so a test can still edit pages and modules before Begin
 * starts the manager. Each page change is observed in several places: the history, the names
 * collected from onShowPage, the analytics log, the panels' active state and the time scale. Tests
 * either change pages immediately or call SettleClips, because a running panel animation makes the
 * manager drop requests.
 */
#include "match3/ui/ui_assistant.h"

#include "match3/session/session_assistant.h"
#include "match3/ui/ui_test_fixture.h"

namespace {

class UIAssistantTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    root = &host::GameObject::Create("UI");
    // Keeps Awake and Start from running until Begin, so the panels and pages below are in place
    // when the manager first looks at them.
    root->SetActive(false);
    ui = &root->AddComponent<UIAssistant>();
    map = &AddPanel(*root, "Map", true);
    popup = &AddPanel(*root, "Popup", true, false);
    bar = &AddPanel(*root, "Bar", false, false);
    // Tests refer to these pages by index: 0 is LevelList, 1 is LevelSelectedPopup and 2 is Field.
    // The map is on the first two, the bar only on the last.
    ui->pages = {MakePage("LevelList", {map}), MakePage("LevelSelectedPopup", {map, popup}),
                 MakePage("Field", {bar})};
    ui->pages[0].default_page = true;
    pageConnection = UIAssistant::onShowPage.Add([this](const UIAssistant::Page& p) { shown.push_back(p.name); });
  }

  // Activates the manager and runs its first frame (which shows the default page).
  void Begin() {
    root->SetActive(true);
    Steps(1);
  }
  // The division is cut to whole frames; the two extra frames cover the remainder and the end of
  // the clip.
  void SettleClips() { Steps(static_cast<int>(kClipLength / kFrame) + 2); }

  std::vector<std::string> HistoryNames() const {
    std::vector<std::string> names;
    for (const auto& p : ui->history) names.push_back(p.name);
    return names;
  }

  host::GameObject* root = nullptr;
  UIAssistant* ui = nullptr;
  CPanel* map = nullptr;
  CPanel* popup = nullptr;
  CPanel* bar = nullptr;
  std::vector<std::string> shown;
  // Declared after `shown`, so it is destroyed first: the listener it stands for writes to that
  // vector.
  host::ScopedConnection pageConnection;
};

TEST_F(UIAssistantTest, StartCollectsPanelsAndShowsTheDefaultPageAtOnce) {
  Begin();
  ASSERT_EQ(ui->panels.size(), 3u);
  EXPECT_EQ(ui->history.size(), 1u);
  EXPECT_EQ(ui->GetCurrentPage()->name, "LevelList");
  EXPECT_TRUE(map->gameObject().activeSelf());
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_EQ(CPanel::uiAnimation, 0);
  EXPECT_EQ(shown, std::vector<std::string>{"LevelList"});
  // An entry reads as the event name, a bar, then the key prefix joined with the page name.
  EXPECT_EQ(Analytics(), std::vector<std::string>{"Show Page|Page Name:LevelList"});
}

TEST_F(UIAssistantTest, PanelsFromModuleRootsFollowTheOwnOnes) {
  host::GameObject& module = host::GameObject::Create("Module");
  CPanel& extra = AddPanel(module, "Extra", false);
  // The module has to be listed before Begin, because the panels are collected once, in Start.
  ui->UImodules.emplace_back(&module.transform());
  Begin();
  ASSERT_EQ(ui->panels.size(), 4u);
  EXPECT_EQ(ui->panels.back().get(), &extra);
  // Not on the default page: hidden.
  EXPECT_FALSE(extra.gameObject().activeSelf());
}

TEST_F(UIAssistantTest, HistoryHoldsAtMostOneHundredPages) {
  ui->pages.clear();
  // The loop includes the limit, so there are 101 pages, P0 to P100. Showing the last one pushes
  // P0 out and leaves P1 in front.
  for (int i = 0; i <= UIAssistant::kHistoryLimit; ++i) ui->pages.push_back(MakePage("P" + std::to_string(i)));
  Begin();
  for (int i = 0; i <= UIAssistant::kHistoryLimit; ++i) ui->ShowPage("P" + std::to_string(i), true);
  ASSERT_EQ(ui->history.size(), 100u);
  EXPECT_EQ(ui->history.front().name, "P1");
  EXPECT_EQ(ui->history.back().name, "P100");
}

TEST_F(UIAssistantTest, PageChangeWhilePanelAnimatesIsDropped) {
  Begin();
  ui->ShowPage("LevelSelectedPopup");
  // The map is already on show from the default page, so the popup is the one panel that animates.
  ASSERT_EQ(CPanel::uiAnimation, 1);
  EXPECT_TRUE(popup->isPlaying());
  // Set by hand to a value that no page here uses, so a page change that got through would show up
  // as a different time scale.
  host::Time::SetTimeScale(0.7f);
  const auto historyBefore = HistoryNames();
  const auto shownBefore = shown;
  const auto analyticsBefore = Analytics();

  ui->ShowPage("Field");
  // There are two history entries at this point, so it is the running animation that stops the
  // step back.
  ui->ShowPreviousPage();
  EXPECT_EQ(HistoryNames(), historyBefore);
  EXPECT_EQ(shown, shownBefore);
  EXPECT_EQ(Analytics(), analyticsBefore);
  EXPECT_FALSE(bar->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(host::Time::TimeScale(), 0.7f);

  SettleClips();
  EXPECT_EQ(CPanel::uiAnimation, 0);
  EXPECT_FLOAT_EQ(popup->transform().localScale().x, 1.0f);
  ui->ShowPage("Field");
  EXPECT_EQ(ui->GetCurrentPage()->name, "Field");
}

TEST_F(UIAssistantTest, ShowingTheCurrentPageAgainDoesNothing) {
  Begin();
  // Again a marker value: repeating the page must not even reapply its time scale.
  host::Time::SetTimeScale(0.3f);
  ui->ShowPage("LevelList");
  EXPECT_EQ(ui->history.size(), 1u);
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(Analytics().size(), 1u);
  EXPECT_FLOAT_EQ(host::Time::TimeScale(), 0.3f);
}

TEST_F(UIAssistantTest, PreviousPageGoesBackAndForgetsTheLeftPage) {
  Begin();
  // Immediate changes leave no animation running, so the next request is not dropped.
  ui->ShowPage("LevelSelectedPopup", true);
  ui->ShowPage("Field", true);
  ASSERT_EQ(HistoryNames(), (std::vector<std::string>{"LevelList", "LevelSelectedPopup", "Field"}));
  ui->ShowPreviousPage();
  EXPECT_EQ(HistoryNames(), (std::vector<std::string>{"LevelList", "LevelSelectedPopup"}));
  EXPECT_TRUE(popup->gameObject().activeSelf());
  EXPECT_EQ(shown.back(), "LevelSelectedPopup");
  // The step back is animated. The bar stays active until its clip has ended, and the next step
  // back would be refused before that.
  SettleClips();
  EXPECT_FALSE(bar->gameObject().activeSelf());

  ui->ShowPreviousPage();
  SettleClips();
  ASSERT_EQ(HistoryNames(), std::vector<std::string>{"LevelList"});
  ui->ShowPreviousPage();  // a single entry: nothing
  EXPECT_EQ(HistoryNames(), std::vector<std::string>{"LevelList"});
}

TEST_F(UIAssistantTest, TimeScaleIsThePageFactorTimesTheSessionFactor) {
  auto& session = host::GameObject::Create("Session").AddComponent<SessionAssistant>();
  session.timeScale = 0.5f;
  ui->pages[2].timeScale = 0.5f;
  // Leaves whatever scale is in force, so the popup page at the end keeps the 0.25 set by Field
  // (0.5 x 0.5).
  ui->pages[1].setTimeScale = false;
  Begin();
  EXPECT_FLOAT_EQ(host::Time::TimeScale(), 0.5f);  // default page: 1 x 0.5
  ui->ShowPage("Field", true);
  EXPECT_FLOAT_EQ(host::Time::TimeScale(), 0.25f);
  ui->ShowPage("LevelSelectedPopup", true);
  EXPECT_FLOAT_EQ(host::Time::TimeScale(), 0.25f);
}

TEST_F(UIAssistantTest, PanelsAnimateInRealTimeWhileAPageStopsGameTime) {
  ui->pages[1].timeScale = 0.0f;
  Begin();
  ui->ShowPage("LevelSelectedPopup");
  Steps(3);
  // Game time stands still here, yet the popup has already grown, so its clip cannot be running on
  // the scaled delta.
  EXPECT_EQ(host::Time::DeltaTime(), 0.0f);
  EXPECT_GT(popup->transform().localScale().x, 0.0f);
  SettleClips();
  EXPECT_EQ(CPanel::uiAnimation, 0);
  EXPECT_FLOAT_EQ(popup->transform().localScale().x, 1.0f);
}

TEST_F(UIAssistantTest, FrozenListedAndIgnoredPanels) {
  Begin();
  ui->ShowPage("LevelSelectedPopup", true);
  // The popup is frozen and not on the next page; the map is ignored by it.
  ui->FreezPanel("Popup", true);
  // The page is changed after Begin; this still counts, since ShowPage looks the name up in
  // `pages` at each request.
  ui->pages[2].ignoring_panels.emplace_back(map);
  ui->ShowPage("Field", true);
  EXPECT_TRUE(popup->gameObject().activeSelf());
  EXPECT_TRUE(map->gameObject().activeSelf());
  EXPECT_TRUE(bar->gameObject().activeSelf());
  // A frozen panel listed by the page is shown; HideAll hides frozen ones too.
  ui->HideAll(true);
  EXPECT_FALSE(popup->gameObject().activeSelf());
  // HideAll left Field as the current page, so this request has a different name and is carried
  // out.
  ui->ShowPage("LevelSelectedPopup", true);
  EXPECT_TRUE(popup->gameObject().activeSelf());
  // Showing again cleared the freeze: the next page hides it.
  EXPECT_FALSE(popup->freez);
  ui->ShowPage("Field", true);
  EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST_F(UIAssistantTest, UnknownNamesDoNothing) {
  Begin();
  ui->ShowPage("NoSuchPage");
  ui->FreezPanel("NoSuchPanel", true);
  ui->SetPanelVisible("NoSuchPanel", true, true);
  EXPECT_EQ(ui->history.size(), 1u);
  // Not immediate, yet the bar is active right away: a panel is switched on when its show
  // animation starts, not when it ends.
  ui->SetPanelVisible("Bar", true, false);
  EXPECT_TRUE(bar->gameObject().activeSelf());
}

TEST_F(UIAssistantTest, HasTagIgnoresCaseAndBlanksOfTheStoredTag) {
  // Set before Begin because Awake is what trims and upper-cases the stored tags.
  ui->pages[1].tags = {"  Popup ", "sAvE"};
  Begin();
  EXPECT_TRUE(ui->pages[1].HasTag("popup"));
  EXPECT_TRUE(ui->pages[1].HasTag("SAVE"));
  EXPECT_FALSE(ui->pages[1].HasTag("ADS"));
}

TEST_F(UIAssistantTest, ScreenResizeIsRaisedOnceOnTheNextFrame) {
  Begin();
  int raised = 0;
  host::ScopedConnection c = UIAssistant::onScreenResize.Add([&] { ++raised; });
  // Nothing is raised here; the manager compares sizes in its next Update and stores the new one,
  // so two further frames stay quiet.
  host::Screen::SetSize(host::Screen::Width() + 10, host::Screen::Height());
  EXPECT_EQ(raised, 0);
  Steps(3);
  EXPECT_EQ(raised, 1);
}

TEST_F(UIAssistantTest, TheSceneManagerShowsPagesByName) {
  Begin();
  UIAssistant::ShowPageOfMain("LevelSelectedPopup");
  EXPECT_EQ(ui->GetCurrentPage()->name, "LevelSelectedPopup");
  EXPECT_GT(CPanel::uiAnimation, 0);
  SettleClips();
  EXPECT_EQ(CPanel::uiAnimation, 0);
  host::Object::DestroyImmediate(root);
  UIAssistant::ShowPageOfMain("Field");  // no manager: nothing happens
}

TEST_F(UIAssistantTest, DestroyingTheManagerDropsStaticListeners) {
  Begin();
  // The fixture's own listener is still connected at this point, so a count of zero shows that the
  // manager removed it.
  host::Object::DestroyImmediate(root);
  EXPECT_EQ(UIAssistant::onShowPage.Count(), 0);
}

}  // namespace

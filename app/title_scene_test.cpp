// The title scene of the sample content, loaded with every type of the
// program: it loads without a warning, its globals and persistent services
// are the title's own, its menu control scene opens on the splash, which
// hands over to Home, and the menus work through their buttons as a player
// presses them.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/grelm_app.h"
#include "app/title_start_steps.h"
#include "framework/common/persistence_globals.h"
#include "framework/common/persistence_prefs.h"
#include "framework/common/persistence_user_prefs.h"
#include "framework/menu/fb_friend_menu.h"
#include "framework/menu/highscore_board_menu.h"
#include "framework/menu/horizontal_scroll_snap.h"
#include "framework/menu/menu.h"
#include "framework/menu/menu_control_scene.h"
#include "framework/menu/message_box.h"
#include "framework/session/session.h"
#include "framework/session/session_level.h"
#include "framework/visuals/rich_text_sprite.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/core/object.h"
#include "host/data/application.h"
#include "host/data/key_value_store.h"
#include "host/data/paths.h"
#include "host/data/scene_manager.h"
#include "host/testing/log_capture.h"
#include "host/testing/process_state.h"
#include "host/testing/temp_dir.h"
#include "host/ui/controls.h"
#include "host/ui/widgets.h"
#include "title/example.h"
#include "title/qv_game_scene.h"
#include "title/qv_globals.h"
#include "title/qv_persistence_globals.h"
#include "title/test_resets.h"

namespace {

using Zelvo::Menu::Menu;
using Zelvo::Menu::MenuControlScene;

constexpr float kFrame = 1.0f / 60.0f;

class TitleSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No language, store or scene of an earlier test carries over.
    host::testing::ResetProcessState(RegisterGameTestResets);
    host::Paths::SetContentDir(GRELM_SOURCE_DIR "/content");
    host::Paths::SetDataDir(data.Path());
    host::Application::ResetForTests();
    Start();
  }
  void TearDown() override {
    Stop();
    host::Application::ResetForTests();
    host::testing::ResetProcessState(RegisterGameTestResets);
  }
  // The title as a run opens it: its first frame, on the splash.
  void Load() {
    grelm::RegisterAllTypes(host::TypeRegistry::Main());
    ASSERT_TRUE(host::SceneManager::LoadScene("Title"));
    host::Host::Step(kFrame);
    ASSERT_NE(Scene(), nullptr);
  }
  void Start() {
    Load();
    ASSERT_TRUE(grelm::testing::StepThroughSplash());
  }
  // What ends between two runs of the program in the same data directory.
  static void Stop() {
    host::Prefs::Close();
    host::Host::ResetForTests();
  }
  static MenuControlScene* Scene() { return MenuControlScene::TransitionMenuControl(); }
  // Frames until the menu is active and no transition runs, at most two seconds.
  static bool ReachMenu(const std::string& name) { return grelm::testing::StepUntilMenu(name, 120); }
  template <class T>
  static T* Under(const std::string& menuName, const std::string& objectName) {
    Menu* menu = Scene()->GetMenu(menuName);
    if (menu == nullptr) return nullptr;
    for (T* found : menu->gameObject().GetComponentsInChildren<T>(true))
      if (found->gameObject().name() == objectName) return found;
    return nullptr;
  }
  // Presses the menu's button as a click would.
  static bool Press(const std::string& menuName, const std::string& buttonName) {
    host::ui::Button* button = Under<host::ui::Button>(menuName, buttonName);
    if (button == nullptr || !button->gameObject().activeInHierarchy()) return false;
    button->Press();
    host::Host::Step(kFrame);
    return true;
  }
  static Zelvo::Common::PersistenceUserPrefs& User() {
    return *Zelvo::Common::PersistenceGlobals::CurrentUserPrefs();
  }
  host::testing::TempDir data;
};

TEST_F(TitleSceneTest, LoadsCleanlyWithTheTitlesServicesAndOpensHomeAlone) {
  Stop();
  host::testing::LogCapture log;
  Start();
  EXPECT_NE(Qv::QvGlobals::Current(), nullptr);
  EXPECT_NE(Qv::QvGlobals::PlatformGlobals(), nullptr);
  EXPECT_NE(Qv::QvGlobals::PersistenceGlobals(), nullptr);
  Menu* home = Scene()->GetMenu("Home");
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(home->IsVisible());
  for (const char* other : {"Settings", "Language", "Credits", "HowToPlay", "Map", "Friends", "Highscores", "Advert", "MailTest"}) {
    const Menu* menu = Scene()->GetMenu(other);
    ASSERT_NE(menu, nullptr) << other;
    EXPECT_FALSE(menu->IsVisible()) << other;
  }
  for (const host::LogEntry& entry : log.Entries()) EXPECT_EQ(entry.type, host::LogType::Info) << entry.text;
}

TEST_F(TitleSceneTest, SettingsSetTheVolumesAndBackSavesAndReturns) {
  ASSERT_TRUE(Press("Home", "Settings"));
  ASSERT_TRUE(ReachMenu("Settings"));
  host::ui::Slider* music = Under<host::ui::Slider>("Settings", "MusicSlider");
  ASSERT_NE(music, nullptr);
  EXPECT_FLOAT_EQ(music->value(), User().MusicVolume);
  music->SetValue(0.3f);
  EXPECT_FLOAT_EQ(User().MusicVolume, 0.3f);
  // Music off, and on again at the same volume.
  ASSERT_TRUE(Press("Settings", "On"));
  EXPECT_EQ(User().MusicVolume, 0.0f);
  ASSERT_TRUE(Press("Settings", "Off"));
  EXPECT_FLOAT_EQ(User().MusicVolume, 0.3f);
  ASSERT_TRUE(Press("Settings", "Back"));
  ASSERT_TRUE(ReachMenu("Home"));
  EXPECT_FALSE(Zelvo::Common::PersistenceGlobals::CurrentPrefs()->IsDirty());

  // The next run starts with the saved volume.
  Stop();
  Start();
  EXPECT_FLOAT_EQ(User().MusicVolume, 0.3f);
}

TEST_F(TitleSceneTest, TheLanguageChosenIsSavedAndTheNextRunSpeaksIt) {
  ASSERT_TRUE(Press("Home", "Language"));
  ASSERT_TRUE(ReachMenu("Language"));
  ASSERT_TRUE(Press("Language", "LanguageDE"));
  EXPECT_EQ(User().LanguageCode, "de");
  Stop();
  Start();
  EXPECT_EQ(Zelvo::Common::PersistenceGlobals::Instance()->LanguageCode(), "de");
  auto* label = Under<Zelvo::Visuals::RichTextSprite>("Home", "Label");  // Play's, the first button
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Text(), "Spielen");
}

TEST_F(TitleSceneTest, HowToPlayStepsThroughItsPages) {
  ASSERT_TRUE(Press("Home", "HowToPlay"));
  ASSERT_TRUE(ReachMenu("HowToPlay"));
  auto* snap = Under<Zelvo::Menu::HorizontalScrollSnap>("HowToPlay", "Pages");
  auto* view = Under<host::ui::ScrollRect>("HowToPlay", "Pages");
  ASSERT_NE(snap, nullptr);
  EXPECT_NEAR(view->horizontalNormalizedPosition(), 0.0f, 1e-5f);
  EXPECT_FALSE(Under<host::ui::Button>("HowToPlay", "Prev")->interactable);
  ASSERT_TRUE(Press("HowToPlay", "Next"));
  for (int i = 0; i < 120 && snap->IsLerping(); ++i) host::Host::Step(kFrame);
  EXPECT_NEAR(view->horizontalNormalizedPosition(), 0.25f, 1e-5f);
  EXPECT_TRUE(Under<host::ui::Button>("HowToPlay", "Prev")->interactable);
}

TEST_F(TitleSceneTest, TheQuitQuestionQuitsOnYesOnly) {
  ASSERT_TRUE(Press("Home", "Quit"));
  for (int i = 0; i < 30; ++i) host::Host::Step(kFrame);
  Menu* home = Scene()->GetMenu("Home");
  ASSERT_NE(home->ActiveMessageBox.get(), nullptr);
  EXPECT_EQ(home->ActiveMessageBox->Name, "MBQuit");
  ASSERT_TRUE(Press("Home", "No"));
  for (int i = 0; i < 30; ++i) host::Host::Step(kFrame);
  EXPECT_FALSE(host::Application::IsQuitRequested());
  ASSERT_TRUE(Press("Home", "Quit"));
  for (int i = 0; i < 30; ++i) host::Host::Step(kFrame);
  ASSERT_TRUE(Press("Home", "Yes"));
  for (int i = 0; i < 30; ++i) host::Host::Step(kFrame);
  EXPECT_TRUE(host::Application::IsQuitRequested());
}

TEST_F(TitleSceneTest, TheMapOpensTheLevelsSceneAndTheMailFormShows) {
  auto* form = Under<Qv::Example>("MailTest", "Form");
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(Press("Home", "MailTest"));
  ASSERT_TRUE(ReachMenu("MailTest"));
  EXPECT_TRUE(form->gameObject().activeInHierarchy());
  ASSERT_TRUE(Press("MailTest", "Back"));
  ASSERT_TRUE(ReachMenu("Home"));

  ASSERT_TRUE(Press("Home", "Map"));
  ASSERT_TRUE(ReachMenu("Map"));
  host::testing::LogCapture log;
  ASSERT_TRUE(Press("Map", "Level2"));
  EXPECT_EQ(Scene()->NextScene(), "Game");
  for (int i = 0; i < 240 && host::SceneManager::GetActiveSceneName() != "Game"; ++i) host::Host::Step(kFrame);
  EXPECT_EQ(host::SceneManager::GetActiveSceneName(), "Game");
  for (const host::LogEntry& entry : log.Entries()) EXPECT_EQ(entry.type, host::LogType::Info) << entry.text;
}

// The play is reached from Home's Play or from a level of the Map; either
// way its session reads its level orders, and the play scene's home button
// brings Home back as the active menu (not the splash again).
TEST_F(TitleSceneTest, ThePlayReachedFromTheTitleHasItsSessionsLevelsAndItsHomeButtonBringsHomeBack) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> presses;
  } const cases[] = {{{{"Home", "Play"}}}, {{{"Home", "Map"}, {"Map", "Level2"}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.presses.back().first) + "/" + c.presses.back().second);
    host::testing::LogCapture log;
    for (const auto& [menu, button] : c.presses) {
      ASSERT_TRUE(ReachMenu(menu));
      ASSERT_TRUE(Press(menu, button));
    }
    EXPECT_EQ(Scene()->NextScene(), "Game");
    for (int i = 0; i < 240 && host::SceneManager::GetActiveSceneName() != "Game"; ++i) host::Host::Step(kFrame);
    ASSERT_EQ(host::SceneManager::GetActiveSceneName(), "Game");
    for (int i = 0; i < 30; ++i) host::Host::Step(kFrame);
    auto* play = host::Object::FindObjectOfType<Qv::QvGameScene>();
    ASSERT_NE(play, nullptr);
    const auto sessions = host::Object::FindObjectsOfTypeAll<Zelvo::Session::Session>();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0]->CurrentState(), Zelvo::Session::Session::States::Loaded);
    ASSERT_EQ(sessions[0]->LevelNumber(), 5);
    EXPECT_EQ(sessions[0]->Level()->Name, "Meadow1");

    play->GoToHome();
    for (int i = 0; i < 240 && host::SceneManager::GetActiveSceneName() != "Title"; ++i) host::Host::Step(kFrame);
    ASSERT_EQ(host::SceneManager::GetActiveSceneName(), "Title");
    host::Host::Step(kFrame);
    EXPECT_TRUE(ReachMenu("Home"));
    EXPECT_FALSE(Scene()->GetMenu("Splash")->IsVisible());
    for (const host::LogEntry& entry : log.Entries()) EXPECT_EQ(entry.type, host::LogType::Info) << entry.text;
  }
}

// The splash shows the studio's logo, then the game's, then hands over to
// the target of the player's continue place: Home, or the level to continue
// for a player who left the game in one.
TEST_F(TitleSceneTest, TheSplashShowsTwoLogosThenGoesOnByTheContinuePlace) {
  using Places = Zelvo::Common::PersistenceUserPrefs::ContinuePlaces;
  struct Case {
    Places place;
    const char* scene;
  } const cases[] = {{Places::Default, "Title"}, {Places::Map, "Title"}, {Places::LastLevel, "Game"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    User().ContinuePlace = c.place;
    Zelvo::Common::PersistenceGlobals::CurrentPrefs()->SaveForced();
    Stop();
    host::testing::LogCapture log;
    Load();
    Menu* splash = Scene()->GetMenu("Splash");
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(Scene()->ActiveMenu(), splash);
    const auto logo = [](const char* name) { return Under<host::ui::Text>("Splash", name)->gameObject().activeSelf(); };
    EXPECT_TRUE(logo("StudioLogo"));
    EXPECT_FALSE(logo("GameLogo"));
    for (int i = 0; i < 70; ++i) host::Host::Step(kFrame);
    EXPECT_FALSE(logo("StudioLogo"));
    EXPECT_TRUE(logo("GameLogo"));
    EXPECT_EQ(Scene()->ActiveMenu(), splash);
    for (int i = 0; i < 600 && host::SceneManager::GetActiveSceneName() != c.scene; ++i) host::Host::Step(kFrame);
    for (int i = 0; i < 600 && host::SceneManager::GetActiveSceneName() == "Title" && Scene()->ActiveMenu() == splash; ++i)
      host::Host::Step(kFrame);
    ASSERT_EQ(host::SceneManager::GetActiveSceneName(), c.scene);
    if (std::string(c.scene) == "Title") {
      EXPECT_TRUE(ReachMenu("Home"));
    }
    for (const host::LogEntry& entry : log.Entries()) EXPECT_EQ(entry.type, host::LogType::Info) << entry.text;
    User().ContinuePlace = Places::Default;
    Zelvo::Common::PersistenceGlobals::CurrentPrefs()->SaveForced();
    Stop();
    Start();
  }
}

// Home's language switch steps the player's language on and back, and the
// menu's texts follow.
TEST_F(TitleSceneTest, HomesLanguageSwitchStepsThePlayersLanguageAndTheTextsFollow) {
  auto* play = Under<Zelvo::Visuals::RichTextSprite>("Home", "Label");  // Play's, the first button
  ASSERT_NE(play, nullptr);
  auto* services = Zelvo::Common::PersistenceGlobals::Instance();
  ASSERT_EQ(services->LanguageCode(), "en");
  EXPECT_EQ(play->Text(), "Play");
  ASSERT_TRUE(Press("Home", "LanguageNext"));
  EXPECT_EQ(User().LanguageCode, "de");
  EXPECT_EQ(services->LanguageCode(), "de");
  EXPECT_EQ(play->Text(), "Spielen");
  ASSERT_TRUE(Press("Home", "LanguagePrevious"));
  EXPECT_EQ(User().LanguageCode, "en");
  EXPECT_EQ(play->Text(), "Play");
}

// No advert is ever ready in this build and no friends are listed: the
// advert menu says so and its OK goes back, the friends menu waits a few
// seconds and then says why the list stays empty.
TEST_F(TitleSceneTest, TheAdvertSaysNoneIsReadyAndTheFriendsWaitEnds) {
  ASSERT_TRUE(Press("Home", "Advert"));
  ASSERT_TRUE(ReachMenu("Advert"));
  for (int i = 0; i < 30; ++i) host::Host::Step(kFrame);
  Menu* advert = Scene()->GetMenu("Advert");
  EXPECT_EQ(Scene()->ActiveMenu(), advert);
  ASSERT_NE(advert->ActiveMessageBox.get(), nullptr);
  EXPECT_EQ(advert->ActiveMessageBox->Name, "MBNotReady");
  auto* text = Under<Zelvo::Visuals::RichTextSprite>("Advert", "Description");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Text(), "No advert is ready right now. Try again later.");
  ASSERT_TRUE(Press("Advert", "Ok"));
  EXPECT_TRUE(ReachMenu("Home"));

  ASSERT_TRUE(Press("Home", "Friends"));
  ASSERT_TRUE(ReachMenu("Friends"));
  Menu* friends = Scene()->GetMenu("Friends");
  EXPECT_TRUE(friends->IsProgressBarActive());
  // No row: the template stays hidden.
  auto* row = Under<Zelvo::Menu::Proto::FBFriendItem>("Friends", "Row");
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->gameObject().activeSelf());
  // A few seconds, and the page says why no friend is listed.
  for (int i = 0; i < 4 * 60; ++i) host::Host::Step(kFrame);
  EXPECT_FALSE(friends->IsProgressBarActive());
  auto* none = Under<Zelvo::Visuals::RichTextSprite>("Friends", "NoFriends");
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(none->gameObject().activeInHierarchy());
  EXPECT_EQ(none->Text(), "No friends to list: this game signs in to no friends network.");
  ASSERT_TRUE(Press("Friends", "Back"));
  EXPECT_TRUE(ReachMenu("Home"));
}

// No highscore service in this build: the board says there is no
// connection, makes no row, and closing the box goes back home.
TEST_F(TitleSceneTest, TheHighscoresSayThereIsNoConnectionAndClosingGoesBack) {
  ASSERT_TRUE(Press("Home", "Highscores"));
  ASSERT_TRUE(ReachMenu("Highscores"));
  auto* board = dynamic_cast<Zelvo::Menu::Proto::HighscoreBoardMenu*>(Scene()->GetMenu("Highscores"));
  ASSERT_NE(board, nullptr);
  for (int i = 0; i < 30; ++i) host::Host::Step(kFrame);
  ASSERT_NE(board->ActiveMessageBox.get(), nullptr);
  EXPECT_EQ(board->ActiveMessageBox->Name, "MBConnectionFailed");
  EXPECT_TRUE(board->Items().empty());
  auto* row = Under<Zelvo::Menu::Proto::HighscoreBoardItem>("Highscores", "Row");
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->gameObject().activeSelf());
  ASSERT_TRUE(Press("Highscores", "Ok"));
  EXPECT_TRUE(ReachMenu("Home"));
}

// The play screen's menu button opens the settings over the level; a
// slider moved there changes the saved music volume, and Back returns to
// the play.
TEST(PlayScreenSettings, TheMenuButtonOpensTheSettingsAndBackReturnsToThePlay) {
  host::testing::TempDir data;
  host::Paths::SetContentDir(GRELM_SOURCE_DIR "/content");
  host::Paths::SetDataDir(data.Path());
  {
    grelm::GrelmApp app;
    grelm::PlayOptions options;
    options.level = 1;
    options.seed = 3;
    ASSERT_TRUE(app.Start(options)) << app.failure();
    const grelm::PlayResult opening = app.PlayOpening();
    ASSERT_TRUE(opening.reachedWait) << opening.failure;
    MenuControlScene* scene = nullptr;
    for (MenuControlScene* found : host::Object::FindObjectsOfTypeAll<MenuControlScene>()) scene = found;
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->GetMenu("Game"), nullptr);
    EXPECT_EQ(scene->ActiveMenu(), scene->GetMenu("Game"));
    host::ui::Button* menuButton = nullptr;
    for (host::ui::Button* button : host::Object::FindObjectsOfTypeAll<host::ui::Button>())
      if (button->gameObject().name() == "MenuButton") menuButton = button;
    ASSERT_NE(menuButton, nullptr);
    ASSERT_TRUE(menuButton->gameObject().activeInHierarchy());
    menuButton->Press();
    for (int i = 0; i < 5; ++i) grelm::GrelmApp::Step(kFrame);
    ASSERT_EQ(scene->ActiveMenu(), scene->GetMenu("Settings"));
    host::ui::Slider* music = nullptr;
    for (host::ui::Slider* slider : host::Object::FindObjectsOfTypeAll<host::ui::Slider>())
      if (slider->gameObject().name() == "MusicSlider") music = slider;
    ASSERT_NE(music, nullptr);
    music->SetValue(0.35f);
    EXPECT_FLOAT_EQ(Zelvo::Common::PersistenceGlobals::CurrentUserPrefs()->MusicVolume, 0.35f);
    host::ui::Button* back = nullptr;
    for (host::ui::Button* button : scene->GetMenu("Settings")->gameObject().GetComponentsInChildren<host::ui::Button>())
      if (button->gameObject().name() == "Back") back = button;
    ASSERT_NE(back, nullptr);
    back->Press();
    for (int i = 0; i < 5; ++i) grelm::GrelmApp::Step(kFrame);
    EXPECT_EQ(scene->ActiveMenu(), scene->GetMenu("Game"));
    EXPECT_FALSE(Zelvo::Common::PersistenceGlobals::CurrentPrefs()->IsDirty());
    for (const host::LogEntry& entry : app.problems()) ADD_FAILURE() << "log: " << entry.text;
  }
  host::Prefs::Close();
  host::Host::ResetForTests();
}

}  // namespace

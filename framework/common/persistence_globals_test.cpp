/*
 * Checks the persistent services on a simulated host: language switching and text conversion,
 * first use, the current level, scene switches and the review prompts. A shared fixture builds the
 * services in the order load, mark valid, first use, on top of a fixed clock and a scoped
 * preference store. Tests then either call the services directly or set a request field and step
 * the host frame by frame. Neighbours such as the scene loader and the menu controller are
 * replaced by lambdas in the static seams. The review tests add a review manager that reports back
 * to the services, and rebuild the host for each row of their case tables.
 */
#include "framework/common/persistence_globals.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/errors.h"
#include "framework/common/language_localization.h"
#include "framework/common/persistence_prefs.h"
#include "framework/common/persistence_test_user.h"
#include "framework/common/review_manager_service.h"
#include "framework/toolkit/toolkit_tags.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/core/object.h"
#include "host/data/device.h"
#include "host/data/scene_manager.h"
#include "host/testing/fake_clock.h"
#include "host/testing/log_capture.h"
#include "host/testing/memory_store.h"
#include "host/testing/scene_fixture.h"
#include "host/testing/temp_dir.h"
#include "title/test_resets.h"

namespace Zelvo::Common {
namespace {

using testing::TestUser;

// Saved-data root whose users live inside the object itself, so the pointers it hands out depend
// on this object staying alive.
class TestPrefs : public PersistencePrefs {
 public:
  PersistenceUserPrefs* OnGettingDefaultUser() override { return &defaultUser; }
  // Replaces the whole list, so pointers to earlier records must not be kept across this call.
  void OnNewUserPrefs(int n) override { users = UserList(static_cast<std::size_t>(n)); }
  UserList* OnGettingUsers() override { return &users; }
  TestUser defaultUser;
  UserList users;
};

// Supplies the root that the base class leaves as nullptr. As a member, it lives exactly as long
// as the component, and tests can reach it directly.
class TestServices : public PersistenceGlobals {
 public:
  TestPrefs prefs;

 protected:
  PersistencePrefs* OnGettingPrefs() override { return &prefs; }
};

class ServicesFixture : public host::testing::SceneFixture {
 protected:
  explicit ServicesFixture(const std::string& contentDir)
      : SceneFixture(RegisterGameTestResets), content_("GRELM_CONTENT_DIR", contentDir) {}
  // The kept services as the globals leave them: loaded, surviving scene
  // loads, first-use hook run.
  TestServices& MakeServices(const std::function<void(TestServices&)>& setUp = {}) {
    host::GameObject& go = host::GameObject::Create("PersistenceGlobals");
    // The object is inactive while the component is added, and setUp changes the fields before
    // LoadComponent runs, so loading already sees the switches a test has chosen.
    go.SetActive(false);
    TestServices& services = go.AddComponent<TestServices>();
    if (setUp) setUp(services);
    host::Object::DontDestroyOnLoad(go);
    services.LoadComponent();
    services.IsValid = true;
    // This makes the instance the kept one. The static accessors used by the tests, such as
    // CurrentUserPrefs, depend on it.
    services.OnGlobalsIsUsingIt();
    return services;
  }

  host::testing::ScopedMemoryPrefs store_;
  // Noon on 2 March 2021. The day numbers expected by the first-use and schedule tests are counted
  // from this date.
  host::testing::FakeClock clock_{host::testing::FakeClock::Utc(2021, 3, 2, 12)};

 private:
  host::testing::ScopedEnv content_;
};

// ---- language ---------------------------------------------------------------

class LanguageTest : public ServicesFixture {
 protected:
  // Uses the content folder of the source tree, which is where the German and English texts
  // expected below come from.
  LanguageTest() : ServicesFixture(std::string(GRELM_SOURCE_DIR) + "/content") {}
};

// Builds one language with optional terms. IsEnabled keeps its default, and a test that needs a
// disabled language changes it afterwards.
LanguageTexts Language(std::string name, std::string code, std::map<std::string, std::string, std::less<>> terms = {}) {
  LanguageTexts language;
  language.Name = std::move(name);
  language.Code = std::move(code);
  language.Terms = std::move(terms);
  return language;
}

TEST_F(LanguageTest, CodesTheTextsLackFallBackToTheLastContainingCodeOrChangeNothing) {
  TestServices& services = MakeServices();
  std::vector<LanguageTexts> languages;
  languages.push_back(Language("English", "en"));
  languages.push_back(Language("Brazilian", "pt-BR"));
  // The order matters: "pt-PT" comes after "pt-BR", so it is the one that a request for plain "pt"
  // finds.
  languages.push_back(Language("Portuguese", "pt-PT"));
  LanguageTexts off = Language("Klingon", "tlh");
  // A disabled language must be missing from the code list, and asking for its exact code must
  // find nothing.
  off.IsEnabled = false;
  languages.push_back(off);
  LanguageLocalization::Main().SetLanguages(languages);

  EXPECT_EQ(services.GetAvailableLanguageCodes(), (std::vector<std::string>{"en", "pt-BR", "pt-PT"}));
  struct Case {
    const char* asked;
    std::optional<std::string> found;
  } cases[] = {{"pt", "pt-PT"}, {"PT-br", "pt-BR"}, {"EN", "en"}, {"tlh", std::nullopt}, {"xx", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(services.GetAvailableLanguageCode(c.asked), c.found) << c.asked;

  int reloads = 0;
  // Declared after the counter it captures by reference, so the connection is dropped before the
  // counter goes away.
  host::ScopedConnection counting = PersistenceGlobals::LanguageSettingsReloaded.Add([&] { ++reloads; });
  services.ChangeLanguage("xx");
  EXPECT_EQ(services.LanguageCode(), "en");
  services.ChangeLanguage("pt");
  EXPECT_EQ(services.LanguageCode(), "pt-PT");
  // One reload for two requests: "xx" failed before the reload, and "pt" succeeded.
  EXPECT_EQ(reloads, 1);
  // The current code already holds what is asked for: nothing changes.
  services.ChangeLanguage("PT");
  services.ChangeLanguage("pt-pt");
  EXPECT_EQ(reloads, 1);

  // Now a code equals the request, so "pt" itself is returned where "pt-PT" was the closest
  // before.
  languages.push_back(Language("Plain", "pt"));
  LanguageLocalization::Main().SetLanguages(languages);
  EXPECT_EQ(services.GetAvailableLanguageCode("pt"), "pt");
}

TEST_F(LanguageTest, TheDecimalPointAndTheTermsFollowTheLanguage) {
  TestServices& services = MakeServices();
  services.ChangeLanguage("en");
  ASSERT_EQ(services.LanguageCode(), "en");
  EXPECT_EQ(services.GetFloatText(3.14159f, 2), "3.14");
  EXPECT_EQ(Toolkit::GetLanguageValue("Menu.Play"), "Play");

  // Upper case on purpose: the request is lowered for matching, and the code that becomes current
  // is the listed "de".
  services.ChangeLanguage("DE");
  ASSERT_EQ(services.LanguageCode(), "de");
  EXPECT_EQ(services.LanguageDecimalPoint(), ",");
  EXPECT_EQ(services.GetFloatText(3.14159f, 2), "3,14");
  // Nine decimals are cut to six. The sixth digit is 0 because the nearest float to 3.14159 is
  // about 3.1415901.
  EXPECT_EQ(services.GetFloatText(3.14159f, 9), "3,141590");
  // The count is raised to 0, so there is no decimal point left to translate.
  EXPECT_EQ(services.GetFloatText(3.14159f, -1), "3");
  EXPECT_EQ(services.GetFloatText(-1234.5f, 1), "-1234,5");
  // The tag language reads its texts through the services.
  EXPECT_EQ(Toolkit::FormatWithTags("[!Menu.Play]"), "Spielen");

  // The capture begins after the language switches. The quiet lookup is checked first, since the
  // warning from the second one would stay in the log.
  host::testing::LogCapture log;
  EXPECT_EQ(services.GetLanguageValue("No.Such.Key", false), std::nullopt);
  EXPECT_FALSE(log.Contains("Unknown language key requested:"));
  EXPECT_EQ(services.GetLanguageValue("No.Such.Key", true), std::nullopt);
  EXPECT_TRUE(log.Contains("Unknown language key requested:No.Such.Key"));
  EXPECT_FALSE(services.HasLanguage("No.Such.Key"));
  EXPECT_TRUE(services.HasLanguage("Menu.Play"));
}

TEST_F(LanguageTest, TheUsersLanguageIsAppliedAtFirstUseAndKeepsTheCodeActuallySet) {
  // The stored values are written before the services are made, because loading reads them and
  // first use applies the user's language.
  host::Prefs::SetInt("Valid", 1);
  host::Prefs::SetInt("User.Number", 1);
  host::Prefs::SetString("User.0.LanguageCode", "DE");
  TestServices& services = MakeServices();
  EXPECT_EQ(services.LanguageCode(), "de");
  // The record was stored as "DE" but ends up holding "de", the spelling the package uses.
  EXPECT_EQ(PersistenceGlobals::CurrentUserPrefs()->LanguageCode, "de");
}

TEST_F(LanguageTest, CharacterMapAndFontConversion) {
  TestServices& services = MakeServices();
  std::vector<LanguageTexts> languages;
  // Odd length: the trailing "X" is ignored.
  languages.push_back(Language("Test", "tt", {{"Language.C2C", "äaßsX"}, {"Word", "Straße"}}));
  languages.push_back(Language("Plain", "pl"));
  LanguageLocalization::Main().SetLanguages(languages);
  // The languages were replaced directly on the package, which bypasses ChangeLanguage, so the
  // services are told to read the map again.
  services.ReloadLanguageSettings();
  EXPECT_EQ(services.LanguageC2C(), (std::map<char32_t, char32_t>{{U'ä', U'a'}, {U'ß', U's'}}));
  // The "tt" language has no decimal point term, so the default applies.
  EXPECT_EQ(services.LanguageDecimalPoint(), ".");

  // The mapping is one character to one character, so ß becomes a single s and not two.
  EXPECT_EQ(services.GetLanguageValue("Word", false), "Strase");
  // Not in the map: the letter without its diacritics.
  EXPECT_EQ(services.ConvertLanguageChars("Bär é X", nullptr), "Bar e X");
  // Nothing in this text needs replacing, so the original text is returned.
  EXPECT_EQ(services.ConvertLanguageChars("plain", nullptr), "plain");

  // A font that lacks only "é": only that character changes.
  const PersistenceGlobals::CharValidator font = [](char32_t c) { return c != U'é'; };
  // The map contains ä, yet it stays because the font can show it. Only é is looked up, and as it
  // has no entry it loses its accent.
  EXPECT_EQ(services.ConvertLanguageChars("Bär é", &font), "Bär e");

  services.ChangeLanguage("pl");
  // "pl" has no pairs, so this shows that the map of the previous language was emptied.
  EXPECT_TRUE(services.LanguageC2C().empty());
  EXPECT_EQ(services.ConvertLanguageChars("Bär", nullptr), "Bär");
  // With a font the empty map does not end the conversion early. The text stays the same because
  // this font can show each of its characters.
  EXPECT_EQ(services.ConvertLanguageChars("Bär", &font), "Bär");
}

// ---- first use, current level, review ---------------------------------------

TEST_F(LanguageTest, FirstUseCountsTheRunOnceAndRecordsTheFirstDay) {
  TestServices& services = MakeServices([](TestServices& s) {
    s.xIsCleanPersistenceAtStart = true;
    s.xIsMusicOff = true;
  });
  host::Prefs::SetInt("Valid", 1);
  host::Prefs::SetInt("User.0.GameRunNumber", 41);
  PersistenceUserPrefs* user = PersistenceGlobals::CurrentUserPrefs();
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(PersistenceGlobals::Instance(), &services);
  EXPECT_EQ(user->GameRunNumber, 1);  // nothing was loaded
  // The stored form is the year times 1000 plus the day of the year: 31 + 28 + 2 = 61, which gives
  // 2021061.
  EXPECT_EQ(user->FirstRunYearsAndDays, 2021061);
  EXPECT_EQ(user->MusicVolume, 0.0f);
  // First use changes the record without saving it, so the data is still marked as unsaved.
  EXPECT_TRUE(services.prefs.IsDirty());
  // A second call must not count another run.
  services.OnGlobalsIsUsingIt();
  EXPECT_EQ(user->GameRunNumber, 1);
}

TEST_F(LanguageTest, CurrentLevelAndReviewState) {
  TestServices& services = MakeServices();
  PersistenceUserPrefs* user = PersistenceGlobals::CurrentUserPrefs();
  EXPECT_EQ(PersistenceGlobals::CurrentLevelIndex(), 0);
  user->LastPlayedLevelIndex = 4;
  // The user's last level takes precedence over the root's first level.
  EXPECT_EQ(PersistenceGlobals::CurrentLevelIndex(), 4);
  EXPECT_EQ(PersistenceGlobals::CurrentUserLevelPrefs()->Name, "Level.4");
  user->LastPlayedLevelIndex = -1;
  // Both indices have to be negative for the error. With a first level of 0 or more, that level
  // would be the answer.
  services.prefs.FirstLevelIndex = -1;
  try {
    PersistenceGlobals::CurrentLevelIndex();
    // Reached only when nothing was thrown. The try block is used so that the message can be
    // compared as well as the type.
    ADD_FAILURE() << "no error";
  } catch (const Kestav::GameCore::InvalidOperationError& e) {
    EXPECT_STREQ(e.what(), "There is no level selected (as last or as first)!");
  }

  services.OnReviewIsDisplaying();
  services.OnReviewIsClosed(ReviewManager::Results::RemindLater);
  // Showing the prompt and closing it each add one. "Remind later" leaves the user open to further
  // prompts.
  EXPECT_EQ(services.ReviewRequestCounter(), 2);
  EXPECT_TRUE(user->IsReviewing);
  // Saving here clears the unsaved mark, so the checks below can tell whether the final answer
  // saves by itself.
  services.prefs.Save();
  services.OnReviewIsClosed(ReviewManager::Results::Rated);
  EXPECT_FALSE(user->IsReviewing);
  EXPECT_FALSE(services.prefs.IsDirty());  // saved at once
  // The fallback is 1, so reading 0 proves that the value was really stored.
  EXPECT_EQ(host::Prefs::GetInt("User.0.IsReviewing", 1), 0);
  EXPECT_EQ(services.ReviewLastResult, ReviewManager::Results::Rated);
  try {
    // One display and two closings have brought the counter to 3, so even writing back its present
    // value is refused.
    services.SetReviewRequestCounter(3);
    ADD_FAILURE() << "no error";
  } catch (const Kestav::GameCore::InvalidOperationError& e) {
    EXPECT_STREQ(e.what(), "It could be cleared only!");
  }
  services.SetReviewRequestCounter(0);
  EXPECT_EQ(services.ReviewRequestCounter(), 0);
}

// ---- scene switching -------------------------------------------------------------

class SceneSwitchTest : public ServicesFixture {
 protected:
  SceneSwitchTest() : ServicesFixture(GRELM_TESTDATA_DIR) {}
  void SetUp() override {
    ServicesFixture::SetUp();
    // The start scene is loaded before the listener is connected, so the list holds only loads
    // caused by the test.
    ASSERT_TRUE(host::SceneManager::LoadScene("Menu"));
    loads_ = host::SceneManager::sceneLoaded.Add([this](const std::string& name) { loaded.push_back(name); });
  }
  std::vector<std::string> loaded;

 private:
  // Declared after the list its handler writes to, so it is disconnected before the list is
  // destroyed.
  host::ScopedConnection loads_;
};

TEST_F(SceneSwitchTest, ARequestCompletesAtTheNextFrameThroughTheHostsSceneLoading) {
  TestServices& services = MakeServices();
  host::Host::Step(0.02f);
  std::vector<std::pair<std::string, std::string>> handedOver;
  // The seam counts as present only if Exists is set and returns true, so both functions are
  // replaced.
  PersistenceGlobals::MenuController.Exists = [] { return true; };
  PersistenceGlobals::MenuController.Accomplish = [&](const std::string& menu, const std::string& type) {
    handedOver.emplace_back(menu, type);
  };
  // Setting this field is the whole request. The services pick it up in their next update.
  services.NextScene = "Game";
  services.NextMenuName = "Start";
  services.ActiveTransitionType = "Fade";

  // One frame covers the whole switch: the scene loads, the menu is handed over with its
  // transition type, and the loading state ends.
  host::Host::Step(0.02f);
  EXPECT_EQ(host::SceneManager::GetActiveSceneName(), "Game");
  EXPECT_EQ(loaded, std::vector<std::string>{"Game"});
  EXPECT_EQ(handedOver, (std::vector<std::pair<std::string, std::string>>{{"Start", "Fade"}}));
  EXPECT_FALSE(services.IsSceneLoading());
  EXPECT_TRUE(services.NextMenuName.empty());
  EXPECT_EQ(services.NextScene, "Game");  // cleared by the first frame that finds it active

  host::Host::Step(0.02f);
  EXPECT_TRUE(services.NextScene.empty());
  // The frame that clears the request must not load the scene a second time.
  EXPECT_EQ(loaded.size(), 1u);
}

TEST_F(SceneSwitchTest, ARequestForTheActiveSceneIsDroppedAndAMissingSceneIsDroppedWithAnError) {
  TestServices& services = MakeServices();
  services.NextScene = "Menu";
  host::Host::Step(0.02f);
  EXPECT_TRUE(services.NextScene.empty());
  EXPECT_TRUE(loaded.empty());

  host::testing::LogCapture log;
  services.NextScene = "Nowhere";
  host::Host::Step(0.02f);
  // The second frame matters: if the failed request were kept, it would be tried again and the
  // error would be counted twice.
  host::Host::Step(0.02f);
  EXPECT_TRUE(services.NextScene.empty());
  EXPECT_FALSE(services.IsSceneLoading());
  EXPECT_EQ(log.Count("the request is dropped: Nowhere"), 1);
  EXPECT_EQ(host::SceneManager::GetActiveSceneName(), "Menu");
}

TEST_F(SceneSwitchTest, TheAsynchronousLoadWaitsATenthThenFollowsTheHostsLoad) {
  TestServices& services = MakeServices();
  services.NextScene = "Game";
  // Called directly, so the loading state is set at once without waiting for an update.
  services.LoadNextScene(true);
  EXPECT_TRUE(services.IsSceneLoading());
  // Half of the tenth of a second has passed, so the old scene must still be active.
  host::Host::Step(0.05f);
  EXPECT_EQ(host::SceneManager::GetActiveSceneName(), "Menu");
  int frames = 0;
  // The limit of 20 frames, one second of host time, turns a load that never ends into a failed
  // check instead of an endless loop.
  while (services.IsSceneLoading() && frames < 20) {
    host::Host::Step(0.05f);
    ++frames;
  }
  EXPECT_FALSE(services.IsSceneLoading());
  EXPECT_EQ(host::SceneManager::GetActiveSceneName(), "Game");
  EXPECT_EQ(loaded, std::vector<std::string>{"Game"});
  // As with the direct load, the request is cleared by a later frame that finds the scene already
  // active.
  host::Host::Step(0.05f);
  EXPECT_TRUE(services.NextScene.empty());
}

TEST_F(SceneSwitchTest, WithTheLoaderTheSwitchIsHandedToIt) {
  TestServices& services = MakeServices([](TestServices& s) { s.IsSorvikSceneLoading = true; });
  std::vector<std::string> asked;
  bool loading = false;
  bool waiting = false;
  PersistenceGlobals::SceneLoader.Exists = [] { return true; };
  PersistenceGlobals::SceneLoader.LoadingSceneName = [] { return std::string("Loading"); };
  PersistenceGlobals::SceneLoader.IsLoading = [&] { return loading; };
  PersistenceGlobals::SceneLoader.SetWaitingBeforeFadingIn = [&](bool value) { waiting = value; };
  PersistenceGlobals::SceneLoader.LoadScene = [&](const std::string& name) {
    asked.push_back(name);
    loading = true;
  };

  // While the loader's own loading scene is active, nothing starts.
  ASSERT_TRUE(host::SceneManager::LoadScene("Loading"));
  services.NextScene = "Game";
  host::Host::Step(0.02f);
  EXPECT_FALSE(services.IsSceneLoading());

  // The request was held back and not dropped, so leaving the loading scene is enough for it to
  // start.
  ASSERT_TRUE(host::SceneManager::LoadScene("Menu"));
  host::Host::Step(0.02f);  // the request starts the routine
  EXPECT_TRUE(services.IsSceneLoading());
  // This frame uses up the tenth of a second the routine waits, and the next one lets it reach the
  // loader.
  host::Host::Step(0.1f);
  host::Host::Step(0.02f);
  EXPECT_EQ(asked, std::vector<std::string>{"Game"});
  EXPECT_TRUE(waiting);
  // The loader has the scene in and stops loading.
  ASSERT_TRUE(host::SceneManager::LoadScene("Game"));
  // Set only after the scene is in, so that when the services see the loader finish, the active
  // scene is already the requested one.
  loading = false;
  host::Host::Step(0.02f);
  host::Host::Step(0.02f);
  EXPECT_FALSE(services.IsSceneLoading());
  EXPECT_TRUE(services.NextScene.empty());
  // The finished request must not be handed to the loader again.
  EXPECT_EQ(asked.size(), 1u);
}

// ---- the review manager -------------------------------------------------------

class ReviewTest : public ServicesFixture {
 protected:
  ReviewTest() : ServicesFixture(std::string(GRELM_SOURCE_DIR) + "/content") {}
  // The services with a loaded review manager that they listen to.
  Services::ReviewManager& MakeReview(bool console) {
    // Created before the services, so that the setup function can point them to it before they
    // load.
    auto& review = host::GameObject::Create("Review").AddComponent<Services::ReviewManager>();
    services = &MakeServices([console, &review](TestServices& s) {
      s.xIsConsole = console;
      s.ReviewManager = &review;
    });
    // Gives the review manager its first frame, after which it counts as loaded. Log lines from
    // the setup are then cleared, so a test sees only what it causes.
    host::Host::Step(0.1f);
    log.Clear();
    return review;
  }
  TestServices* services = nullptr;
  host::testing::LogCapture log;
};

TEST_F(ReviewTest, RequestsOnlyLogOnceLoadedAndAnswersReachTheListener) {
  struct Case {
    const char* what;
    bool console, reviewing, loaded;
    // A pointer to the member function lets one table cover three different requests.
    void (Services::ReviewManager::*request)(bool);
    bool flag;
    const char* line;  // nullptr: nothing logged
  };
  using R = Services::ReviewManager;
  // A line is expected only when the console is on, the user is being asked for reviews and the
  // manager is loaded. The last three rows switch off one of these each.
  const Case cases[] = {
      {"show, forced", true, true, true, &R::ShowRating, true, "ReviewManager: ShowRating:True"},
      {"go", true, true, true, &R::GoRating, false, "ReviewManager: GoRating:False"},
      {"event", true, true, true, &R::UserDidSignificantEvent, true, "ReviewManager: UserDidSignificantEvent:True"},
      {"before the first frame", true, true, false, &R::ShowRating, true, nullptr},
      {"console off", false, true, true, &R::ShowRating, true, nullptr},
      {"not reviewing", true, false, true, &R::GoRating, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row gets a fresh host. The first round ends the setup made by the test framework, and
    // the last setup is ended by the framework's own teardown.
    TearDown();
    SetUp();
    R& review = MakeReview(c.console);
    // Overwrites the state left by loading, so it has to come after MakeReview.
    review.IsReviewing = c.reviewing;
    review.isLoaded = c.loaded;
    (review.*c.request)(c.flag);
    if (c.line) {
      // An assertion that stops the test, because the next line reads the first entry.
      ASSERT_EQ(log.Entries().size(), 1u);
      EXPECT_EQ(log.Entries()[0].text, c.line);
    } else {
      EXPECT_TRUE(log.Entries().empty());
    }
  }

  TearDown();
  SetUp();
  R& review = MakeReview(true);
  EXPECT_EQ(review.Listener, services);
  review.OnDisplayAlert();
  EXPECT_EQ(services->ReviewRequestCounter(), 1);
  review.OnRemindLater();
  EXPECT_EQ(services->ReviewLastResult, R::Results::RemindLater);
  review.OnDeclineToRate();
  EXPECT_EQ(services->ReviewLastResult, R::Results::DeclineToRate);
  review.OnRate();
  EXPECT_EQ(services->ReviewLastResult, R::Results::Rated);
  // One display plus three answers make four.
  EXPECT_EQ(services->ReviewRequestCounter(), 4);
  EXPECT_TRUE(log.Contains("ReviewManager: OnDisplayAlert"));
  EXPECT_TRUE(log.Contains("ReviewManager: OnRemindLater"));
  EXPECT_TRUE(log.Contains("ReviewManager: OnDeclineToRate"));
  EXPECT_TRUE(log.Contains("ReviewManager: OnRate"));
}

TEST_F(ReviewTest, TheTimedScheduleCountsRealDaysAndKeepsTheStoredForm) {
  // Days are stored as year times 1000 plus day of the year, while the intervals are plain day
  // counts. testDays is the number of days after the first run at which the schedule is asked.
  struct Case {
    const char* what;
    int firstAfter, secondAfter, repeatAfter;
    int firstRun, lastReviewing, testDays;
    bool stops, prompts;  // stops: before deciding
    int lastAfter;
  };
  // Across a year end the days must be counted, not subtracted: 2026363 plus 7 passes days 364 and
  // 365 and lands on 2027005. For repeats, whole periods since the first run are compared: with 7
  // days, day 13 is still in period 1 like day 7, and day 14 starts period 2. In the leap year
  // 2024, day 365 plus 2 passes day 366 and gives 2025001.
  const Case cases[] = {
      {"first prompt on day 3", 3, 0, 0, 2021061, -1, 3, false, true, 2021064},
      {"the same day again stops", 3, 0, 0, 2021061, 2021064, 3, true, false, 2021064},
      {"second prompt", 3, 10, 0, 2021061, 2021064, 10, false, true, 2021071},
      {"repeat: a new period", 0, 0, 7, 2021061, 2021067, 7, false, true, 2021068},
      {"repeat: the same period", 0, 0, 7, 2021061, 2021068, 13, false, false, 2021068},
      {"across a year end", 0, 0, 7, 2026363, -1, 7, false, true, 2027005},
      {"the next period across a year end", 0, 0, 7, 2026363, 2027005, 14, false, true, 2027012},
      {"still the first period across a year end", 0, 0, 7, 2026363, 2027005, 13, false, false, 2027005},
      {"a year end's next day is the same day", 1, 0, 0, 2026365, 2027001, 1, true, false, 2027001},
      {"after a leap year's last day", 2, 0, 0, 2024365, -1, 2, false, true, 2025001},
      {"no first run: today", 1, 0, 0, -1, -1, 1, false, true, 2021062},
      {"switch off", 1, 0, 0, 2021061, -1, 0, true, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Services::ReviewManager& review = MakeReview(true);
    review.IOSNative_FirstAfterDays = c.firstAfter;
    review.IOSNative_SecondAfterDays = c.secondAfter;
    review.IOSNative_RepeatAfterDays = c.repeatAfter;
    review.xIOSNative_CurrentDays = c.testDays;
    PersistenceUserPrefs* user = PersistenceGlobals::CurrentUserPrefs();
    ASSERT_NE(user, nullptr);
    user->FirstRunYearsAndDays = c.firstRun;
    user->LastReviewingYearsAndDays = c.lastReviewing;
    // Saved before the call, so the stored value checked below can only have changed through the
    // prompt itself.
    services->prefs.Save();
    review.ShowTimedRatingByIOSNativeRating();
    EXPECT_EQ(user->LastReviewingYearsAndDays, c.lastAfter);
    // The decision line is logged only if the schedule gets that far. A row that stops earlier
    // must leave no such line, neither True nor False.
    EXPECT_EQ(log.Contains("Is rating now:"), !c.stops);
    EXPECT_EQ(log.Contains("Is rating now:True"), c.prompts);
    if (c.prompts) {
      EXPECT_EQ(host::Prefs::GetInt("User.0.LastReviewingYearsAndDays"), c.lastAfter);  // saved at once
    }
  }
}

TEST_F(ReviewTest, TheScheduleLogsItsDaysInTheStoredForm) {
  Services::ReviewManager& review = MakeReview(true);
  review.IOSNative_RepeatAfterDays = 7;
  review.xIOSNative_CurrentDays = 7;
  PersistenceUserPrefs* user = PersistenceGlobals::CurrentUserPrefs();
  // No last prompt is set here, and the log is expected to show the day before the first run in
  // its place, 2026362.
  user->FirstRunYearsAndDays = 2026363;
  review.ShowTimedRatingByIOSNativeRating();
  std::vector<std::string> lines;
  for (const host::LogEntry& entry : log.Entries()) lines.push_back(entry.text);
  const std::vector<std::string> expected = {
      "ReviewManager: ShowTimedRatingByIOSNativeRating: It is supported.",
      "ReviewManager: ShowTimedRatingByIOSNativeRating: current days:2027005, first:2026363, last:2026362",
      "ReviewManager: ShowTimedRatingByIOSNativeRating: Is rating now:True",
  };
  // The complete list is compared, so an extra, missing or reordered line fails the test.
  EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace Zelvo::Common

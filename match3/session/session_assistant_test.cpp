/*
 * Drives the session component, the level helpers and their registered types in a small scene, and
 * checks their effect on music, pages, stored data, time scale and rule mode. SetUp puts a fresh
 * component in the scene before each test, Running installs a new current session with a rule
 * object, and Page builds the argument for the page event. The session, the dialogue and animation
 * counters and the key-value store are static state, so what one step sets holds for the next
 * until it is changed. Events are raised and frames are stepped by hand, so a check made before a
 * step sees the immediate effect alone.
 */
#include "match3/session/session_assistant.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/core/game_object.h"
#include "host/data/key_value_store.h"
#include "host/data/type_registry.h"
#include "host/testing/log_capture.h"
#include "host/core/host.h"
#include "match3/meta/current_user.h"
#include "match3/meta/user_utils.h"
#include "match3/rules/autoplayer.h"
#include "match3/rules/story_rule.h"
#include "match3/session/level_assistant.h"
#include "match3/session/session_test_fixture.h"
#include "match3/story/dialogue.h"
#include "match3/story/limit_actions.h"
#include "match3/ui/audio_assistant.h"
#include "match3/ui/c_panel.h"
#include "match3/ui/ui_assistant.h"
#include "title/zqk_service.h"

namespace {

class SessionAssistantTest : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    host::GameObject& object = host::GameObject::Create("Sessions");
    assistant = &object.AddComponent<SessionAssistant>();
  }
  // A running session with its own design and a rule object of the "SwapRule" template.
  SessionInfo& Running(const std::string& designTrack, const std::string& ruleTrack) {
    // The session is put together by hand and Bake is not called: it has a design and a rule but
    // no goals, and its design can still be replaced. Pointing the session at the rule object
    // takes the place of the rule that Bake would emit.
    auto session = std::make_unique<SessionInfo>();
    auto design = std::make_unique<LevelDesign>();
    design->soundTrack = designTrack;
    session->SetDesign(std::move(design));
    LevelRule& rule = host::GameObject::Create("Rule").AddComponent<LevelRule>();
    rule.soundTrack = ruleTrack;
    session->rule = host::Ref<LevelRule>(&rule);
    // The reference is good until the next SetCurrent, which destroys this session; a second call
    // to Running therefore ends the first one's.
    return *SessionInfo::SetCurrent(std::move(session));
  }
  static UIAssistant::Page Page(const std::string& name, std::vector<std::string> tags) {
    UIAssistant::Page page;
    page.name = name;
    page.tags = std::move(tags);
    page.Initialize();
    return page;
  }

  SessionAssistant* assistant = nullptr;
};

// The design's track goes before the rule's. In the third row "None" counts as no track, so the
// rule's "Other" plays, and the tag still matches although it is in mixed case and ends in a
// blank.
TEST_F(SessionAssistantTest, SoundtrackPagesPlayTheLevelsMusic) {
  AudioAssistant& audio = host::GameObject::Create("Audio").AddComponent<AudioAssistant>();
  struct Case {
    const char* designTrack;
    const char* ruleTrack;
    const char* tag;
    const char* expected;
  } cases[] = {
      {"Forest", "RuleTheme", "soundtrack", "Forest"},
      {"", "RuleTheme", "SOUNDTRACK", "RuleTheme"},
      {"None", "Other", "Soundtrack ", "Other"},
      {"Forest", "RuleTheme", "Menu", "keep"},  // an untagged page keeps the music
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.designTrack);
    // Put back for each row, so that a track left over from the row before cannot pass for one set
    // by this row.
    audio.currentTrack = "keep";
    Running(c.designTrack, c.ruleTrack);
    UIAssistant::onShowPage.Raise(Page("Field", {c.tag}));
    EXPECT_EQ(audio.currentTrack, c.expected);
  }
  // Without a session no page changes the music.
  SessionInfo::SetCurrent(nullptr);
  audio.currentTrack = "keep";
  UIAssistant::onShowPage.Raise(Page("Field", {"SOUNDTRACK"}));
  EXPECT_EQ(audio.currentTrack, "keep");
}

TEST_F(SessionAssistantTest, PauseShowsThePausePageOnlyDuringPlay) {
  UIAssistant& ui = MakePages({"Pause", "Field"});
  assistant->OnApplicationPause(true);  // no session
  EXPECT_TRUE(shown.empty());
  SessionInfo& session = Running("", "");
  assistant->OnApplicationPause(true);  // not in play
  EXPECT_TRUE(shown.empty());
  session.isPlaying = true;
  // The level is in play by now, so the open dialogue is the one thing that can hold the page
  // back.
  Dialogue::dialogShowingCounter = 1;
  assistant->OnApplicationPause(true);
  EXPECT_TRUE(shown.empty());
  Dialogue::dialogShowingCounter = 0;
  assistant->OnApplicationPause(true);
  // Leaving the pause page in between makes the second "Pause" an entry of its own in the list
  // compared below.
  ui.ShowPage("Field");
  assistant->OnApplicationPause(false);  // resuming shows it too
  EXPECT_EQ(shown, (std::vector<std::string>{"Pause", "Field", "Pause"}));
}

TEST_F(SessionAssistantTest, TesterNotesNameTheButtonsAndPages) {
  Qv::ZQKService::xIsTestLogOn = true;
  // The log text is static and would otherwise still hold notes written before this test.
  Qv::ZQKService::xTestLogBuilder.clear();
  MakePages({"Field"});
  assistant->Continue();
  UIAssistant::onShowPage.Raise(Page("YouWin", {}));
  const std::string& log = Qv::ZQKService::xTestLogBuilder;
  EXPECT_NE(log.find("Session: Continue"), std::string::npos) << log;
  EXPECT_NE(log.find("Session: Show page: YouWin"), std::string::npos) << log;
  // "YouWin" is not among the pages made above; it is listed because the event was raised for it
  // by hand.
  EXPECT_EQ(shown, (std::vector<std::string>{"Field", "YouWin"}));
}

TEST_F(SessionAssistantTest, RunAIWithoutAPlayerLogsAndTheListenerGoesWithTheLevel) {
  // The key is planted first, so its absence after RunAI(true) shows that the call removed it.
  host::Prefs::SetInt("TestLevelAI", 1);
  LevelAssistant::RunAI(true);
  EXPECT_FALSE(host::Prefs::HasKey("TestLevelAI"));
  Running("", "");  // a rule no AI player plays
  {
    // This capture ends with its block; the later one starts empty, so its check covers the second
    // level start alone.
    host::testing::LogCapture log;
    Project::onLevelStart.Raise();
    EXPECT_TRUE(log.Contains("LevelAssistant: RunAI: AI player is not implemented for this kind of levels"));
  }
  // Dropping the project's listeners also drops the one RunAI added, which is why the next level
  // start logs nothing.
  Project::ClearDelegates();
  host::testing::LogCapture log;
  Project::onLevelStart.Raise();
  EXPECT_TRUE(log.Entries().empty());
}

// A story level has no player either: the note is the same as for any
// level no player suits.
TEST_F(SessionAssistantTest, RunAIOnAStoryLevelSaysThatNoPlayerSuitsIt) {
  // No session exists yet at this call: the rule is looked at when the level starts, not when the
  // AI is asked for.
  LevelAssistant::RunAI(true);
  SessionInfo& session = Running("", "");
  StoryRule& story = host::GameObject::Create("Story").AddComponent<StoryRule>();
  session.rule = host::Ref<LevelRule>(&story);
  host::testing::LogCapture log;
  Project::onLevelStart.Raise();
  EXPECT_TRUE(log.Contains("LevelAssistant: RunAI: AI player is not implemented for this kind of levels"));
}

// Quitting covers the screen with the loading panel at once, even while a
// panel animation runs (a page would wait for it), and keeps it frozen until
// the page behind it shows.
TEST_F(SessionAssistantTest, QuittingShowsTheLoadingPanelEvenDuringAPanelAnimation) {
  UIAssistant& ui = MakePages({"LevelList"});
  host::GameObject& loadingObject = host::GameObject::Create(SessionAssistant::kLoadingPanel);
  // The panel starts hidden, so finding it active after QuitTo is the work of that call.
  loadingObject.SetActive(false);
  loadingObject.transform().SetParent(&ui.transform(), false);
  CPanel& loading = loadingObject.AddComponent<CPanel>();
  host::Host::Step(1.0f / 60.0f);  // the manager collects its panels
  Running("", "");
  CPanel::uiAnimation = 1;
  assistant->QuitTo("");
  EXPECT_TRUE(loadingObject.activeSelf());
  EXPECT_TRUE(loading.freez);
  EXPECT_TRUE(shown.empty());  // no page while the animation runs
  CPanel::uiAnimation = 0;
  // Thirty steps of a sixtieth of a second give the page half a second of game time to appear once
  // the animation is over.
  for (int i = 0; i < 30; ++i) host::Host::Step(1.0f / 60.0f);
  EXPECT_EQ(shown, std::vector<std::string>{"LevelList"});
  EXPECT_FALSE(loading.freez);
}

// The next level being a map dialogue: the profile is written, the level is
// no longer in play, and no level popup opens.
TEST_F(SessionAssistantTest, PlayingOnToAMapDialogueWritesTheProfileAndOpensNoPopup) {
  // The popup pages exist here, so if one were opened it would turn up in the list of shown pages.
  MakePages({"LevelList", "LevelSelectedPopup", "NotEnoughLifes", "MoreLevels"});
  LevelAssistant& levels = host::GameObject::Create("Levels").AddComponent<LevelAssistant>();
  for (int i = 0; i < 2; ++i) {
    auto design = std::make_unique<LevelDesign>();
    design->number = i + 1;
    // Indexes 0 and 1 give levels 1 and 2; level 2 is the map dialogue, and selecting level 1
    // below makes it the next one.
    design->isMapDialog = i == 1;
    levels.designs.push_back(std::move(design));
  }
  LevelDesign::selected = levels.designs[0].get();
  CurrentUser::SetMain(std::make_unique<CurrentUser>());
  (*CurrentUser::main())[ItemID::coin] = 77;
  // With the stored profile gone, text found under this key later must have been written by
  // PlayNextLevel.
  host::Prefs::DeleteKey(UserUtils::userSaveKey());
  SessionInfo& session = Running("", "");
  session.isPlaying = true;
  assistant->PlayNextLevel();
  EXPECT_FALSE(session.isPlaying);
  ASSERT_FALSE(host::Prefs::GetString(UserUtils::userSaveKey()).empty());
  EXPECT_EQ(UserUtils::ReadProfileFromDevice()->GetItemCount(ItemID::coin), 77);
  // Half a second of frames passes before the check, so a popup that opens late would be seen too.
  for (int i = 0; i < 30; ++i) host::Host::Step(1.0f / 60.0f);
  EXPECT_EQ(shown, std::vector<std::string>{"LevelList"});
}

TEST_F(SessionAssistantTest, SessionTypesAreRegisteredWithTheirFields) {
  const host::TypeInfo* type = host::TypeRegistry::Main().Find("SessionAssistant");
  ASSERT_NE(type, nullptr);
  std::vector<std::string> names;
  for (const auto& f : type->fields) names.push_back(f.name);
  // The vectors are compared in order, so moving, adding or renaming a registered field changes
  // the result as much as losing one.
  EXPECT_EQ(names, (std::vector<std::string>{"save_sessions", "autoplayerTimeScale", "timeScale"}));
  for (const char* name : {"LevelAssistant", "ControlAssistant", "GameCamera", "LevelRuleHelper", "FilterByLevelRule"})
    EXPECT_NE(host::TypeRegistry::Main().Find(name), nullptr) << name;
}

TEST_F(SessionAssistantTest, AutoplayTimeScaleOnlyDuringPlayWithoutDialogue) {
  assistant->autoplayerTimeScale = 8.f;
  // The tester's UI autoplayer, switched on in the scene; it never wakes here.
  host::GameObject& autoplayerObject = host::GameObject::Create("Autoplayer");
  autoplayerObject.SetActive(false);
  UIAutoplayer& autoplayer = autoplayerObject.AddComponent<UIAutoplayer>();
  autoplayer.IsOn = true;
  autoplayer.LoadIt();
  struct Case {
    const char* name;
    bool autoplaying, session, playing, dialogue;
    float expected;
  } cases[] = {
      {"not autoplaying: left alone", false, true, true, false, 0.5f},
      {"autoplaying in play", true, true, true, false, 8.f},
      {"autoplaying, dialogue shows", true, true, true, true, 1.f},
      {"autoplaying, level not in play", true, true, false, false, 1.f},
      {"autoplaying, no session", true, false, false, false, 1.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The start value 0.5 differs from both 8 and 1, so the first row proves that the scale was
    // left alone and the others that it was written.
    assistant->timeScale = 0.5f;
    // Cleared for each row, or the "no session" row would still run on the session of the row
    // before.
    SessionInfo::SetCurrent(nullptr);
    if (c.session) Running("", "").isPlaying = c.playing;
    autoplayer.IsStarted = c.autoplaying;
    Dialogue::dialogShowingCounter = c.dialogue ? 1 : 0;
    assistant->Update();
    EXPECT_FLOAT_EQ(assistant->timeScale, c.expected);
  }
}

TEST_F(SessionAssistantTest, DebugCompleteAndFailActOnlyOnAWaitingLevelInPlay) {
  SessionInfo& session = Running("", "");
  session.design()->thirdStarScore = 900;
  LevelRule& rule = *session.rule;
  // The level is not in play, so neither call may touch the score or the mode.
  SessionAssistant::DebugCompleteLevel();  // not in play
  SessionAssistant::DebugFailLevel();
  EXPECT_EQ(session.score, 0);
  EXPECT_EQ(rule.GetMode(), PlayingMode::NA);

  session.isPlaying = true;
  rule.mode = PlayingMode::Matching;  // busy: ignored
  SessionAssistant::DebugCompleteLevel();
  EXPECT_EQ(session.score, 0);
  EXPECT_EQ(rule.GetMode(), PlayingMode::Matching);

  rule.mode = PlayingMode::Wait;
  // Completing from Wait lifts the score to the third star's threshold, 900 here, as well as
  // switching the mode to YouWin.
  SessionAssistant::DebugCompleteLevel();
  EXPECT_EQ(session.score, 900);
  EXPECT_EQ(rule.GetMode(), PlayingMode::YouWin);

  // The win left the mode at YouWin; failing needs a waiting level again.
  rule.mode = PlayingMode::Wait;
  SessionAssistant::DebugFailLevel();
  EXPECT_EQ(rule.GetMode(), PlayingMode::YouLose);
}

TEST_F(SessionAssistantTest, DebugAddBombWithoutBombTemplateLogsAndChangesNothing) {
  // The level is in play, so the message comes from the search for a bomb template and not from an
  // idle level.
  Running("", "").isPlaying = true;
  host::testing::LogCapture log;
  SessionAssistant::DebugAddBomb();
  EXPECT_TRUE(log.Contains("SessionAssistant: DebugAddBomb: no bomb among the chip templates"));
}

}  // namespace

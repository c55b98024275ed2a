/*
 * Exercises the step machine, music choice, fader, named transitions and session loading of
 * SessionScene through a subclass that answers the step hook from a table and records each
 * question. A test fills the table, calls scene methods directly or runs a host frame, then
 * compares the recorded steps, the stored action and the captured log. Scenes are components on
 * objects in the fixture's world, so a host frame starts and updates them. Tests that write the
 * action by hand run no frame before their checks, since a frame would move the step on its own.
 */
#include "framework/session/session_scene.h"

#include <gtest/gtest.h>

#include "host/core/random.h"

#include <map>
#include <string>
#include <vector>

#include "framework/common/globals.h"
#include "framework/session/session.h"
#include "framework/session/session_menu.h"
#include "framework/session/session_scene_test_world.h"
#include "framework/toolkit/toolkit_objects.h"
#include "framework/session/session_types.h"
#include "framework/toolkit/toolkit_types.h"
#include "framework/visuals/fader_sprite.h"
#include "framework/visuals/ortho_camera.h"
#include "framework/visuals/visuals_types.h"
#include "host/data/application.h"
#include "host/render/camera.h"
#include "host/testing/log_capture.h"

namespace Zelvo::Session {
namespace {

using Actions = SessionScene::Actions;
// One past Iddle, the last step the base scene names, so it plays the part of a step added by a
// subclass. The enum has a fixed 32-bit base type, which makes the cast valid, and ToString prints
// such a step as its number, "4".
constexpr Actions kPlaying = static_cast<Actions>(4);

// Answers each step from a table (the step itself when not listed) and
// records every step it is asked about and every save.
class TraceScene : public SessionScene {
 public:
  std::map<Actions, Actions> next;
  std::vector<std::string> trace;
  int saves = 0;

  // Recording comes before the lookup, so a step enters the trace even when its answer changes
  // nothing. An unlisted step returns itself and so stays put; a listed one, such as Start giving
  // 4, makes the scene ask again about the new step.
  Actions OnSessionIsProcessingAction(Actions a) override {
    trace.push_back(ToString(a));
    auto it = next.find(a);
    return it == next.end() ? a : it->second;
  }

 protected:
  void OnSessionIsSaving() override { ++saves; }
};

class SessionSceneTest : public testing::SessionMenuFixture {
 protected:
  void SetUp() override {
    SessionMenuFixture::SetUp();
    // Follows the base SetUp, which registers the session types, because this entry refers to
    // SessionScene by name.
    host::Reflect<TraceScene>(host::TypeRegistry::Main(), "TraceScene", "SessionScene");
  }
  TraceScene& MakeScene() { return host::GameObject::Create("Play").AddComponent<TraceScene>(); }
  // Built with the fixture, before SetUp runs, so messages logged during set-up are captured too
  // and a count covers the whole test.
  host::testing::LogCapture log;
};

// Loading repeats itself and the start follows within the same frame; Start is answered with 4,
// and 4 answers itself, which ends the chain. The second "4" comes from that frame's update, which
// sets the counter to 1. The next frame asks once more, so the trace grows from 4 to 5 entries and
// the counter reads 2.
TEST_F(SessionSceneTest, TheFirstFrameLoadsThenStartsAndSettlesInASubclassStep) {
  TraceScene& scene = MakeScene();
  scene.next = {{Actions::Start, kPlaying}};
  scene.xIsConsolLogOnActions = true;
  host::Host::Step(0.02f);
  EXPECT_EQ(scene.trace, (std::vector<std::string>{"Loading", "Start", "4", "4"}));
  EXPECT_EQ(scene.CurrentAction(), kPlaying);
  EXPECT_EQ(scene.actionUpdateCounter, 1);
  EXPECT_TRUE(log.Contains("K&Z: ProcessActions(): New action:4, last:Start"));
  EXPECT_FALSE(log.Contains("New action:Start"));  // stored before the first pass
  // Without a last or a first level the scene plays on without one.
  EXPECT_TRUE(log.Contains("SessionScene: StartLevel: There is no level selected (as last or as first)!"));
  EXPECT_EQ(scene.mCurrentLevelIndex, -1);
  host::Host::Step(0.02f);
  EXPECT_EQ(scene.trace.size(), 5u);
  EXPECT_EQ(scene.actionUpdateCounter, 2);
}

// Each row makes one hook call on a scene placed in a given step. Only rows that begin in kPlaying
// expect a save, so a menu closing over a loading, idle or awake scene must not write records. The
// answer table stays empty, which is why a start that runs ends in Iddle.
TEST_F(SessionSceneTest, TheGameMenuHooksMoveTheStepsAndSaveOnlyARunningPlay) {
  enum class Hook { Enabled, Disabled, Leaving };
  struct Case {
    const char* what;
    Actions from;
    Hook hook;
    Actions to;
    int saves;
  } const cases[] = {
      {"disabled while loading: nothing saved, still loading", Actions::Loading, Hook::Disabled, Actions::Loading, 0},
      {"enabled while loading: the start runs and settles", Actions::Loading, Hook::Enabled, Actions::Iddle, 0},
      {"enabled while idle: started again", Actions::Iddle, Hook::Enabled, Actions::Iddle, 0},
      {"disabled while playing: saved, idle", kPlaying, Hook::Disabled, Actions::Iddle, 1},
      {"leaving while playing: saved, idle", kPlaying, Hook::Leaving, Actions::Iddle, 1},
      {"leaving while idle: nothing saved", Actions::Iddle, Hook::Leaving, Actions::Iddle, 0},
      {"disabled while awake: left as it is", Actions::Awake, Hook::Disabled, Actions::Awake, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new scene for each row starts with no saves; reusing one would carry an earlier row's
    // count into the next.
    TraceScene& scene = MakeScene();
    scene.action = c.from;
    switch (c.hook) {
      case Hook::Enabled: scene.OnGameMenuIsEnabled(); break;
      case Hook::Disabled: scene.OnGameMenuIsDisabled(); break;
      // The answer must be true in both leaving rows, whether or not the call saved.
      case Hook::Leaving: EXPECT_TRUE(scene.OnGameMenuWillBeTransitioningToOtherMenu()); break;
    }
    EXPECT_EQ(scene.CurrentAction(), c.to);
    EXPECT_EQ(scene.saves, c.saves);
  }
}

// Loading is answered with Start. Start has no entry and answers itself, which the scene turns
// into Iddle, as a start must not repeat; Iddle then repeats itself and the loop ends.
TEST_F(SessionSceneTest, AStartAnsweredWithStartBecomesIdleAndARepeatedAnswerEndsTheLoop) {
  TraceScene& scene = MakeScene();
  scene.next = {{Actions::Loading, Actions::Start}};
  scene.LoadActions();
  EXPECT_EQ(scene.trace, (std::vector<std::string>{"Loading", "Start", "Iddle"}));
  EXPECT_EQ(scene.CurrentAction(), Actions::Iddle);
}

// Picking a track takes its draw with one track too, at the start and when
// the current track is asked for without one chosen.
TEST_F(SessionSceneTest, ATrackIsDrawnEvenWhenThereIsOnlyOne) {
  MakeServices();
  TraceScene& scene = MakeScene();
  scene.GameMusics = {"Calm"};
  // The generator's count is shared by the whole process, so draws are measured from here instead
  // of from zero.
  const std::uint64_t before = host::Random::Draws();
  scene.StartActions();
  EXPECT_EQ(host::Random::Draws(), before + 1);
  // Forgetting the choice forces a second draw. Its only possible result is 0, yet the count must
  // still rise, so a shortcut for lists of one track fails here.
  scene.mGameMusicIndex = -1;
  EXPECT_EQ(scene.GetCurrentGameMusic(), "Calm");
  EXPECT_EQ(scene.mGameMusicIndex, 0);
  EXPECT_EQ(host::Random::Draws(), before + 2);
}

TEST_F(SessionSceneTest, GameMusicRotationAndDetection) {
  MakeServices();
  TraceScene& scene = MakeScene();
  EXPECT_EQ(scene.GetCurrentGameMusic(), "");
  scene.StartActions();
  EXPECT_EQ(scene.mGameMusicIndex, -1);
  scene.PlayNextGameMusicIfCurrentIsFinished();
  EXPECT_EQ(scene.mGameMusicIndex, -1);

  scene.GameMusics = {"Calm"};
  scene.StopAndSetNextMusic();
  EXPECT_EQ(scene.mGameMusicIndex, 0);
  // With one track the next one wraps round to the same index, 0, instead of running past the end.
  scene.StopAndSetNextMusic();
  EXPECT_EQ(scene.mGameMusicIndex, 0);

  auto& menu = host::GameObject::Create("GameMenu").AddComponent<SessionMenu>();
  scene.Menu = host::Ref<SessionMenu>(&menu);
  scene.GameMusics = {"A", "B", "C"};
  // Detection goes from the menu's music name back to an index: "C" is entry 2 of A, B, C, and a
  // name outside the list resets the index to -1.
  menu.MusicName = "C";
  scene.DetectCurrentGameMusic();
  EXPECT_EQ(scene.mGameMusicIndex, 2);
  menu.MusicName = "Other";
  scene.DetectCurrentGameMusic();
  EXPECT_EQ(scene.mGameMusicIndex, -1);
  // After the failed detection the getter draws a track itself. Which one is random, so the test
  // only checks that index and returned name agree.
  const std::string drawn = scene.GetCurrentGameMusic();
  EXPECT_GE(scene.mGameMusicIndex, 0);
  EXPECT_EQ(drawn, scene.GameMusics[static_cast<std::size_t>(scene.mGameMusicIndex)]);
  scene.PlayMusic("B");
  EXPECT_EQ(menu.MusicName, "B");
  scene.StopMusic();
  EXPECT_EQ(menu.MusicName, "Stop");
}

TEST_F(SessionSceneTest, AMainCameraOfAnotherKindSkipsTheFaderWithOneLogLine) {
  host::Application::SetIsPlaying(true);
  Common::Globals& globals = testing::MakeGlobals();
  host::GameObject& cameraObject = host::GameObject::Create("Camera");
  globals.GlobalCamera = host::Ref<host::Component>(&cameraObject.AddComponent<host::Camera>());
  TraceScene& scene = MakeScene();
  EXPECT_EQ(scene.Fader(), nullptr);
  // The direct Fader call has already logged the line, so neither hook may add a second one.
  scene.OnGameMenuIsEnabled();
  scene.OnGameMenuIsDisabled();
  EXPECT_EQ(log.Count("SessionScene: Fader: the main camera is not an orthographic camera"), 1);

  // An orthographic camera's fader covers the view while the menu turns on
  // the play and is clear after its start.
  host::GameObject& orthoObject = host::GameObject::Create("Ortho");
  orthoObject.AddComponent<host::Camera>();
  auto& ortho = orthoObject.AddComponent<Visuals::OrthoCamera>();
  host::GameObject& faderObject = host::GameObject::Create("Fader");
  auto& fader = faderObject.AddComponent<Visuals::FaderSprite>();
  ortho.FaderSprite = host::Ref<Visuals::FaderSprite>(&fader);
  // The same scene must now find the new fader, so the earlier failed lookup may not be remembered
  // as a final answer.
  globals.GlobalCamera = host::Ref<host::Component>(&ortho);
  EXPECT_EQ(scene.Fader(), &fader);
  scene.action = Actions::Loading;
  scene.next = {{Actions::Start, kPlaying}};
  scene.trace.clear();
  scene.OnGameMenuIsEnabled();
  EXPECT_EQ(scene.trace, (std::vector<std::string>{"Loading", "Start", "4"}));
  // The names are easy to misread: faded out with value 0 is the clear view, faded in with value 1
  // is the covered one.
  EXPECT_TRUE(fader.IsFadeOut());
  EXPECT_EQ(fader.FadeValue(), 0.0f);
  // From Awake the hook leaves the view covered, where the run from Loading above ended with it
  // clear.
  scene.action = Actions::Awake;
  scene.OnGameMenuIsEnabled();
  EXPECT_TRUE(fader.IsFadeIn());
  EXPECT_EQ(fader.FadeValue(), 1.0f);
}

TEST_F(SessionSceneTest, HomeAndRulesFollowTheirNamedTransitions) {
  BuildScene(false);
  root->Targets.push_back({"ToOptions", "", options, "", nullptr, ""});
  root->Targets.push_back({"ToCredits", "", credits, "", nullptr, ""});
  auto& menu = Add<SessionMenu>("GameMenu");
  root->Targets.push_back({"ToGame", "", &menu, "", nullptr, ""});
  root->FirstMenu = &menu;
  host::Host::Step(0.02f);
  TraceScene& scene = MakeScene();
  scene.Menu = host::Ref<SessionMenu>(&menu);
  menu.GameScene = host::Ref<Common::Scene>(&scene);
  host::Host::Step(0.02f);
  // Both halves of the test depend on starting from the game menu, so a wrong start stops it here.
  ASSERT_EQ(root->ActiveMenu(), &menu);

  scene.xIsConsolLogOnActions = true;
  scene.TransitionToHome = "ToOptions";
  scene.TransitionToRules = "ToCredits";
  scene.GoToHome();
  host::Host::Step(0.02f);
  EXPECT_TRUE(log.Contains("K&Z: GoToHome: Just requested"));
  EXPECT_EQ(root->ActiveMenu(), options);

  // Returns to the game menu, so that the rules request starts from the same place as the home
  // request did.
  root->TransitionTo("ToGame");
  host::Host::Step(0.02f);
  scene.GoToRules();
  host::Host::Step(0.02f);
  EXPECT_TRUE(log.Contains("K&Z: GoToRules: Just requested"));
  EXPECT_EQ(root->ActiveMenu(), credits);
}

}  // namespace
}  // namespace Zelvo::Session

namespace Zelvo::Session {
namespace {

TEST_F(SessionSceneTest, TheSceneLoadsItsSessionsAndATemplateOnlyThroughACopy) {
  TraceScene& scene = MakeScene();
  const auto child = [&](const char* name, bool isTemplate) -> Session& {
    host::GameObject& go = host::GameObject::Create(name);
    go.transform().SetParent(&scene.transform(), false);
    Session& session = go.AddComponent<Session>();
    session.IsTemplateOrSource = isTemplate;
    return session;
  };
  Session& plain = child("Plain", false);
  Session& source = child("Source", true);
  // The first frame starts the scene, which loads the sessions already under it; the children
  // therefore have to exist before this step.
  host::Host::Step(0.02f);
  EXPECT_EQ(plain.CurrentState(), Session::States::Loaded);
  EXPECT_EQ(source.CurrentState(), Session::States::Initializing);
  EXPECT_TRUE(source.IsTemplateOrSource);
  std::vector<Session*> copies;
  // The copy is found by elimination, as the direct child that is neither of the two made above.
  for (Session* s : Common::Toolkit::GetDirectChildren<Session>(&scene, true))
    if (s != &plain && s != &source) copies.push_back(s);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_FALSE(copies[0]->IsTemplateOrSource);
  EXPECT_EQ(copies[0]->CurrentState(), Session::States::Loaded);
  EXPECT_EQ(scene.LoadSession(nullptr), nullptr);
  // Three sessions stand under the scene at this point; removing the plain one leaves the template
  // and its copy. The frame lets the removal finish before they are counted.
  scene.DestroySession(&plain);
  host::Host::Step(0.02f);
  EXPECT_EQ(Common::Toolkit::GetDirectChildren<Session>(&scene, true).size(), 2u);
}

}  // namespace
}  // namespace Zelvo::Session

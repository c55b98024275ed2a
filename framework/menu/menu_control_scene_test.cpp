/*
 * Drives the menu scene controller frame by frame through a fixture and checks what a player and
 * the persistent services would see. Scenes built with false switch menus within the request,
 * while those built with true run a fader over several frames, which lets requests and cancels
 * arrive in the middle of a transition. The controller registers its targets while the first frame
 * loads the scene, so menus, targets, suffixes and globals are set up before that frame and
 * requests come after it. Further fixtures build on this with platform globals for suffix lookup,
 * then with level templates and services for scene changes. Those last tests read the hand-over
 * from the services before the requested scene is loaded.
 */
#include "framework/menu/menu_control_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.h"
#include "framework/common/level_source.h"
#include "framework/common/platform_globals.h"
#include "framework/menu/menu_test_world.h"
#include "host/data/templates.h"
#include "host/testing/log_capture.h"

namespace Zelvo::Menu::testing {
namespace {

using Status = Menu::ControlStatus;

class MenuControlSceneTest : public MenuFixture {};

TEST_F(MenuControlSceneTest, StartHidesEveryMenuShowsTheFirstAndAnImmediateSwitchHappensWithinTheRequest) {
  BuildScene(false);
  host::Host::Step(0.02f);
  // Comparing the whole list pins the order and rules out extra notifications. Inactive precedes
  // ActiveBegin because every menu is hidden before the first one is shown.
  EXPECT_EQ(main->statuses, (std::vector<Status>{Status::Loading, Status::Loaded, Status::Starting, Status::Started,
                                                 Status::Inactive, Status::ActiveBegin, Status::Active}));
  EXPECT_EQ(main->disabled, 1);  // the forced disable, although IsEnabled was already false
  EXPECT_EQ(main->enabled, 1);
  EXPECT_EQ(options->disabled, 1);
  EXPECT_TRUE(main->IsVisible());
  EXPECT_FALSE(options->IsVisible());
  EXPECT_FALSE(credits->IsVisible());
  EXPECT_EQ(root->ActiveMenu(), main);

  // Undeclared menus are reached through "<object name>-target".
  main->DefaultTransitionTargetName = "Main-target";
  ASSERT_TRUE(root->TransitionTo("Credits-target"));
  EXPECT_TRUE(credits->IsVisible());
  EXPECT_FALSE(main->IsVisible());
  EXPECT_EQ(credits->CurrentControlStatus(), Status::Active);
  EXPECT_EQ(root->ActiveMenu(), main);  // until the next UpdateTransition
  // The way back is recorded when the request is carried out, from the leaving menu's
  // DefaultTransitionTargetName, so it is already set while ActiveMenu still answers Main.
  EXPECT_EQ(root->BackTransitionTargetName(), "Main-target");
  host::Host::Step(0.02f);
  EXPECT_EQ(root->ActiveMenu(), credits);
  EXPECT_EQ(root->ActiveTransition(), nullptr);

  // A request for the menu already active changes nothing.
  credits->DefaultTransitionTargetName = "Options-target";
  // Credits now carries a target name of its own, so a refused request that still recorded a step
  // would show up as "Options-target" in the next check.
  EXPECT_FALSE(root->TransitionTo("Credits-target"));
  EXPECT_EQ(root->BackTransitionTargetName(), "Main-target");

  EXPECT_TRUE(root->TransitionBack());
  host::Host::Step(0.02f);
  EXPECT_EQ(root->ActiveMenu(), main);
}

// Back retraces the way the player came, however deep, and a menu reached
// again by a plain request cuts the way back to what lay before it.
TEST_F(MenuControlSceneTest, BackRetracesTheWayInAndNeverLeadsRoundInALoop) {
  BuildScene(false);
  host::Host::Step(0.02f);
  main->DefaultTransitionTargetName = "Main-target";
  options->DefaultTransitionTargetName = "Options-target";
  credits->DefaultTransitionTargetName = "Credits-target";
  // Makes one request and steps one frame, because ActiveMenu follows even an immediate switch
  // only at the next update. A refused request is reported as such instead of by the menu that
  // stayed active.
  auto go = [this](bool back, const std::string& target = {}) {
    const bool done = back ? root->TransitionBack() : root->TransitionTo(target);
    host::Host::Step(0.02f);
    if (!done) return std::string("refused");
    return root->ActiveMenu() != nullptr ? root->ActiveMenu()->name() : std::string("-");
  };
  // One step of a walk: the request, the menu active afterwards and the back target that must then
  // stand.
  struct Case {
    bool back;
    std::string target;
    std::string active;
    std::string backTarget;
  };
  // The rows share one scene, so each starts where the previous one ended and their order matters.
  // After the first two, the way back holds Main-target and Options-target; each back removes one
  // entry, and the third finds none and is refused.
  const Case cases[] = {
      {false, "Options-target", "Options", "Main-target"},
      {false, "Credits-target", "Credits", "Options-target"},
      {true, "", "Options", "Main-target"},
      {true, "", "Main", ""},
      {true, "", "refused", ""},
      // Main, Options, Credits, then Main again by a plain request: the way
      // back from Main is empty once more.
      {false, "Options-target", "Options", "Main-target"},
      {false, "Credits-target", "Credits", "Options-target"},
      {false, "Main-target", "Main", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.back ? std::string("back") : c.target);
    EXPECT_EQ(go(c.back, c.target), c.active);
    EXPECT_EQ(root->BackTransitionTargetName(), c.backTarget);
  }
  // A back target written by hand replaces the latest step only.
  ASSERT_EQ(go(false, "Options-target"), "Options");
  ASSERT_EQ(go(false, "Credits-target"), "Credits");
  // The way back holds Main-target and Options-target here. Overwriting the latest entry leaves
  // Main-target twice, and returning to Main has to drop both, which is why the back target ends
  // up empty.
  root->SetBackTransitionTargetName("Main-target");
  EXPECT_EQ(go(true), "Main");
  EXPECT_EQ(root->BackTransitionTargetName(), "");
}

// Full cover takes FadeTime (0.2 s) at 0.05 s a frame; the switch slows time
// to 0.1 for five frames, then the fader uncovers at normal speed.
TEST_F(MenuControlSceneTest, RequestsDuringARunningTransitionHoldOnlyTheLastUntilTheNextMenuIsActive) {
  BuildScene(true);
  // Both menus are added before the first frame so that loading gives them their undeclared
  // targets, A-target and B-target.
  RecordingMenu& a = Add<RecordingMenu>("A");
  RecordingMenu& b = Add<RecordingMenu>("B");
  host::Host::Step(0.05f);
  ASSERT_TRUE(root->TransitionTo("Options-target"));

  // False means not carried out at once, which covers a request that is held. Each of the three
  // replaces the one before it, so only Credits is left waiting.
  EXPECT_FALSE(root->TransitionTo("A-target"));
  EXPECT_FALSE(root->TransitionTo("B-target"));
  EXPECT_FALSE(root->TransitionTo("Credits-target"));
  EXPECT_EQ(root->SuspendedNextMenuName(), "Credits");

  int frame = 0;
  int optionsActiveFrame = -1;
  int creditsBeginFrame = -1;
  // The frame limit turns a transition that never ends into a failed expectation instead of an
  // endless loop.
  while (frame < 60 && root->ActiveMenu() != credits) {
    host::Host::Step(0.05f);
    ++frame;
    if (optionsActiveFrame < 0 && root->ActiveMenu() == options) {
      optionsActiveFrame = frame;
      // In the very frame Options became active, the held request began.
      EXPECT_EQ(root->NextMenu(), credits);
      EXPECT_EQ(credits->CurrentControlStatus(), Status::Transition);
      creditsBeginFrame = frame;
    }
  }
  EXPECT_EQ(root->ActiveMenu(), credits);
  // Both frame counters start at -1 and would compare equal if Options had never been seen active,
  // so this check gives the next one its meaning.
  EXPECT_GT(optionsActiveFrame, 0);
  EXPECT_EQ(creditsBeginFrame, optionsActiveFrame);
  // A and B never took part.
  EXPECT_EQ(a.CurrentControlStatus(), Status::Inactive);
  EXPECT_EQ(b.CurrentControlStatus(), Status::Inactive);
  // The final status alone would not reveal a menu that was shown briefly and hidden again; the
  // enable count does.
  EXPECT_EQ(a.enabled, 0);
  EXPECT_EQ(b.enabled, 0);
  EXPECT_TRUE(root->SuspendedNextMenuName().empty());
}

TEST_F(MenuControlSceneTest, TheFaderSlowsTimeForFiveFramesAtTheSwitch) {
  BuildScene(true);
  host::Host::Step(0.05f);
  ASSERT_TRUE(root->TransitionTo("Options-target"));
  struct Frame {
    float scale;
    bool optionsShown;
    bool mainShown;
  };
  // Sixteen frames of 0.05 s leave room for four frames of covering, five slowed ones and the
  // uncovering, so the end state can be checked after the loop.
  std::vector<Frame> trace;
  for (int i = 0; i < 16; ++i) {
    host::Host::Step(0.05f);
    trace.push_back({host::Time::TimeScale(), options->IsVisible(), main->IsVisible()});
  }
  // Covering: the leaving menu stays visible under the fader.
  int switchFrame = -1;
  for (int i = 0; i < static_cast<int>(trace.size()); ++i) {
    if (trace[i].scale == 0.1f) {
      switchFrame = i;
      break;
    }
    EXPECT_TRUE(trace[i].mainShown) << i;
    EXPECT_FALSE(trace[i].optionsShown) << i;
  }
  // Requires at least one covering frame before the switch. It also ends the test when the slow
  // scale was never seen, where switchFrame is still -1 and could not serve as an index.
  ASSERT_GT(switchFrame, 0);
  for (int i = switchFrame; i < switchFrame + 5; ++i) {
    EXPECT_FLOAT_EQ(trace[i].scale, 0.1f) << i;
    EXPECT_TRUE(trace[i].optionsShown) << i;
    EXPECT_FALSE(trace[i].mainShown) << i;
  }
  // With the first slow frame at index 4, indices 4 to 8 are slowed and index 9 is the first back
  // at normal speed.
  EXPECT_FLOAT_EQ(trace[switchFrame + 5].scale, 1.0f);
  EXPECT_EQ(root->ActiveMenu(), options);
  EXPECT_EQ(fade->CurrentStatus(), MenuTransition::ControlStatus::Inactive);
  EXPECT_EQ(main->CurrentControlStatus(), Status::Inactive);
  EXPECT_EQ(options->CurrentControlStatus(), Status::Active);
}

TEST_F(MenuControlSceneTest, ACancelDuringTheSwitchRestoresTimeAndTheSceneFollowsTheShownMenu) {
  BuildScene(true);
  host::Host::Step(0.05f);
  ASSERT_TRUE(root->TransitionTo("Options-target"));
  for (int i = 0; i < 30 && host::Time::TimeScale() != 0.1f; ++i) host::Host::Step(0.05f);
  ASSERT_FLOAT_EQ(host::Time::TimeScale(), 0.1f);
  // The cancel falls after the menus have changed places on screen but before the transition has
  // ended. No frame is stepped afterwards, so the call itself must restore the time scale and make
  // the visible menu the active one.
  root->CancelTransition();
  EXPECT_FLOAT_EQ(host::Time::TimeScale(), 1.0f);
  EXPECT_EQ(root->ActiveTransition(), nullptr);
  EXPECT_EQ(options->CurrentControlStatus(), Status::Active);
  EXPECT_TRUE(options->IsVisible());
  EXPECT_FALSE(main->IsVisible());
  EXPECT_EQ(root->ActiveMenu(), options);
  // A menu that has just become active may still be holding back input on its pause timer, so
  // either state is accepted.
  EXPECT_TRUE(options->IsInteractive() || options->PauseInteractionTimer() > 0.0f);
}

// ---- targets ----------------------------------------------------------------------

class TargetLookupTest : public MenuFixture {
 protected:
  // Globals forced to the tablet, whose platform settings carry "-Tablet".
  void MakeGlobals(Common::Globals::Platforms platform) {
    // The platform is forced by the parameter, but only the Tablet child carries a menu suffix.
    // With Phone no platform suffix applies, and lookup falls through to the scene's own.
    host::GameObject& go = host::GameObject::Create("Globals");
    go.SetTag(Common::Globals::DefaultTag);
    Common::Globals& globals = go.AddComponent<Common::Globals>();
    globals.xUsePlatform = platform;
    host::GameObject& child = host::GameObject::Create("Tablet");
    child.transform().SetParent(&go.transform(), false);
    auto& tablet = child.AddComponent<Common::PlatformGlobals>();
    tablet.Platform = Common::Globals::Platforms::Tablet;
    tablet.MenuTargetSuffix = "-Tablet";
    globals.TransitionMenuControl = root;
  }
  void DeclareOptions() {
    auto& big = Add<RecordingMenu>("OptionsBig");
    // The fields are Name, SceneName, Menu, MenuName, Transition and TransitionType. The three
    // names share the base "Options" and lead to different menus, so the chosen variant can be
    // told apart.
    root->Targets.push_back({"Options", "", options, "", nullptr, ""});
    root->Targets.push_back({"Options-Tablet", "", &big, "", nullptr, ""});
    root->Targets.push_back({"Options-Wide", "", credits, "", nullptr, ""});
  }
};

TEST_F(TargetLookupTest, ThePlatformSuffixComesFirstThenTheScenesSuffixThenThePlainName) {
  struct Case {
    Common::Globals::Platforms platform;
    std::string sceneSuffix;
    std::string expected;
  } cases[] = {
      {Common::Globals::Platforms::Tablet, "", "Options-Tablet"},
      {Common::Globals::Platforms::Tablet, "-Wide", "Options-Tablet"},
      {Common::Globals::Platforms::Phone, "-Wide", "Options-Wide"},
      {Common::Globals::Platforms::Phone, "", "Options"},
  };
  for (const Case& c : cases) {
    host::Host::ResetForTests();
    Reset();
    BuildScene(false);
    // Has to follow BuildScene, since the globals store a pointer to the root that BuildScene
    // creates.
    MakeGlobals(c.platform);
    DeclareOptions();
    root->TargetSuffix = c.sceneSuffix;
    host::Host::Step(0.02f);
    // On the tablet "Options-Tablet" is found first, so a scene suffix of "-Wide" is not reached.
    // On the phone "-Wide" gives "Options-Wide", and an empty suffix leaves the plain "Options".
    const MenuTarget* target = root->GetTarget("Options");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Name, c.expected) << c.sceneSuffix;
  }
}

TEST_F(TargetLookupTest, ConfigurationErrorsCarryTheirFixedTexts) {
  BuildScene(false);
  root->Targets.push_back({"Options", "", options, "", nullptr, ""});
  root->Targets.push_back({"Options", "", credits, "", nullptr, ""});
  try {
    // Loads the scene by a direct call on the controller, so the configuration error lands in this
    // try block. Reaching the line after it means nothing was thrown.
    root->FirstUpdateAll();
    ADD_FAILURE() << "no error";
  } catch (const Kestav::GameCore::InvalidOperationError& e) {
    EXPECT_STREQ(e.what(), "Target is already defined:Options");
  }

  host::Host::ResetForTests();
  BuildScene(false);
  root->Targets.push_back({"", "", options, "", nullptr, ""});
  // An empty target name is rejected at load time even though the target has a menu.
  EXPECT_THROW(root->FirstUpdateAll(), Kestav::GameCore::InvalidOperationError);

  host::Host::ResetForTests();
  BuildScene(false);
  root->DefaultTransition = nullptr;
  try {
    root->FirstUpdateAll();
    ADD_FAILURE() << "no error";
  } catch (const Kestav::GameCore::InvalidOperationError& e) {
    // A result of 0 from rfind with start position 0 means the message begins with this text;
    // whatever follows the colon is left open.
    EXPECT_EQ(std::string(e.what()).rfind("Default transition must have been defined for this menu control:", 0), 0u);
  }

  host::Host::ResetForTests();
  BuildScene(false);
  host::Host::Step(0.02f);
  try {
    // The scene has loaded without error here, so the exception comes from the request itself. The
    // active menu checked afterwards shows that the failed lookup changed nothing.
    root->TransitionTo("Nowhere");
    ADD_FAILURE() << "no error";
  } catch (const Kestav::GameCore::InvalidOperationError& e) {
    EXPECT_STREQ(e.what(), "This is not a valid target for transitioning:Nowhere");
  }
  EXPECT_EQ(root->ActiveMenu(), main);
}

// Level sources are resource templates "Levels/L<index>".
class SpecialLevelTest : public TargetLookupTest {
 protected:
  // The indices leave gaps so that a well-formed name such as "<Level.7>" can miss. Only level 12
  // names a menu, which separates a passed-on menu name from an empty one.
  void MakeLevels() {
    for (int index : {0, 5, 12}) {
      host::GameObject& t = host::Templates::Create("Levels/L" + std::to_string(index));
      auto& level = t.AddComponent<Common::LevelSource>();
      level.Index = index;
      level.SceneName = "Game" + std::to_string(index);
      level.MenuName = index == 12 ? "Start" : "";
    }
  }
  // The scene and menu name handed to the services for a target whose scene is `sceneName`.
  std::pair<std::string, std::string> Request(const std::string& sceneName, int lastPlayed) {
    host::Host::ResetForTests();
    host::Templates::ResetForTests();
    Reset();
    MakeLevels();
    TestServices& services = MakeServices();
    services.LevelSourcePathAndPrefix = "Levels/L";
    services.prefs.FirstLevelIndex = 0;
    Common::PersistenceUserPrefs* user = Common::PersistenceGlobals::CurrentUserPrefs();
    // This function returns a value, and the ASSERT macros work only in void functions; hence an
    // expectation followed by a guard around the pointer.
    EXPECT_NE(user, nullptr);
    if (user) user->LastPlayedLevelIndex = lastPlayed;
    BuildScene(false);
    MakeGlobals(Common::Globals::Platforms::Tablet);
    root->Targets.push_back({"Go", sceneName, nullptr, "", nullptr, ""});
    host::Host::Step(0.02f);
    EXPECT_TRUE(root->TransitionTo("Go")) << sceneName;
    // Updates the controller alone instead of stepping the host. A full frame would also run the
    // services, which could load the scene before the hand-over is read.
    root->UpdateTransition();
    return {services.NextScene, services.NextMenuName};
  }
};

TEST_F(SpecialLevelTest, SpecialNamesOpenTheLevelsSceneAndMenuOrPassOnUnchanged) {
  using P = std::pair<std::string, std::string>;
  // The index 12 completes the prefix to "Levels/L12", whose source supplies Game12 and Start. The
  // closing bracket may be absent, as the next line shows, while names that yield no level are
  // passed on as plain scene names.
  EXPECT_EQ(Request("<Level.12>", -1), (P{"Game12", "Start"}));
  EXPECT_EQ(Request("<Level.12", -1), (P{"Game12", "Start"}));
  EXPECT_EQ(Request("<Level.abc>", -1), (P{"<Level.abc>", ""}));
  EXPECT_EQ(Request("<Level.-3>", -1), (P{"<Level.-3>", ""}));
  EXPECT_EQ(Request("<Level.7>", -1), (P{"<Level.7>", ""}));  // no such level
  EXPECT_EQ(Request("<FirstLevel>", 5), (P{"Game0", ""}));
  // The user's records decide where play continues and what was played last.
  EXPECT_EQ(Request("<ContinueLevel>", 5), (P{"Game5", ""}));
  // Without a last played level, continuing falls back to FirstLevelIndex, here 0. The last-played
  // name has no such fallback and passes on unchanged.
  EXPECT_EQ(Request("<ContinueLevel>", -1), (P{"Game0", ""}));
  EXPECT_EQ(Request("<LastPlayedLevel>", 5), (P{"Game5", ""}));
  EXPECT_EQ(Request("<LastPlayedLevel>", -1), (P{"<LastPlayedLevel>", ""}));
}

TEST_F(SpecialLevelTest, ASceneChangeHoldsOrRefusesOtherRequestsAndHandsTheSceneOver) {
  TestServices& services = MakeServices();
  services.LevelSourcePathAndPrefix = "Levels/L";
  BuildScene(true);
  MakeGlobals(Common::Globals::Platforms::Tablet);
  root->Targets.push_back({"Go", "Elsewhere", nullptr, "Shop", nullptr, "Fade"});
  host::Host::Step(0.05f);
  ASSERT_TRUE(root->TransitionTo("Go"));
  EXPECT_FALSE(root->TransitionTo("Options-target"));  // held, but never carried out: the scene goes
  EXPECT_EQ(root->SuspendedNextMenuName(), "Options");
  // A change of scene is not held while a transition runs; it is refused outright and leaves the
  // request already held in place.
  EXPECT_FALSE(root->TransitionTo(std::string("Other"), nullptr, std::string(), nullptr, false));
  EXPECT_EQ(root->SuspendedNextMenuName(), "Options");
  // Stops at the first frame in which the services have received the scene, because their own next
  // frame would consume the values checked below.
  for (int i = 0; i < 20 && services.NextScene.empty(); ++i) host::Host::Step(0.05f);
  // The services load it at their next frame; until then the hand-over stands.
  EXPECT_EQ(services.NextScene, "Elsewhere");
  EXPECT_EQ(services.NextMenuName, "Shop");
  EXPECT_EQ(services.ActiveTransitionType, "Fade");
  EXPECT_TRUE(root->NextScene().empty());
  // The leaving menu stays in its transition status until the scene goes.
  EXPECT_EQ(main->CurrentControlStatus(), Status::Transition);
}

}  // namespace
}  // namespace Zelvo::Menu::testing

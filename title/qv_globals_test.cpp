/*
 * Checks the title's shortcuts to its globals, its persistent services and its debug switch
 * against a small scene. MakeGlobals() builds the tagged globals object with one Desktop platform
 * child, and the tests then reach it through the static shortcuts. The persistence test compares
 * the title's services with the framework's plain ones, and the debug test moves from no scene
 * object to a complete one.
 */
#include "title/qv_globals.h"

#include <string>

#include <gtest/gtest.h>

#include "core/errors.h"
#include "framework/common/platform_globals.h"
#include "framework/session/session_scene.h"
#include "host/core/game_object.h"
#include "host/data/application.h"
#include "host/data/device.h"
#include "host/data/type_registry.h"
#include "host/core/host.h"
#include "host/testing/log_capture.h"
#include "host/testing/memory_store.h"
#include "host/testing/scene_fixture.h"
#include "title/qv_level_source.h"
#include "title/qv_persistence_globals.h"
#include "title/qv_persistence_prefs.h"
#include "title/qv_platform_globals.h"
#include "title/test_resets.h"

namespace Qv {
namespace {

using Platforms = Zelvo::Common::Globals::Platforms;

class QvGlobalsTest : public host::testing::SceneFixture {
 protected:
  QvGlobalsTest() : SceneFixture(RegisterGameTestResets) {}
  // The IsKindOf checks below look the types up by name, so the title's types have to be in the
  // main registry before a test body runs.
  void SetUp() override {
    SceneFixture::SetUp();
    RegisterQvGlobalsTypes(host::TypeRegistry::Main());
  }
  // The shortcuts are static and take no object, so the tag and the Desktop child are what this
  // set-up offers them to go by.
  QvGlobals& MakeGlobals() {
    host::GameObject& object = host::GameObject::Create("Globals");
    object.SetTag(QvGlobals::DefaultTag);
    QvGlobals& globals = object.AddComponent<QvGlobals>();
    host::GameObject& child = host::GameObject::Create("Desktop");
    child.transform().SetParent(&object.transform());
    child.AddComponent<QvPlatformGlobals>().Platform = Platforms::Desktop;
    return globals;
  }

  host::testing::LogCapture log;
};

TEST_F(QvGlobalsTest, TypedShortcutsAndDefaults) {
  QvGlobals& globals = MakeGlobals();
  ASSERT_EQ(QvGlobals::Current(), &globals);
  ASSERT_NE(QvGlobals::PlatformGlobals(), nullptr);
  EXPECT_EQ(QvGlobals::PlatformGlobals()->OptimalFontSize, 0.0f);
  EXPECT_EQ(globals.FreeCoinsMax, 5);
  EXPECT_FLOAT_EQ(globals.LevelPauseCounterForRealTimed, 3.1f);
  EXPECT_TRUE(host::TypeRegistry::Main().IsKindOf("QvLevelSource", "SessionLevelSource"));
  EXPECT_TRUE(host::TypeRegistry::Main().IsKindOf("QvLevelSource", "LevelSource"));
  EXPECT_TRUE(host::TypeRegistry::Main().IsKindOf("QvGlobals", "Globals"));
}

TEST_F(QvGlobalsTest, PersistenceShortcutsSeeOnlyTheTitlesServicesAndRoot) {
  host::testing::ScopedMemoryPrefs store;
  // The second pass uses the framework's own services, which must not pass for the title's.
  for (bool titles : {true, false}) {
    // Each pass builds its own globals and services, so what the first pass left is dropped here.
    Reset();
    host::Host::ResetForTests();
    MakeGlobals();
    host::GameObject& object = host::GameObject::Create("Services");
    object.SetTag(QvGlobals::PersistenceGlobalsTag);
    // The object stays inactive until the flag below is set, so the flag is in place when
    // activation comes.
    object.SetActive(false);
    // Both branches are lvalues, so the result refers to the added component itself and the
    // address check below is meaningful.
    Zelvo::Common::PersistenceGlobals& services =
        titles ? object.AddComponent<QvPersistenceGlobals>() : object.AddComponent<Zelvo::Common::PersistenceGlobals>();
    services.xIsCleanPersistenceAtStart = true;
    object.SetActive(true);
    ASSERT_NE(QvGlobals::Current(), nullptr);
    // Holds in both passes, so a nullptr from the title's shortcut below means the wrong kind, not
    // that there are no services.
    ASSERT_EQ(Zelvo::Common::Globals::PersistenceGlobals(), &services) << titles;

    if (!titles) {
      EXPECT_EQ(QvGlobals::PersistenceGlobals(), nullptr);
      EXPECT_EQ(QvGlobals::Prefs(), nullptr);
      continue;
    }
    auto& own = static_cast<QvPersistenceGlobals&>(services);
    EXPECT_EQ(QvGlobals::PersistenceGlobals(), &own);
    QvPersistencePrefs* prefs = QvGlobals::Prefs();
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(prefs, own.QvPrefs.get());
    EXPECT_EQ(prefs, Zelvo::Common::Globals::Prefs());
    EXPECT_EQ(QvGlobals::Prefs(), prefs);  // kept, not made again
  }
}

TEST_F(QvGlobalsTest, DebugCheckAsksThePlaySceneConsoleSwitch) {
  QvGlobals& globals = MakeGlobals();
  ASSERT_EQ(QvGlobals::Current(), &globals);
  EXPECT_FALSE(globals.OnCheckingDebug());  // no object tagged "GameScene"

  host::GameObject& scene = host::GameObject::Create("Game");
  scene.SetTag(QvGlobals::GameSceneTag);
  // An object with the scene tag but no scene component is an error, unlike a missing object,
  // which just gives false.
  try {
    globals.OnCheckingDebug();
    ADD_FAILURE() << "no error";
  } catch (const Kestav::GameCore::InvalidOperationError& e) {
    EXPECT_STREQ(e.what(), "There is no Scene component in the object with scene tag:GameScene");
  }

  // The framework's scene class is enough here; the check does not need a QvGameScene.
  auto& playScene = scene.AddComponent<Zelvo::Session::SessionScene>();
  for (bool consoleLog : {true, false}) {
    playScene.xIsConsolLogOnActions = consoleLog;
    EXPECT_EQ(globals.OnCheckingDebug(), consoleLog);
  }
}

}  // namespace
}  // namespace Qv

#include "title/qv_globals.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/errors.h"
#include "framework/common/platform_globals.h"
#include "host/core/game_object.h"
#include "host/data/application.h"
#include "host/data/device.h"
#include "host/data/type_registry.h"
#include "host/testing/log_capture.h"
#include "host/testing/scene_fixture.h"
#include "title/qv_level_source.h"
#include "title/qv_platform_globals.h"
#include "title/test_resets.h"

namespace Qv {
namespace {

using Platforms = Zelvo::Common::Globals::Platforms;

class QvGlobalsTest : public host::testing::SceneFixture {
 protected:
  QvGlobalsTest() : SceneFixture(RegisterGameTestResets) {}
  void SetUp() override {
    SceneFixture::SetUp();
    RegisterQvGlobalsTypes(host::TypeRegistry::Main());
  }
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
  EXPECT_TRUE(host::TypeRegistry::Main().IsKindOf("QvLevelSource", "LevelSource"));
  EXPECT_TRUE(host::TypeRegistry::Main().IsKindOf("QvGlobals", "Globals"));
}

TEST_F(QvGlobalsTest, DebugCheckAsksThePlaySceneConsoleSwitch) {
  QvGlobals& globals = MakeGlobals();
  ASSERT_EQ(QvGlobals::Current(), &globals);
  EXPECT_FALSE(globals.OnCheckingDebug());  // no object tagged "GameScene"

  host::GameObject& scene = host::GameObject::Create("Game");
  scene.SetTag(QvGlobals::GameSceneTag);
  try {
    globals.OnCheckingDebug();
    ADD_FAILURE() << "no error";
  } catch (const Kestav::GameCore::InvalidOperationError& e) {
    EXPECT_STREQ(e.what(), "There is no Scene component in the object with scene tag:GameScene");
  }

  for (bool consoleLog : {true, false}) {
    QvGlobals::GameSceneConsoleLogOnActions = [&](host::GameObject& object) -> std::optional<bool> {
      EXPECT_EQ(&object, &scene);
      return consoleLog;
    };
    EXPECT_EQ(globals.OnCheckingDebug(), consoleLog);
  }
}

}  // namespace
}  // namespace Qv

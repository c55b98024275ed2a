// The one call of the fixtures puts back every piece of the host's process
// state that a test may change.

#include <gtest/gtest.h>

#include "host/core/game_object.h"
#include "host/core/random.h"
#include "host/core/routine.h"
#include "host/core/time.h"
#include "host/data/application.h"
#include "host/data/host_types.h"
#include "host/data/key_value_store.h"
#include "host/data/paths.h"
#include "host/data/templates.h"
#include "host/data/type_registry.h"
#include "host/testing/memory_store.h"
#include "host/testing/process_state.h"
#include "host/testing/temp_dir.h"

namespace host {
namespace {

Routine Forever() {
  for (;;) co_yield nullptr;
}

TEST(ProcessStateTest, TheOneCallPutsBackTheHostAsTheProcessStartsIt) {
  testing::ResetProcessState();
  const Random::State startRandom = Random::GetState();
  testing::TempDir dir;

  // A test leaves all of this behind.
  GameObject& object = GameObject::Create("Left");
  Ref<GameObject> left = object;
  RoutineScheduler::Main().Start(&object, &object, Forever());
  Time::BeginFrame(0.5f);
  Time::SetTimeScale(3.0f);
  Random::InitState(1234);
  Templates::Create("Leftover");
  RegisterHostTypes(TypeRegistry::Main());
  Paths::SetContentDir(dir.Path());
  Paths::SetDataDir(dir.Path());
  Application::SetIsPlaying(!Application::IsPlaying());
  const bool playing = Application::IsPlaying();

  testing::ResetProcessState();
  EXPECT_FALSE(left);
  EXPECT_EQ(Time::FrameCount(), 0);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_EQ(Random::GetState(), startRandom);
  EXPECT_EQ(Templates::Get("Leftover"), nullptr);
  EXPECT_EQ(TypeRegistry::Main().Find("GameObject"), nullptr);
  EXPECT_EQ(Paths::ContentDir(), "content");
  EXPECT_NE(Application::IsPlaying(), playing);
  testing::ResetProcessState();
}

// The store is closed by the reset, and one in memory that a test keeps for
// its lifetime comes back fresh.
TEST(ProcessStateTest, TheStoreIsClosedAndATestsStoreInMemoryComesBackFresh) {
  testing::TempDir dir;
  testing::ResetProcessState();
  Paths::SetDataDir(dir.Path());
  Prefs::SetInt("saved", 1);
  testing::ResetProcessState();
  Paths::SetDataDir(dir.Path());
  // Closed (which saves) and opened again from the data directory's file.
  EXPECT_EQ(Prefs::GetInt("saved"), 1);
  Prefs::Close();

  {
    testing::ScopedMemoryPrefs memory;
    Prefs::SetInt("left", 1);
    testing::ResetProcessState();
    EXPECT_FALSE(Prefs::HasKey("left"));
    Prefs::SetInt("next", 1);
  }
  testing::ResetProcessState();
}

}  // namespace
}  // namespace host

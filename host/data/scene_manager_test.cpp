/*
 * Loads scene and template files from the test data directory and checks the objects, the log
 * lines and the sceneLoaded calls that result. The fixture registers the sample component types
 * and records each raised scene name, so a test can check how often and in what order scenes were
 * announced. Asynchronous loads are moved on by stepping the host frame by frame.
 */
#include "host/data/scene_manager.h"

#include <gtest/gtest.h>

#include "host/core/host.h"
#include "host/data/clone.h"
#include "host/data/templates.h"
#include "host/testing/log_capture.h"
#include "host/testing/sample_components.h"
#include "host/testing/scene_fixture.h"
#include "host/testing/temp_dir.h"

namespace host {
namespace {

using testing::Sample;

class SceneManagerTest : public testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // Needed before any load: a component type the registry does not know is logged and skipped,
    // and the objects would come out without their Sample.
    testing::RegisterSampleTypes(TypeRegistry::Main());
    loads_ = SceneManager::sceneLoaded.Add([this](const std::string& name) { loaded_.push_back(name); });
  }

  // Survivors are not in this list, so it shows just what the active scene owns.
  static std::vector<std::string> RootNames() {
    std::vector<std::string> names;
    for (GameObject* go : SceneManager::GetRootObjects()) names.push_back(go->name());
    return names;
  }

  // Built with the fixture object, so the variable is set before SetUp and the test body run.
  testing::ScopedEnv content_{"GRELM_CONTENT_DIR", GRELM_TESTDATA_DIR};
  ScopedConnection loads_;
  std::vector<std::string> loaded_;
};

// Covers both ways to survive: Marked is marked in code, the object tagged Globals by its file.
// Two loads in a row show that survivors outlast a scene they did not come from.
TEST_F(SceneManagerTest, LoadReplacesTheSceneAndKeepsSurvivors) {
  GameObject& marked = GameObject::Create("Marked");
  Object::DontDestroyOnLoad(marked);
  Ref<GameObject> doomed(GameObject::Create("Doomed"));

  ASSERT_TRUE(SceneManager::LoadScene("First"));
  // A Ref to a destroyed object tests false, so no dangling pointer is read here.
  EXPECT_FALSE(doomed);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "First");
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"Board", "Third"}));
  EXPECT_EQ(loaded_, std::vector<std::string>{"First"});

  Ref<GameObject> keeper(GameObject::FindWithTag("Globals"));
  ASSERT_TRUE(keeper);
  EXPECT_TRUE(keeper->survivesSceneLoads());
  Ref<GameObject> board(SceneManager::GetRootObjects()[0]);
  Sample* s = board->GetComponent<Sample>();
  EXPECT_EQ(board->layer(), 3);
  EXPECT_EQ(board->transform().localPosition(), Vector3(1, 2, 0));
  EXPECT_EQ(board->transform().localRotation(), Quaternion::Euler(0, 0, 90));
  EXPECT_EQ(board->transform().localScale(), Vector3(2, 2, 1));
  EXPECT_EQ(s->speed, 3.0f);
  // Equal to speed only if the field was filled before speedInAwake was taken.
  EXPECT_EQ(s->speedInAwake, 3.0f);
  ASSERT_TRUE(s->target);
  EXPECT_EQ(s->target->name(), "Tip");
  EXPECT_FALSE(s->target->activeSelf());
  // A reference to another object's id with a component field finds its component.
  EXPECT_EQ(s->peer, keeper->GetComponent<Sample>());
  ASSERT_EQ(s->targets.size(), 1u);
  // The field holds the template's own root, not a clone of it.
  EXPECT_EQ(s->targets[0], Templates::Get("Chip"));

  ASSERT_TRUE(SceneManager::LoadScene("Second"));
  EXPECT_TRUE(keeper);
  EXPECT_EQ(Object::FindObjectOfType<GameObject>(), &marked);
  EXPECT_FALSE(board);
  EXPECT_EQ(RootNames(), std::vector<std::string>{"Other"});
  EXPECT_EQ(loaded_, (std::vector<std::string>{"First", "Second"}));
  // The template stays, out of every scene.
  ASSERT_NE(Templates::Get("Chip"), nullptr);
  EXPECT_TRUE(IsTemplate(*Templates::Get("Chip")));
}

TEST_F(SceneManagerTest, AsyncLoadWaitsForActivation) {
  std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync("Second");
  ASSERT_NE(op, nullptr);
  // Cleared within the requesting frame, before the driver gets to look at it; the default of true
  // would let the scene activate during the steps below.
  op->allowSceneActivation = false;
  // The driver waits for a frame before it sets 0.9, so progress is still 0 here.
  EXPECT_LT(op->progress(), 0.9f);
  // One frame is enough to reach 0.9; the others show that the load really stays there.
  for (int i = 0; i < 3; ++i) Host::Step(0.02f);
  EXPECT_GE(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_TRUE(loaded_.empty());
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "");

  op->allowSceneActivation = true;
  // The waiting driver looks at the flag again in each frame, so a single step both notices it and
  // activates the scene.
  Host::Step(0.02f);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Second");
  EXPECT_EQ(RootNames(), std::vector<std::string>{"Other"});
  EXPECT_EQ(loaded_, std::vector<std::string>{"Second"});
}

TEST_F(SceneManagerTest, BadScenesGiveOneLineAndChangeNothing) {
  struct Case {
    const char* name;
    const char* fragment;
  };
  const Case cases[] = {
      {"Broken", "Broken.scene.xml:4: "},
      {"Nowhere", "Nowhere.scene.xml: no such file"},
      {"../Scenes/First", "is not a scene name"},
  };
  // Starting from a loaded scene makes a wrongly cleared or replaced one visible; the unnamed
  // start scene would hide it.
  ASSERT_TRUE(SceneManager::LoadScene("Second"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::LogCapture log;
    EXPECT_FALSE(SceneManager::LoadScene(c.name));
    EXPECT_EQ(SceneManager::LoadSceneAsync(c.name), nullptr);
    // One line from the direct load and one from the asynchronous one.
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_NE(log.Entries()[0].text.find(c.fragment), std::string::npos) << log.Entries()[0].text;
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Second");
    EXPECT_EQ(RootNames(), std::vector<std::string>{"Other"});
  }
}

TEST_F(SceneManagerTest, UnknownPartsAndCyclesAreLoggedAndSkipped) {
  testing::LogCapture log;
  ASSERT_TRUE(SceneManager::LoadScene("Sloppy"));
  GameObject* a = SceneManager::GetRootObjects().at(0);
  // The unknown field of the same component was skipped alone; the value beside it still arrived.
  EXPECT_EQ(a->GetComponent<testing::Other>()->value, 5);
  Sample* s = a->GetComponent<Sample>();
  EXPECT_FALSE(s->target);
  EXPECT_TRUE(log.Contains("Sloppy.scene.xml:4: unknown component type 'Missing'"));
  EXPECT_TRUE(log.Contains("Sloppy.scene.xml:5: unknown field colour of Other"));
  EXPECT_TRUE(log.Contains("Sloppy.scene.xml:6: no object or component has the id 'nobody'"));
  EXPECT_TRUE(log.Contains("Sloppy.scene.xml:7: unknown element <gizmo>"));
  EXPECT_TRUE(log.Contains("LoopB.template.xml:3: the template 'LoopA' refers to itself (a cycle)"));
  // The exact count shows that each problem is reported once and that nothing else is logged.
  EXPECT_EQ(log.Entries().size(), 5u);

  GameObject* loopA = Templates::Get("LoopA");
  ASSERT_NE(s->targets.at(0), nullptr);
  EXPECT_EQ(s->targets[0], loopA);
  // LoopA is being read when it asks for LoopB, whose file asks for LoopA again. That inner
  // request is refused, so LoopA points to LoopB while LoopB's target stays empty.
  EXPECT_EQ(loopA->GetComponent<Sample>()->target, Templates::Get("LoopB"));
  EXPECT_FALSE(Templates::Get("LoopB")->GetComponent<Sample>()->target);
}

TEST_F(SceneManagerTest, TemplateFilesLoadOnceAndCloneWithTheirSettings) {
  GameObject* chip = Templates::Get("Chip");
  ASSERT_NE(chip, nullptr);
  // The second request is answered from the store with the same root.
  EXPECT_EQ(Templates::Get("Chip"), chip);
  EXPECT_EQ(chip->name(), "Chip");
  EXPECT_FALSE(chip->activeSelf());

  GameObject& clone = Instantiate(*chip);
  EXPECT_EQ(clone.name(), "Chip (Clone)");
  EXPECT_FALSE(clone.activeSelf());
  Sample* s = clone.GetComponent<Sample>();
  EXPECT_EQ(s->speed, 6.0f);
  // The reference inside the template was moved over to the clone's own child.
  EXPECT_EQ(s->target, &clone.transform().GetChild(0).gameObject());

  testing::LogCapture log;
  EXPECT_EQ(Templates::Get("Ghost"), nullptr);
  EXPECT_EQ(Templates::Get("../Scenes/First"), nullptr);
  // One line for the name without a file, one for the name that fails the path check.
  EXPECT_EQ(log.Entries().size(), 2u);
}

}  // namespace
}  // namespace host

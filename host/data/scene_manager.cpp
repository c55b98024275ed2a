/*
 * Reads and parses a scene file in full before the running scene is touched, so a bad file leaves
 * everything as it was. Direct and queued loads then share one activation step, which swaps the
 * objects and announces the new scene. Queued loads are drained one at a time by a single
 * coroutine on the main scheduler. The active name, the handle counter and the queue sit in one
 * process-wide state.
 */
#include "host/data/scene_manager.h"

#include <deque>

#include "host/core/host.h"
#include "host/core/log.h"
#include "host/core/routine.h"
#include "host/data/object_file.h"
#include "host/data/paths.h"

namespace host {

Event<const std::string&> SceneManager::sceneLoaded;

namespace {

// Handle 1 is the scene present at start; loads count on from there.
constexpr int kStartScene = 1;

struct State {
  std::string activeName;
  int activeHandle = kStartScene;
  int lastHandle = kStartScene;
  std::deque<std::shared_ptr<AsyncOperation>> queue;
  RoutineHandle driver;
};

State& TheState() {
  static auto* state = new State();
  return *state;
}

std::unique_ptr<XmlFile> ReadSceneFile(std::string_view name, std::string_view logPrefix) {
  if (!Paths::IsSafeContentPath(name)) {
    Log::Error(std::string(logPrefix) + ": '" + std::string(name) + "' is not a scene name");
    return nullptr;
  }
  return LoadXmlFile(Paths::ContentDir() / "Scenes" / (std::string(name) + ".scene.xml"), "scene", logPrefix);
}

}  // namespace

// Replaces the loaded scenes with the one in the file.
class SceneActivation {
 public:
  // The name, handle and creation scene are set before the trees are read, so hooks that run
  // during the read already see the new scene as active.
  static void Activate(const std::string& name, const XmlFile& file, std::string_view logPrefix) {
    State& state = TheState();
    Host::DestroyAllExceptSurvivors();
    int handle = ++state.lastHandle;
    state.activeHandle = handle;
    state.activeName = name;
    GameObject::SetCreationScene(handle);
    std::vector<Ref<GameObject>> roots = ReadObjectTrees(file, file.doc.document_element(), logPrefix);
    // Held as Refs because a hook may have destroyed a root by now; such a root reads as null and
    // is skipped.
    for (const Ref<GameObject>& root : roots)
      if (GameObject* go = root.get()) go->MoveToScene(handle);
    SceneManager::sceneLoaded.Raise(name);
  }

  static Routine Drive() {
    State& state = TheState();
    while (!state.queue.empty()) {
      // This copy keeps the operation alive after pop_front, even if the caller has dropped its
      // own.
      std::shared_ptr<AsyncOperation> op = state.queue.front();
      co_await NextFrame{};
      op->progress_ = 0.9f;
      while (!op->allowSceneActivation) co_await NextFrame{};
      // Removed before activation, so a load requested by a hook or listener queues behind those
      // still waiting.
      state.queue.pop_front();
      Activate(op->name_, *op->file_, "SceneManager: LoadSceneAsync");
      op->file_.reset();
      op->progress_ = 1.0f;
      // Set last: a sceneLoaded listener still sees isDone() false.
      op->isDone_ = true;
    }
  }
};

bool SceneManager::LoadScene(std::string_view name) {
  std::unique_ptr<XmlFile> file = ReadSceneFile(name, "SceneManager: LoadScene");
  if (!file) return false;
  SceneActivation::Activate(std::string(name), *file, "SceneManager: LoadScene");
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  std::unique_ptr<XmlFile> file = ReadSceneFile(name, "SceneManager: LoadSceneAsync");
  if (!file) return nullptr;
  auto op = std::make_shared<AsyncOperation>();
  op->name_ = std::string(name);
  op->file_ = std::move(file);
  State& state = TheState();
  state.queue.push_back(op);
  // A running driver reaches the new entry by itself; a second one would work on the same front
  // entry.
  if (!RoutineScheduler::Main().IsRunning(state.driver))
    state.driver = RoutineScheduler::Main().Start(nullptr, nullptr, SceneActivation::Drive());
  return op;
}

const std::string& SceneManager::GetActiveSceneName() { return TheState().activeName; }

int SceneManager::GetActiveSceneHandle() { return TheState().activeHandle; }

std::vector<GameObject*> SceneManager::GetRootObjects() {
  int handle = TheState().activeHandle;
  std::vector<GameObject*> roots;
  for (GameObject* go : Object::FindObjectsOfTypeAll<GameObject>())
    if (!go->transform().parent() && go->scene() == handle && !go->survivesSceneLoads()) roots.push_back(go);
  return roots;
}

void SceneManager::ResetForTests() {
  State& state = TheState();
  // Stopped first, since replacing the state loses the driver's handle.
  RoutineScheduler::Main().Stop(state.driver);
  state = State();
  GameObject::SetCreationScene(kStartScene);
  sceneLoaded.RemoveAll();
}

}  // namespace host

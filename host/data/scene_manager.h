#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/event.h"
#include "host/core/game_object.h"

namespace host {

struct XmlFile;

// An asynchronous scene load, advanced by the frame loop: the file is read
// at the call, the next frame finishes loading (progress 0.9), and the
// first frame that finds allowSceneActivation set activates the scene
// (progress 1, isDone).
class AsyncOperation {
 public:
  // Held back (false), the load waits at progress 0.9.
  bool allowSceneActivation = true;
  float progress() const { return progress_; }
  bool isDone() const { return isDone_; }
  const std::string& sceneName() const { return name_; }

 private:
  friend class SceneManager;
  friend class SceneActivation;
  std::string name_;
  std::shared_ptr<XmlFile> file_;
  float progress_ = 0.0f;
  bool isDone_ = false;
};

// Scenes by name, from content/Scenes/<name>.scene.xml:
//
//   <scene>
//     <object name="Globals" tag="Globals" survive="true"> ... </object>
//     ...                                  root objects, in order
//   </scene>
//
// Loading replaces every loaded scene: the objects of loaded scenes are
// destroyed except those marked to survive (survive="true" in a file, or
// Object::DontDestroyOnLoad), then the new scene's objects are built with
// every field and join the scene (their Awake/OnEnable run, in file order),
// the scene becomes active and sceneLoaded is raised once. Templates are
// not touched. Until the first load the active scene is the unnamed one
// present at start.
class SceneManager {
 public:
  // False with one log line when the name is bad or the file is missing or
  // damaged; nothing changes then. Runs at once, also from inside a frame:
  // a caller that the load destroys must not touch itself afterwards.
  static bool LoadScene(std::string_view name);
  // nullptr with one log line when the file is missing or damaged. Loads
  // run one after another in the order they were asked for.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

  static const std::string& GetActiveSceneName();
  static int GetActiveSceneHandle();
  // The root objects of the active scene in order, survivors left out.
  static std::vector<GameObject*> GetRootObjects();

  // Raised with the scene's name each time a scene has been loaded.
  static Event<const std::string&> sceneLoaded;

  // Back to the unnamed start scene; pending loads dropped.
  static void ResetForTests();
};

}  // namespace host

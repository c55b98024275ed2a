#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/core/component.h"

namespace host::testing {

// A component that writes "ObjectName.Hook" into one shared journal for
// every host hook it gets, and can run a test's action inside Update.
class HookRecorder : public Component {
 public:
  static std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
  }

  std::function<void()> onUpdate;  // runs inside Update, after the journal line

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
  void OnApplicationFocus(bool focused) override { Note(focused ? "Focus(true)" : "Focus(false)"); }
  void OnApplicationQuit() override { Note("Quit"); }

 private:
  void Note(const char* hook) { Journal().push_back(name() + "." + hook); }
};

}  // namespace host::testing

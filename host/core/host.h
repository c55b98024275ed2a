#pragma once

namespace host {

// The frame loop and the application hooks. The window drives Step in real
// time, a headless run with a fixed step, tests by hand. Main thread only.
class Host {
 public:
  // One frame:
  //   1. Time::BeginFrame(dt); lines other threads logged reach the log hooks
  //   2. Start for every enabled component of an active object not started yet
  //      (Awake and OnEnable already ran when the object became active or the
  //      component was added)
  //   3. FixedUpdate, once per whole fixed step (Time::FixedDeltaTime) that
  //      the scaled frame time has accumulated, 0..n times
  //   4. Update, then 5. LateUpdate, for started, enabled components of
  //      active objects; components added during these loops wait for the next frame
  //   6. routines (RoutineScheduler::Main().RunFrame), then 7. end-of-frame routines
  //   8. deferred destruction (Object::Destroy)
  // Calling Step from inside a frame is refused with an error line.
  static void Step(float dt);

  // OnApplicationPause / OnApplicationFocus / OnApplicationQuit to every
  // awoken component of an active object. Quit also sets QuitRequested.
  static void Pause(bool paused);
  static void Focus(bool focused);
  static void Quit();
  static bool QuitRequested();

  // Scene unload: destroys at once every root object in a scene not marked
  // with Object::DontDestroyOnLoad, with its descendants (OnDisable,
  // OnDestroy). Templates (objects in no scene) stay.
  static void DestroyAllExceptSurvivors();

  // Back to an empty world: every routine stopped, every object deleted
  // without hooks (a test's locals that hooks write to may be gone), pending
  // destruction and the fixed-step accumulator dropped, time reset.
  static void ResetForTests();
};

}  // namespace host

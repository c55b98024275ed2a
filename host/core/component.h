#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "host/core/object.h"
#include "host/core/routine.h"

namespace host {

class Transform;
class Component;

namespace detail {
inline constexpr std::uint8_t kFixedUpdateHook = 1;
inline constexpr std::uint8_t kUpdateHook = 2;
inline constexpr std::uint8_t kLateUpdateHook = 4;
inline constexpr std::uint8_t kAllHooks = kFixedUpdateHook | kUpdateHook | kLateUpdateHook;

using Hook = void (Component::*)();

// The per-frame hooks T has of its own: &T::Update is a member of Component
// unless T or a base between them overrides it. A hook that cannot be
// looked at from here (not public, overloaded) counts as T's own.
template <class T>
constexpr std::uint8_t HooksOf() {
  std::uint8_t hooks = kAllHooks;
  if constexpr (requires { &T::FixedUpdate; })
    if constexpr (std::is_same_v<decltype(&T::FixedUpdate), Hook>) hooks &= ~kFixedUpdateHook;
  if constexpr (requires { &T::Update; })
    if constexpr (std::is_same_v<decltype(&T::Update), Hook>) hooks &= ~kUpdateHook;
  if constexpr (requires { &T::LateUpdate; })
    if constexpr (std::is_same_v<decltype(&T::LateUpdate), Hook>) hooks &= ~kLateUpdateHook;
  return hooks;
}
}  // namespace detail

// Base of everything attached to a GameObject. Created only through
// GameObject::AddComponent, so gameObject() is valid from the constructor on.
//
// Hooks (override what you need; the host calls them, never call them on
// another component's behalf unless you are its driver):
//   Awake        once, when the object is first active in the hierarchy
//                (at once from AddComponent when it already is)
//   OnEnable     each time the component becomes enabled on an active object
//   Start        once, at the start of the first frame in which it is enabled
//                and active, before its first FixedUpdate/Update
//   FixedUpdate  once per fixed time step that the frame covers
//   Update       once per frame
//   LateUpdate   once per frame, after every Update
//   OnDisable    when it stops being enabled-and-active, and before OnDestroy
//   OnDestroy    when destroyed, if Awake ran
//   OnApplicationPause / OnApplicationFocus / OnApplicationQuit
//                from Host::Pause, Host::Focus, Host::Quit, to components of
//                active objects whose Awake ran
// An inactive object's components get no calls; a disabled component gets no
// Start, FixedUpdate, Update or LateUpdate. An exception thrown by a hook is
// logged and the host goes on.
class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  // The object's name.
  const std::string& name() const override;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Enabled, and its object is active in the hierarchy.
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationFocus(bool focused) { (void)focused; }
  virtual void OnApplicationQuit() {}

  // The object's lookups, for convenience (see GameObject).
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;
  void SendMessage(std::string_view message, const std::any& arg = {}) const;
  void BroadcastMessage(std::string_view message, const std::any& arg = {}) const;

  // Runs the routine at once up to its first wait. Refused (an error line
  // and an empty handle) while the object is inactive. The routine stops
  // when the object is deactivated or destroyed, or this component is
  // destroyed; disabling the component does not stop it.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  // Stops the routines this component started.
  void StopAllRoutines();

  using MessageHandler = std::function<void(const std::any& arg)>;

 protected:
  Component();

  // Calls the handler for messages of this name sent to this component
  // (SendMessage, BroadcastMessage); usually called from the constructor.
  // A second registration of a name replaces the first. A message nobody
  // registered is ignored.
  void ReceiveMessage(std::string message, MessageHandler handler);

  // While paused, the frame's Update pass passes this component by at the
  // cost of a bit test (its place in the order is kept); FixedUpdate and
  // LateUpdate are not affected. For components whose Update has nothing to
  // do most of the time; callable from the constructor.
  void PauseUpdate(bool paused);

 private:
  friend class GameObject;
  friend class Host;
  friend struct SceneInternals;

  void DestroyNow() override;
  // True when a handler for the message ran.
  bool DeliverMessage(std::string_view message, const std::any& arg);

  struct Receiver {
    std::string message;
    MessageHandler handler;
  };

  GameObject* gameObject_;
  std::vector<Receiver> receivers_;
  std::uint32_t listIndex_ = 0;  // place in the host's component list
  // Place in each of the host's lists of ticking ones (FixedUpdate, Update,
  // LateUpdate); used only for the hooks the type has.
  std::uint32_t tickingIndex_[3] = {};
  std::uint32_t startIndex_ = 0;  // place in the host's list of ones awaiting Start
  // Which per-frame hooks the component's type has of its own (detail::k...Hook);
  // all of them for a type the host could not look into.
  std::uint8_t hooks_ = detail::kAllHooks;
  bool updatePaused_ = false;
  std::uint64_t registration_ = 0;  // creation order, the type indexes' key
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableNotified_ = false;  // OnEnable ran and OnDisable has not since
  bool started_ = false;
};

}  // namespace host

#include "host/core/game_object.h"

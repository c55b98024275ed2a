#pragma once

// An event whose listeners can be written into a scene or template file:
// each wired call names a target (a component or a game object of the
// file), one of its reflected methods and, for a method that takes one,
// a fixed argument. Code adds run-time listeners as to any event.
//
//   <onClick>
//     <call target="menu" method="Show" arg="Store"/>
//     <call target="panel" method="SetActive" arg="false"/>
//   </onClick>
//
// Raising runs the wired calls first, in file order, then the run-time
// listeners. A wired call whose target was destroyed is skipped. On an
// event of one argument (a bool, an integer, a float or a text), a call
// that the file gives no argument is made with the raised value, so a
// slider can hand its value to the method it is wired to.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "host/core/event.h"
#include "host/core/object.h"
#include "host/core/ref.h"

namespace host {

// The fixed argument of a wired call, as read for the method's parameter:
// enumerations as their number, references as the object they name (a
// Transform parameter keeps its game object). Empty for a method without
// a parameter and for an argument the file left out.
using MethodArgument = std::variant<std::monostate, bool, std::int64_t, float, std::string, Ref<Object>>;

// Calls a reflected method on the target with the argument; does nothing
// when the target is not of the method's type.
using MethodInvoker = std::function<void(Object& target, const MethodArgument& argument)>;

struct PersistentCall {
  Ref<Object> target;
  std::string methodName;
  MethodArgument argument;
  MethodInvoker invoke;
};

// The wired calls of a persistent event; the type the reflection reads and
// clones, whatever the event's arguments.
class PersistentCallList {
 public:
  PersistentCallList() = default;
  PersistentCallList(const PersistentCallList&) = delete;
  PersistentCallList& operator=(const PersistentCallList&) = delete;
  PersistentCallList(PersistentCallList&&) noexcept = default;
  PersistentCallList& operator=(PersistentCallList&&) noexcept = default;

  int PersistentCount() const { return calls_ ? static_cast<int>(calls_->size()) : 0; }
  // The wired calls in the order they run; empty when none.
  const std::vector<PersistentCall>& PersistentCalls() const;

 protected:
  ~PersistentCallList() = default;
  // Runs every wired call whose target still lives; a call without a fixed
  // argument gets `raised`.
  void InvokePersistent(const MethodArgument& raised = {}) const;

  // The raised value as a wired call's argument; empty for other kinds.
  template <class T>
  static MethodArgument Raised(const T& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, float>)
      return value;
    else if constexpr (std::is_integral_v<V>)
      return static_cast<std::int64_t>(value);
    else if constexpr (std::is_same_v<V, std::string>)
      return value;
    else
      return std::monostate{};
  }

 private:
  friend void SetPersistentCalls(PersistentCallList& list, std::vector<PersistentCall> calls);

  // Shared with a raise under way, so a call that rewires the event or
  // destroys its owner does not pull the list from under the loop.
  std::shared_ptr<const std::vector<PersistentCall>> calls_;
};

// Replaces the wired calls (the file reader and cloning use it).
void SetPersistentCalls(PersistentCallList& list, std::vector<PersistentCall> calls);

// A persistent event with up to four arguments. The run-time side is the
// host's Event: the same order, the same rules for changes during a raise,
// the same owner-tied listeners. RemoveAll and Count concern the run-time
// listeners only; the wired calls stay as the file made them.
template <class... Args>
class PersistentEvent : public PersistentCallList {
 public:
  using Listener = typename Event<Args...>::Listener;

  PersistentEvent() = default;

  Connection Add(Listener listener) { return Listeners().Add(std::move(listener)); }
  Connection Add(const Object& owner, Listener listener) { return Listeners().Add(owner, std::move(listener)); }
  bool Remove(const Connection& c) { return listeners_ && listeners_->Remove(c); }
  void RemoveAll() {
    if (listeners_) listeners_->RemoveAll();
  }
  int Count() const { return listeners_ ? listeners_->Count() : 0; }

  void Raise(Args... args) {
    // A wired call may destroy the event's owner: the run-time listeners
    // are still raised, from the local copy.
    std::shared_ptr<Event<Args...>> listeners = listeners_;
    if constexpr (sizeof...(Args) == 1)
      InvokePersistent(Raised(args...));
    else
      InvokePersistent();
    if (listeners) listeners->Raise(std::forward<Args>(args)...);
  }
  void operator()(Args... args) { Raise(std::forward<Args>(args)...); }

 private:
  Event<Args...>& Listeners() {
    if (!listeners_) listeners_ = std::make_shared<Event<Args...>>();
    return *listeners_;
  }

  std::shared_ptr<Event<Args...>> listeners_;
};

}  // namespace host

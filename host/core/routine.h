#pragma once

#include <any>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/core/ref.h"

namespace host {

// Step routines: C++20 coroutines that wait and go on in later frames.
//
//   Routine Blink(Widget& w) {
//     RestoreOnExit restore{w};           // clean-up goes in RAII guards
//     for (int i = 0; i < 3; ++i) {
//       w.Hide();
//       co_await WaitSeconds{0.1f};       // scaled game time
//       w.Show();
//       co_yield nullptr;                 // next frame
//     }
//     co_await FadeOut(w);                // another routine, run inside to its end
//   }
//
// Waits (each co_await-able; the plain ones can also be co_yield-ed):
//   nullptr / NextFrame{}   the next frame
//   EndOfFrame{}            the end of this frame (after the frame's routines)
//   WaitSeconds{s}          s seconds of game time (follows the time scale)
//   WaitRealSeconds{s}      s seconds of real time (ignores the time scale)
//   WaitUntil{pred}         until pred() is true, asked once per frame
//   WaitWhile{pred}         while pred() is true, asked once per frame
//                           (the routine's frame keeps pred; nothing is copied)
//   a CustomYield object    while its keepWaiting() is true, asked once per frame
//   a RoutineHandle         until that scheduled routine has ended
//   another Routine         co_await Child() or co_await std::move(r): started at
//                           once, in the same frame, and waited to its end; an
//                           exception in it comes out of the co_await
// Any other co_yield-ed value is a game value: a routine driven by hand hands
// it to its driver through Current(); the scheduler waits one frame on it.
//
// Every wait lasts at least one frame: the scheduler looks at a wait first in
// the frame after the one in which it was yielded.
//
// Stopping a routine destroys its frame and the frames of the routines it is
// waiting in, innermost first; code after the wait never runs. Clean-up that
// must happen belongs in destructors of locals (RAII guards).
//
// A predicate may be written inline when it owns nothing (captures by
// reference, or copies of plain values):
//   co_await WaitUntil{[&] { return ready; }};
// g++ 12 destroys a temporary of the co_await expression twice when the
// routine is stopped while it waits, which frees what such a temporary owns
// twice; so a predicate that owns something (a shared_ptr, a std::function)
// is refused inline and named first instead:
//   auto done = [keep = shared] { return keep->ready; };
//   co_await WaitUntil{done};

struct NextFrame {};
struct EndOfFrame {};
struct WaitSeconds {
  float seconds;
};
struct WaitRealSeconds {
  float seconds;
};

namespace detail {
// A predicate the wait may hold: a named one by reference, or a temporary
// that owns nothing, which may be destroyed twice without harm (see above).
template <class F>
concept WaitPredicate = std::is_object_v<std::remove_reference_t<F>> &&
                        std::is_invocable_r_v<bool, std::remove_reference_t<F>&> &&
                        (std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<F>);
}  // namespace detail

template <class F>
  requires detail::WaitPredicate<F>
struct WaitUntil {
  F predicate;
};
template <class F>
WaitUntil(F&&) -> WaitUntil<F>;

template <class F>
  requires detail::WaitPredicate<F>
struct WaitWhile {
  F predicate;
};
template <class F>
WaitWhile(F&&) -> WaitWhile<F>;

// A wait object: the routine waits while keepWaiting() returns true. The
// object must outlive the wait; `co_await MyWait{...}` keeps a temporary
// alive for exactly that long.
//
// A wait object that knows it will keep waiting until something in
// particular changes may fall asleep: the scheduler does not ask a sleeping
// wait, until whatever would change its answer wakes it, or until some
// object's life ends (what it waits on may be gone). A wait that knows the
// only objects it reads whose end would change its answer sleeps through
// the ends of all others.
class CustomYield {
 public:
  virtual ~CustomYield() = default;
  virtual bool keepWaiting() = 0;
  // Asleep, and no life has ended since it fell asleep (or none of the ones
  // it named).
  bool Sleeping() const {
    if (!asleep_) return false;
    if (asleepAt_ == detail::LifeTable::Ended()) return true;
    if (!namedLives_) return false;
    for (const LifeToken& life : lives_)
      if (!detail::LifeTable::Alive(life)) return false;
    asleepAt_ = detail::LifeTable::Ended();
    return true;
  }

 protected:
  // Only from keepWaiting when it answers true, and only while nothing but a
  // Wake would change that answer.
  void FallAsleep() {
    asleep_ = true;
    namedLives_ = false;
    asleepAt_ = detail::LifeTable::Ended();
  }
  // The same, while the answer depends on no object's life but these two.
  void FallAsleepWhileAlive(LifeToken first, LifeToken second) {
    FallAsleep();
    lives_[0] = first;
    lives_[1] = second;
    namedLives_ = true;
  }
  void Wake() { asleep_ = false; }
  bool asleep() const { return asleep_; }

 private:
  bool asleep_ = false;
  bool namedLives_ = false;
  mutable std::uint64_t asleepAt_ = 0;
  LifeToken lives_[2];
};

// Names one routine of a scheduler; stays valid (and reads as not running)
// after the routine has ended.
struct RoutineHandle {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;  // 0: no routine
  explicit operator bool() const { return generation != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

// What a routine is suspended on: a wait or a game value. A driver that does
// not consume an instruction passes it on with `co_yield r.Current()` (or
// co_await), before moving `r` on: a wait object or predicate belongs to the
// routine that yielded it.
class Instruction {
 public:
  enum class Kind : std::uint8_t {
    None,  // not started, or ended
    NextFrame,
    EndOfFrame,
    Seconds,
    RealSeconds,
    Until,
    While,
    Custom,
    Routine,
    Value,
  };

  Instruction() = default;
  Instruction(std::nullptr_t) : kind_(Kind::NextFrame) {}
  Instruction(NextFrame) : kind_(Kind::NextFrame) {}
  Instruction(EndOfFrame) : kind_(Kind::EndOfFrame) {}
  Instruction(WaitSeconds w) : kind_(Kind::Seconds), seconds_(w.seconds) {}
  Instruction(WaitRealSeconds w) : kind_(Kind::RealSeconds), seconds_(w.seconds) {}
  Instruction(RoutineHandle h) : kind_(Kind::Routine), handle_(h) {}
  static Instruction Custom(CustomYield& wait) {
    Instruction i;
    i.kind_ = Kind::Custom;
    i.custom_ = &wait;
    return i;
  }
  // A predicate wait; like a wait object, the wait must outlive it (the
  // awaited WaitUntil / WaitWhile in the routine's frame does).
  template <class F>
  static Instruction Predicate(WaitUntil<F>& wait) {
    return FromPredicate(Kind::Until, wait.predicate);
  }
  template <class F>
  static Instruction Predicate(WaitWhile<F>& wait) {
    return FromPredicate(Kind::While, wait.predicate);
  }
  template <class T>
  static Instruction FromValue(T&& value) {
    Instruction i;
    i.kind_ = Kind::Value;
    i.value_ = std::forward<T>(value);
    return i;
  }

  Kind GetKind() const { return kind_; }
  bool IsValue() const { return kind_ == Kind::Value; }
  float Seconds() const { return seconds_; }
  RoutineHandle Handle() const { return handle_; }
  CustomYield* Wait() const { return custom_; }
  const std::any& Value() const { return value_; }
  // The game value as a T, or nullptr when it is something else.
  template <class T>
  const T* As() const {
    return std::any_cast<T>(&value_);
  }
  // Until, While, Custom: asks the condition now. An empty predicate (a
  // null function pointer, an empty std::function) does not hold the
  // routine back.
  bool KeepWaiting() const;

 private:
  template <class P>
  static Instruction FromPredicate(Kind kind, P& predicate) {
    Instruction i;
    i.kind_ = kind;
    i.predicate_ = const_cast<void*>(static_cast<const void*>(std::addressof(predicate)));
    i.ask_ = [](void* p) -> std::optional<bool> {
      P& f = *static_cast<P*>(p);
      if constexpr (std::is_constructible_v<bool, P&>) {
        if (!static_cast<bool>(f)) return std::nullopt;
      }
      return static_cast<bool>(std::invoke(f));
    };
    return i;
  }

  Kind kind_ = Kind::None;
  float seconds_ = 0.0f;
  RoutineHandle handle_;
  CustomYield* custom_ = nullptr;
  // Until, While: the predicate where the waiting routine keeps it, and how
  // to ask it (nullopt: the predicate is empty).
  void* predicate_ = nullptr;
  std::optional<bool> (*ask_)(void*) = nullptr;
  std::any value_;
};

namespace detail {
struct RoutinePromise;
struct NestedAwaiter;
}  // namespace detail

// A step routine: move-only owner of a coroutine frame. Lazy: nothing runs
// until the first MoveNext (RoutineScheduler::Start makes that call at once).
class [[nodiscard]] Routine {
 public:
  using promise_type = detail::RoutinePromise;

  Routine() noexcept = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Holds a coroutine frame (it may have ended).
  explicit operator bool() const noexcept { return static_cast<bool>(h_); }

  // Runs the routine (the innermost awaited routine) up to its next wait or
  // yield. False once it has ended. An exception that ends the routine comes
  // out of here, once.
  bool MoveNext();
  // What the innermost running routine yielded or awaits; Kind::None before
  // the first MoveNext and after the end.
  const Instruction& Current() const;

 private:
  friend struct detail::RoutinePromise;
  friend struct detail::NestedAwaiter;
  explicit Routine(std::coroutine_handle<promise_type> h) noexcept : h_(h) {}
  std::coroutine_handle<promise_type> h_;
};

namespace detail {

template <class T>
inline constexpr bool kIsCustomYield = std::is_base_of_v<CustomYield, std::remove_cvref_t<T>>;

template <class T>
inline constexpr bool kIsPredicateWait = false;
template <class F>
inline constexpr bool kIsPredicateWait<WaitUntil<F>> = true;
template <class F>
inline constexpr bool kIsPredicateWait<WaitWhile<F>> = true;
template <class T>
inline constexpr bool kIsAwaitedWait = kIsCustomYield<T> || kIsPredicateWait<std::remove_cvref_t<T>>;

// Owns an awaited child routine for as long as the parent waits in it. The
// driver (Routine::MoveNext) starts or continues the child and comes back to
// the parent when the child ends.
struct NestedAwaiter {
  Routine inner;
  bool await_ready() const noexcept;
  void await_suspend(std::coroutine_handle<RoutinePromise> outer) noexcept;
  void await_resume();
};

struct RoutinePromise {
  Instruction current;
  RoutinePromise* child = nullptr;   // the routine this one waits in
  RoutinePromise* parent = nullptr;  // the routine waiting in this one
  std::exception_ptr exception;
  bool started = false;

  Routine get_return_object() noexcept {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
  }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept { exception = std::current_exception(); }

  std::suspend_always yield_value(Instruction i) {
    current = std::move(i);
    return {};
  }
  template <class T>
    requires(!std::is_convertible_v<T &&, Instruction> && !kIsAwaitedWait<T> &&
             !std::is_same_v<std::remove_cvref_t<T>, Routine>)
  std::suspend_always yield_value(T&& value) {
    current = Instruction::FromValue(std::forward<T>(value));
    return {};
  }
  // A predicate wait lives in the frame for as long as the routine waits on
  // it: for the whole co_yield or co_await expression.
  template <class W>
    requires(kIsPredicateWait<std::remove_cvref_t<W>> && !std::is_const_v<std::remove_reference_t<W>>)
  std::suspend_always yield_value(W&& wait) {
    current = Instruction::Predicate(wait);
    return {};
  }
  // Wait objects and routines are awaited: co_await, not co_yield.
  template <class T>
    requires kIsCustomYield<T>
  void yield_value(T&&) = delete;
  void yield_value(Routine&&) = delete;

  std::suspend_always await_transform(Instruction i) {
    current = std::move(i);
    return {};
  }
  template <class W>
    requires(kIsCustomYield<W> && !std::is_const_v<std::remove_reference_t<W>>)
  std::suspend_always await_transform(W&& wait) {
    current = Instruction::Custom(wait);
    return {};
  }
  template <class W>
    requires(kIsPredicateWait<std::remove_cvref_t<W>> && !std::is_const_v<std::remove_reference_t<W>>)
  std::suspend_always await_transform(W&& wait) {
    return yield_value(wait);
  }
  NestedAwaiter await_transform(Routine&& r) noexcept { return NestedAwaiter{std::move(r)}; }
  // A routine variable is awaited with co_await std::move(r).
  void await_transform(Routine&) = delete;
};

}  // namespace detail

// Runs the routines that components start, once per frame (main thread).
// Routines are resumed in the order they were started. Stopping is safe at
// any time, from inside a routine too (a routine that stops itself ends at
// its next wait).
class RoutineScheduler {
 public:
  static RoutineScheduler& Main();

  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs `r` at once up to its first wait and keeps it, keyed by its
  // component and object. An empty routine gives an empty handle.
  RoutineHandle Start(const void* component, const void* object, Routine r);
  void Stop(RoutineHandle h);
  void StopAllOf(const void* component);
  void StopAllOfObject(const void* object);
  void StopAll();
  bool IsRunning(RoutineHandle h) const;

  // Once per frame after the late hooks: resumes every routine whose wait is
  // over, except end-of-frame waits.
  void RunFrame();
  // After RunFrame: resumes the routines waiting for the end of the frame.
  void RunEndOfFrame();

 private:
  struct Entry {
    Routine routine;
    const void* component = nullptr;
    const void* object = nullptr;
    const Instruction* wait = nullptr;  // lives in the suspended coroutine frame
    Instruction::Kind kind = Instruction::Kind::None;
    double wakeAt = 0.0;
    int suspendFrame = 0;
    std::uint32_t slot = 0;  // its place in slots_
    std::uint32_t generation = 1;
    bool alive = false;
    bool running = false;
  };

  void Resume(Entry& e);
  void Suspend(Entry& e);
  bool Ready(Entry& e);
  bool AskCondition(Entry& e);
  void Kill(Entry& e);
  void End(Entry& e);
  // Marks the entry dead, once, and counts it off its owners.
  void MarkDead(Entry& e);
  template <class Match>
  void StopWhere(Match match);
  void Compact();
  bool RefuseNested(const char* method) const;

  std::deque<Entry> slots_;  // a deque: entries stay put while routines start others
  // The live entries in start order, by address (a deque keeps them put):
  // the frame's pass visits every one, so it spares the deque's indexing.
  std::vector<Entry*> order_;
  std::vector<std::uint32_t> free_;
  std::vector<RoutineHandle> endOfFrame_;
  std::vector<RoutineHandle> endOfFrameNow_;
  int resuming_ = 0;
  bool dirty_ = false;
  // Live routines per component and per object: a destroyed component or
  // object without any (most of them) is not looked for in every entry.
  std::unordered_map<const void*, std::uint32_t> liveOfComponent_;
  std::unordered_map<const void*, std::uint32_t> liveOfObject_;
};

}  // namespace host

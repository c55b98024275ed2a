#include "host/core/routine.h"

#include <algorithm>
#include <string>

#include "host/core/log.h"
#include "host/core/time.h"

namespace host {
namespace {

using detail::RoutinePromise;
using Handle = std::coroutine_handle<RoutinePromise>;

RoutinePromise& Leaf(RoutinePromise& root) {
  RoutinePromise* p = &root;
  while (p->child != nullptr) p = p->child;
  return *p;
}

void LogRoutineException() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Exception(std::string("Routine: exception: ") + e.what());
  } catch (...) {
    Log::Exception("Routine: exception: unknown exception");
  }
}

}  // namespace

bool Instruction::KeepWaiting() const {
  switch (kind_) {
    case Kind::Until:
    case Kind::While: {
      const std::optional<bool> holds = ask_ != nullptr ? ask_(predicate_) : std::nullopt;
      if (!holds) return false;
      return kind_ == Kind::Until ? !*holds : *holds;
    }
    case Kind::Custom: return custom_ != nullptr && custom_->keepWaiting();
    default: return false;
  }
}

// ---- Routine ----

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = std::exchange(o.h_, {});
  }
  return *this;
}

Routine::~Routine() {
  // Destroying the frame destroys the awaiter that owns a nested routine,
  // so the whole chain goes, innermost first.
  if (h_) h_.destroy();
}

bool Routine::MoveNext() {
  // Work on a copy: the body may move this Routine object (not its frame).
  Handle root = h_;
  if (!root || root.done()) return false;
  RoutinePromise* leaf = &Leaf(root.promise());
  leaf->started = true;
  Handle::from_promise(*leaf).resume();
  // Flatten the chain of awaited routines without growing the stack: start
  // a child that was just awaited, and hand control back to the parent of a
  // child that just ended, until the innermost routine waits on something.
  for (;;) {
    leaf = &Leaf(root.promise());
    Handle h = Handle::from_promise(*leaf);
    if (h.done()) {
      if (leaf == &root.promise()) break;
      RoutinePromise* parent = leaf->parent;
      parent->child = nullptr;
      Handle::from_promise(*parent).resume();
      continue;
    }
    if (!leaf->started) {
      leaf->started = true;
      h.resume();
      continue;
    }
    return true;
  }
  if (auto e = std::exchange(root.promise().exception, nullptr)) std::rethrow_exception(e);
  return false;
}

const Instruction& Routine::Current() const {
  static const Instruction none;
  if (!h_ || h_.done()) return none;
  return Leaf(h_.promise()).current;
}

namespace detail {

bool NestedAwaiter::await_ready() const noexcept { return !inner.h_ || inner.h_.done(); }

void NestedAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> outer) noexcept {
  RoutinePromise& child = inner.h_.promise();
  child.parent = &outer.promise();
  outer.promise().child = &child;
}

void NestedAwaiter::await_resume() {
  if (!inner.h_) return;
  if (auto e = std::exchange(inner.h_.promise().exception, nullptr)) std::rethrow_exception(e);
}

}  // namespace detail

// ---- RoutineScheduler ----

RoutineScheduler& RoutineScheduler::Main() {
  static RoutineScheduler scheduler;
  return scheduler;
}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(const void* component, const void* object, Routine r) {
  if (!r) return {};
  std::uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Entry& e = slots_[slot];
  e.routine = std::move(r);
  e.component = component;
  e.object = object;
  e.slot = slot;
  e.alive = true;
  ++liveOfComponent_[component];
  ++liveOfObject_[object];
  order_.push_back(&e);
  RoutineHandle h{slot, e.generation};
  Resume(e);
  return h;
}

void RoutineScheduler::Resume(Entry& e) {
  e.running = true;
  ++resuming_;
  bool more = false;
  try {
    more = e.routine.MoveNext();
  } catch (...) {
    LogRoutineException();
  }
  --resuming_;
  e.running = false;
  if (more && e.alive) {
    Suspend(e);
    return;
  }
  End(e);
}

void RoutineScheduler::MarkDead(Entry& e) {
  if (!e.alive) return;
  e.alive = false;
  auto countOff = [](std::unordered_map<const void*, std::uint32_t>& live, const void* owner) {
    auto it = live.find(owner);
    if (it != live.end() && --it->second == 0) live.erase(it);
  };
  countOff(liveOfComponent_, e.component);
  countOff(liveOfObject_, e.object);
}

void RoutineScheduler::End(Entry& e) {
  MarkDead(e);
  dirty_ = true;
  // Marked dead first: clean-up code in the frame may call back in here.
  Routine ended = std::move(e.routine);
}

void RoutineScheduler::Suspend(Entry& e) {
  const Instruction& in = e.routine.Current();
  e.wait = &in;
  e.kind = in.GetKind();
  e.suspendFrame = Time::FrameCount();
  switch (e.kind) {
    case Instruction::Kind::Seconds:
      e.wakeAt = Time::TimeSinceStartAsDouble() + in.Seconds();
      break;
    case Instruction::Kind::RealSeconds:
      e.wakeAt = Time::RealtimeSinceStartupAsDouble() + in.Seconds();
      break;
    case Instruction::Kind::EndOfFrame:
      endOfFrame_.push_back({e.slot, e.generation});
      break;
    default:
      break;
  }
}

// Both run for every waiting routine every frame: kept in the frame's loop.
[[gnu::always_inline]] inline bool RoutineScheduler::AskCondition(Entry& e) {
  // Game code runs here: it may stop this very routine, whose frame holds
  // the condition, so the routine counts as running meanwhile.
  e.running = true;
  ++resuming_;
  bool over = false;
  bool failed = false;
  try {
    over = !e.wait->KeepWaiting();
  } catch (...) {
    LogRoutineException();
    failed = true;
  }
  --resuming_;
  e.running = false;
  if (failed || !e.alive) {
    End(e);
    return false;
  }
  return over;
}

[[gnu::always_inline]] inline bool RoutineScheduler::Ready(Entry& e) {
  using K = Instruction::Kind;
  switch (e.kind) {
    case K::EndOfFrame: return false;
    case K::Seconds: return Time::TimeSinceStartAsDouble() >= e.wakeAt;
    case K::RealSeconds: return Time::RealtimeSinceStartupAsDouble() >= e.wakeAt;
    case K::Custom:
      if (const CustomYield* wait = e.wait->Wait(); wait != nullptr && wait->Sleeping()) return false;
      return AskCondition(e);
    case K::Until:
    case K::While: return AskCondition(e);
    case K::Routine: return !IsRunning(e.wait->Handle());
    case K::None:
    case K::NextFrame:
    case K::Value: return true;
  }
  return true;
}

void RoutineScheduler::Kill(Entry& e) {
  if (!e.alive) return;
  MarkDead(e);
  dirty_ = true;
  // A routine on the call stack is destroyed when it next suspends (Resume).
  if (!e.running) End(e);
}

void RoutineScheduler::Stop(RoutineHandle h) {
  if (IsRunning(h)) Kill(slots_[h.slot]);
}

template <class Match>
void RoutineScheduler::StopWhere(Match match) {
  // By index: clean-up code may start routines, which are kept.
  for (std::size_t i = 0, n = order_.size(); i < n; ++i) {
    Entry& e = *order_[i];
    if (e.alive && match(e)) Kill(e);
  }
}

void RoutineScheduler::StopAllOf(const void* component) {
  if (!liveOfComponent_.contains(component)) return;
  StopWhere([component](const Entry& e) { return e.component == component; });
}

void RoutineScheduler::StopAllOfObject(const void* object) {
  if (!liveOfObject_.contains(object)) return;
  StopWhere([object](const Entry& e) { return e.object == object; });
}

void RoutineScheduler::StopAll() {
  StopWhere([](const Entry&) { return true; });
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
  return h && h.slot < slots_.size() && slots_[h.slot].generation == h.generation &&
         slots_[h.slot].alive;
}

bool RoutineScheduler::RefuseNested(const char* method) const {
  if (resuming_ == 0) return false;
  Log::Error(std::string("RoutineScheduler: ") + method + ": called from inside a routine");
  return true;
}

void RoutineScheduler::RunFrame() {
  if (RefuseNested("RunFrame")) return;
  Compact();
  const int frame = Time::FrameCount();
  // Routines started during the pass ran already; they wait for the next one.
  for (std::size_t i = 0, n = order_.size(); i < n; ++i) {
    Entry& e = *order_[i];
    if (!e.alive || e.running || e.suspendFrame >= frame) continue;
    if (Ready(e)) Resume(e);
  }
  Compact();
}

void RoutineScheduler::RunEndOfFrame() {
  if (RefuseNested("RunEndOfFrame")) return;
  // Waits yielded during this pass go to the fresh list: the next frame's end.
  endOfFrameNow_.swap(endOfFrame_);
  for (RoutineHandle h : endOfFrameNow_) {
    if (!IsRunning(h)) continue;
    Entry& e = slots_[h.slot];
    if (e.kind == Instruction::Kind::EndOfFrame && !e.running) Resume(e);
  }
  endOfFrameNow_.clear();
  Compact();
}

void RoutineScheduler::Compact() {
  if (!dirty_) return;
  dirty_ = false;
  std::erase_if(order_, [this](Entry* entry) {
    Entry& e = *entry;
    if (e.alive || e.running) return false;
    e.component = nullptr;
    e.object = nullptr;
    e.wait = nullptr;
    e.kind = Instruction::Kind::None;
    if (++e.generation == 0) e.generation = 1;
    free_.push_back(e.slot);
    return true;
  });
}

}  // namespace host

/*
 * Ties each object to a slot and generation in the life table: the constructor acquires the pair
 * and the destructor releases it, which makes every token held for that object stale. Destroy only
 * queues its target in the scene's pending list, while DestroyImmediate runs the virtual
 * DestroyNow on the spot. Printed names come from the dynamic type, stripped of its qualifiers.
 */
#include "host/core/object.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <ostream>

#include "host/core/log.h"
#include "host/core/scene_internals.h"

namespace host {

namespace detail {

LifeToken LifeTable::Acquire() {
  auto& generations = Generations();
  auto& freeSlots = FreeSlots();
  if (!freeSlots.empty()) {
    std::uint32_t slot = freeSlots.back();
    freeSlots.pop_back();
    return {slot, generations[slot]};
  }
  generations.push_back(1);
  // Growing the vector may move its storage, so the cached pointer and size must be renewed here.
  generations_ = generations.data();
  slots_ = generations.size();
  return {static_cast<std::uint32_t>(generations.size() - 1), 1};
}

void LifeTable::Release(LifeToken token) {
  auto& generations = Generations();
  // A stale token stops here, so a slot never enters the free list twice for one life.
  if (!Alive(token)) return;
  std::uint32_t& g = generations[token.slot];
  if (++g == 0) g = 1;  // 0 is kept for "no object"
  FreeSlots().push_back(token.slot);
  ++ended_;
}

}  // namespace detail

std::string TypeNameOf(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string full = status == 0 && demangled ? demangled.get() : type.name();

  // Removed first, because the loop below stops at the ")" and would leave this qualifier in the
  // name.
  static constexpr std::string_view kAnonymous = "(anonymous namespace)::";
  for (auto pos = full.find(kAnonymous); pos != std::string::npos; pos = full.find(kAnonymous))
    full.erase(pos, kAnonymous.size());

  // Drop every identifier that a "::" follows: the qualifiers.
  std::string out;
  out.reserve(full.size());
  for (std::size_t i = 0; i < full.size(); ++i) {
    if (full[i] == ':' && i + 1 < full.size() && full[i + 1] == ':') {
      // For "Holder<a::B>" this pops "a", stops at "<", and the result is "Holder<B>".
      while (!out.empty() && (std::isalnum(static_cast<unsigned char>(out.back())) || out.back() == '_'))
        out.pop_back();
      ++i;
      continue;
    }
    out.push_back(full[i]);
  }
  return out;
}

Object::Object() : token_(detail::LifeTable::Acquire()) {
  static int lastInstanceId = 0;
  instanceId_ = ++lastInstanceId;
}

Object::~Object() { detail::LifeTable::Release(token_); }

std::string Object::ToString() const {
  return name() + " (" + TypeNameOf(typeid(*this)) + ")";
}

std::ostream& operator<<(std::ostream& out, const Object& object) { return out << object.ToString(); }

void Object::Destroy(Object* target) {
  // The flag keeps a target from being queued twice.
  if (!target || target->destroyRequested_ || target->destroying_) return;
  target->destroyRequested_ = true;
  SceneInternals::Reg().pendingDestroy.emplace_back(target);
}

void Object::DestroyImmediate(Object* target) {
  if (target) target->DestroyNow();
}

void Object::DontDestroyOnLoad(Object& target) {
  GameObject* go = dynamic_cast<GameObject*>(&target);
  if (!go) go = &static_cast<Component&>(target).gameObject();
  // The flag is set on a child too; having a parent only adds the warning.
  go->survivesSceneLoads_ = true;
  if (go->transform().parent())
    Log::Warning("Object: DontDestroyOnLoad: only root objects survive scene loads: " + go->ToString());
}

}  // namespace host

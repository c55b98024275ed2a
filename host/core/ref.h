#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace host {

// One life of a scene object or component: a slot in the life table and the
// generation the slot had when the object took it. The slot's generation moves
// on when the object is destroyed, so every token of the old life stops
// matching, even after the slot is handed to a new object.
struct LifeToken {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;  // 0 never names a live object
};

namespace detail {

class LifeTable {
 public:
  static LifeToken Acquire();
  static void Release(LifeToken token);
  // Read on every Ref access: the table's storage is mirrored in two plain
  // statics (zero before the first object), so the test is two loads and no
  // guard of a function-local static.
  static bool Alive(LifeToken token) {
    return token.generation != 0 && token.slot < slots_ && generations_[token.slot] == token.generation;
  }
  // How many lives have ended so far: unchanged, no Ref has turned empty.
  static std::uint64_t Ended() { return ended_; }

 private:
  // Never destroyed: refs kept in static storage stay readable at exit.
  static std::vector<std::uint32_t>& Generations() {
    static auto* generations = new std::vector<std::uint32_t>();
    return *generations;
  }
  static std::vector<std::uint32_t>& FreeSlots() {
    static auto* freeSlots = new std::vector<std::uint32_t>();
    return *freeSlots;
  }
  static inline std::uint64_t ended_ = 0;
  // Generations().data() and size(), renewed whenever the table grows.
  static inline const std::uint32_t* generations_ = nullptr;
  static inline std::size_t slots_ = 0;
};

}  // namespace detail

// Thrown when code goes through an empty Ref (never set, or its target was destroyed).
class MissingReferenceError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// A non-owning handle to a GameObject, a Component (or a subclass) or a
// Transform. It reads as empty once its target has been destroyed. Destroy()
// defers destruction to the end of the frame, and until then the target is
// still there, so a Ref turns empty only when the object is really gone
// (DestroyImmediate, or the end of the frame after Destroy). Copying, storing
// in containers and reading after the target died are always safe; going
// through an empty Ref with -> or * throws MissingReferenceError.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target) {
    if (target) token_ = target->lifeToken();
  }
  Ref(T& target) : Ref(&target) {}
  template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  // The target, or nullptr once it is destroyed. Valid for the current call only.
  T* get() const { return detail::LifeTable::Alive(token_) ? target_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }
  void reset() { *this = Ref(); }

  // Two Refs are equal when they were set to the same life of the same
  // target, whether it still lives or not; two Refs never set (or set to
  // nullptr) are equal too. So Refs to two different objects that both died
  // stay unequal, and a Ref to a dead object is not one never set, even
  // though each reads as empty. Against nullptr or a pointer a Ref compares
  // what it reads now: a destroyed target compares equal to nullptr, as
  // missing things do.
  friend bool operator==(const Ref& a, const Ref& b) {
    return a.token_.slot == b.token_.slot && a.token_.generation == b.token_.generation;
  }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T& Checked() const {
    T* p = get();
    if (!p) throw MissingReferenceError("Ref: the object was destroyed or never set");
    return *p;
  }

  T* target_ = nullptr;
  LifeToken token_;
};

}  // namespace host

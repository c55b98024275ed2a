#pragma once

#include <functional>
#include <vector>

#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"

namespace Kestav::GameCore {

// Base of every object made from a template for play. Registered objects sit
// in one static list through which other code finds them by kind and kills
// them. The list holds Refs: an object destroyed by other means stays listed
// until KillEverything clears the list, but reads as missing, never dangling.
class ILiveContent : public host::Component {
 public:
  // The template's scene object this object was copied from (none for content
  // not made from a template).
  host::GameObject* original() const { return _original.get(); }
  void SetOriginal(host::GameObject* value) { _original = host::Ref<host::GameObject>(value); }

  // Called when the object is registered; empty in the base.
  virtual void Initialize() {}
  // Called when the object is killed, before its scene object is destroyed.
  virtual void OnKill() {}

  // Calls the clone's Initialize, then lists it.
  static void Add(ILiveContent& clone);
  // Unlists the object, calls OnKill and destroys its scene object (deferred).
  void Kill();
  // Kills every listed object still alive, in registration order; the list is
  // empty afterwards.
  static void KillEverything();

  // Whether both are copies of the same template (a template counts as equal
  // to its own copies). False for a missing or destroyed other.
  bool EqualContent(const ILiveContent* content) const;

  static const std::vector<host::Ref<ILiveContent>>& all() { return all_(); }

  // Listed objects of kind T, only copies of `original` when one is given
  // (and alive), only those the condition accepts when one is given.
  template <class T>
  static std::vector<T*> GetAll(const std::function<bool(T*)>& condition = nullptr,
                                host::GameObject* original = nullptr) {
    std::vector<T*> result;
    for (const auto& ref : all_()) {
      if (Search<T>(ref.get(), original, condition)) result.push_back(dynamic_cast<T*>(ref.get()));
    }
    return result;
  }
  template <class T>
  static int Count(const std::function<bool(T*)>& condition = nullptr,
                   host::GameObject* original = nullptr) {
    int n = 0;
    for (const auto& ref : all_())
      if (Search<T>(ref.get(), original, condition)) ++n;
    return n;
  }
  template <class T>
  static bool Contains(const std::function<bool(T*)>& condition = nullptr,
                       host::GameObject* original = nullptr) {
    for (const auto& ref : all_())
      if (Search<T>(ref.get(), original, condition)) return true;
    return false;
  }

  // The match of the searches above. A destroyed entry (nullptr) never matches.
  template <class T>
  static bool Search(ILiveContent* content, host::GameObject* original,
                     const std::function<bool(T*)>& condition) {
    if (content == nullptr) return false;
    if (original != nullptr && content->original() != original) return false;
    T* typed = dynamic_cast<T*>(content);
    if (typed == nullptr) return false;
    return !condition || condition(typed);
  }

 private:
  static std::vector<host::Ref<ILiveContent>>& all_();

  host::Ref<host::GameObject> _original;
};

}  // namespace Kestav::GameCore

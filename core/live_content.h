#pragma once

#include <cstddef>
#include <cstdint>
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
  // (and alive), only those the condition accepts when one is given; in
  // registration order.
  template <class T>
  static std::vector<T*> GetAll(const std::function<bool(T*)>& condition = nullptr,
                                host::GameObject* original = nullptr) {
    std::vector<T*> result;
    ForEachOfKind<T>(original, condition, [&result](T* typed) {
      result.push_back(typed);
      return true;
    });
    return result;
  }
  template <class T>
  static int Count(const std::function<bool(T*)>& condition = nullptr,
                   host::GameObject* original = nullptr) {
    int n = 0;
    ForEachOfKind<T>(original, condition, [&n](T*) {
      ++n;
      return true;
    });
    return n;
  }
  template <class T>
  static bool Contains(const std::function<bool(T*)>& condition = nullptr,
                       host::GameObject* original = nullptr) {
    bool found = false;
    ForEachOfKind<T>(original, condition, [&found](T*) {
      found = true;
      return false;
    });
    return found;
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

  // The listed objects of one kind (a class or an interface), in
  // registration order, each with its pointer as that kind: made the first
  // time the kind is asked for, then kept up to date by Add and Kill, so a
  // search never casts its way through the whole list.
  struct KindEntry {
    host::Ref<ILiveContent> content;
    void* typed;
  };
  using KindCast = void* (*)(ILiveContent&);

 private:
  static std::vector<host::Ref<ILiveContent>>& all_();

  static std::uint32_t AddKindIndex(KindCast cast);
  static const std::vector<KindEntry>& KindEntries(std::uint32_t index);
  template <class T>
  static void* CastTo(ILiveContent& content) {
    return static_cast<void*>(dynamic_cast<T*>(&content));
  }
  template <class T>
  static std::uint32_t KindIndexOf() {
    static const std::uint32_t index = AddKindIndex(&CastTo<T>);
    return index;
  }
  // Calls visit(T*) for each match of Search, in order, while it returns true.
  template <class T, class Visit>
  static void ForEachOfKind(host::GameObject* original, const std::function<bool(T*)>& condition, Visit visit) {
    const std::vector<KindEntry>& entries = KindEntries(KindIndexOf<T>());
    // By position: a condition may list or kill content.
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const KindEntry& entry = entries[i];
      const ILiveContent* content = entry.content.get();
      if (content == nullptr || (original != nullptr && content->original() != original)) continue;
      T* typed = static_cast<T*>(entry.typed);
      if (condition && !condition(typed)) continue;
      if (!visit(typed)) return;
    }
  }

  host::Ref<host::GameObject> _original;
};

}  // namespace Kestav::GameCore

#pragma once

#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

#include "host/core/ref.h"

namespace host {

class GameObject;
class Component;

namespace detail {
// A component seen as some type T (nullptr when it is none), as a void*
// that converts back to T* with static_cast.
using TypeCast = void* (*)(Component&);
struct IndexedComponent {
  Component* component;
  void* typed;
};
}  // namespace detail

// The type's name without namespaces, as error texts print it
// ("Kestav::GameCore::Scene" -> "Scene", "Holder<a::B>" -> "Holder<B>").
std::string TypeNameOf(const std::type_info& type);

// Base of scene objects and components: an instance id, a life that Refs
// watch, one printing format, and the static destroy and find operations.
class Object {
 public:
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Unique among all objects and components created since the program started.
  int GetInstanceID() const { return instanceId_; }
  virtual const std::string& name() const = 0;
  // "Name (TypeName)": the one form objects take in log and error texts.
  std::string ToString() const;
  LifeToken lifeToken() const { return token_; }

  // Destroys at the end of the current frame (the end of the next Step when
  // called between frames). A GameObject takes its children and components
  // with it. Null and repeated calls do nothing.
  static void Destroy(Object* target);
  static void Destroy(Object& target) { Destroy(&target); }
  template <class T>
  static void Destroy(const Ref<T>& target) { Destroy(target.get()); }
  // Destroys at once: OnDisable, then OnDestroy, then the memory; Refs read
  // empty on return. The caller must not touch the target afterwards.
  static void DestroyImmediate(Object* target);
  static void DestroyImmediate(Object& target) { DestroyImmediate(&target); }
  template <class T>
  static void DestroyImmediate(const Ref<T>& target) { DestroyImmediate(target.get()); }

  // Marks the object (or a component's object) to survive scene loads. Only
  // root objects survive, with everything below them.
  static void DontDestroyOnLoad(Object& target);

  // The first component of type T (or GameObject) on an active object, in
  // creation order; nullptr when there is none. Components being destroyed
  // are skipped; disabled components count.
  template <class T>
  static T* FindObjectOfType();
  // Every such component (or GameObject) on active objects, in creation order.
  template <class T>
  static std::vector<T*> FindObjectsOfType();
  // Every such component (or GameObject) that exists, active or not.
  template <class T>
  static std::vector<T*> FindObjectsOfTypeAll();

 protected:
  Object();

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend class Host;
  friend struct SceneInternals;

  virtual void DestroyNow() = 0;
  template <class T>
  static std::vector<T*> FindOfType(bool activeOnly, bool firstOnly);

  int instanceId_;
  LifeToken token_;
  bool destroyRequested_ = false;  // waits in the end-of-frame list
  bool destroying_ = false;        // OnDisable/OnDestroy under way, memory about to go
};

std::ostream& operator<<(std::ostream& out, const Object& object);
// Prints the target, or "null" once it is destroyed.
template <class T>
std::ostream& operator<<(std::ostream& out, const Ref<T>& ref) {
  if (T* p = ref.get()) return out << *p;
  return out << "null";
}

}  // namespace host

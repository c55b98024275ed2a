#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"

// Lets code find scene objects by a free text tag without holding
// references (the board's bottom layer, the moves display). Any number of
// objects share a tag; the registry is filled once per loaded scene by
// Initialize and only shrinks as tagged objects are destroyed.
class ObjectTag : public host::Component {
 public:
  std::string tag;

  // Registers every ObjectTag of the active scene, inactive ones included,
  // in scene order. The app runs it after each scene load.
  static void Initialize();
  // Registering twice lists the object twice.
  void Add();
  // Takes the first listing of the object out of the tag it was registered under.
  void Remove();
  void OnDestroy() override { Remove(); }

  // A fresh list the caller may change; empty for an unknown tag.
  static std::vector<host::GameObject*> Get(const std::string& tag);
  static host::GameObject* GetFirst(const std::string& tag);
  // Uniformly chosen with the host's random numbers; null for an unknown tag.
  static host::GameObject* GetRandom(const std::string& tag);

  // Each object's component of type T (null where it has none).
  template <class T> static std::vector<T*> Get(const std::string& tag);
  template <class T> static T* GetFirst(const std::string& tag) { return ComponentOf<T>(GetFirst(tag)); }
  template <class T> static T* GetRandom(const std::string& tag) { return ComponentOf<T>(GetRandom(tag)); }

  // Forgets every registration (tests; a scene load destroys its own objects).
  static void ResetForTests() { objects.clear(); }

  // Held by life-checked references: an object destroyed without its
  // component's OnDestroy (a world torn down at once) is skipped, never read.
  static inline std::map<std::string, std::vector<host::Ref<host::GameObject>>> objects;

 private:
  template <class T> static T* ComponentOf(host::GameObject* object) {
    return object == nullptr ? nullptr : object->GetComponent<T>();
  }

  // The tag the object was listed under: a later change of `tag` must not
  // leave a dead pointer behind in the old list.
  std::string _tag;
};

template <class T> std::vector<T*> ObjectTag::Get(const std::string& tag) {
  std::vector<T*> result;
  for (host::GameObject* object : Get(tag)) result.push_back(ComponentOf<T>(object));
  return result;
}

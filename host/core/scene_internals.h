#pragma once

// Internal to host/core: the host's lists of objects and components and the
// lifecycle steps shared by GameObject, Component, Transform and Host. Game
// code uses the public headers instead.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "host/core/game_object.h"
#include "host/core/log.h"

namespace host {

struct SceneInternals {
  // The components of one type asked for by a find (a component class or
  // an interface), in creation order, each with its pointer as that type.
  // Removed components leave holes (component == nullptr) until the index
  // compacts; every entry keeps its order, so a component is found again by
  // binary search.
  struct TypeIndex {
    detail::TypeCast cast = nullptr;
    std::vector<detail::IndexedComponent> entries;
    std::vector<std::uint64_t> orders;  // beside entries, ascending
    std::size_t holes = 0;
  };

  struct Registry {
    std::vector<GameObject*> objects;
    std::vector<Component*> components;
    // For each per-frame hook (FixedUpdate, Update, LateUpdate), the
    // components whose type has it of its own, in creation order: each of the
    // frame's passes walks only its own list. An entry whose Update is paused
    // stays in place, not live, so that unpausing it mid-pass finds it where
    // creation order puts it.
    struct Ticking {
      Component* component;
      bool live;
    };
    std::vector<Ticking> ticking[3];
    // How many live entries each list has: a pass with none is not walked.
    std::size_t hookCounts[3] = {};
    std::size_t tickingHoles[3] = {};
    // The lowest index of a hole in each list (SIZE_MAX without one).
    std::size_t firstTickingHole[3] = {SIZE_MAX, SIZE_MAX, SIZE_MAX};
    std::size_t firstObjectHole = SIZE_MAX;
    std::size_t firstComponentHole = SIZE_MAX;
    // Kept across resets: the ids are held in function statics.
    std::vector<TypeIndex> typeIndexes;
    // The indexes each concrete component type belongs to; worked out from
    // its first instance, forgotten when an index is added.
    // Keyed by the type's type_info itself: hashing an address is cheaper
    // than hashing the type's name, and should one type have two type_info
    // objects, both work out the same answer.
    std::unordered_map<const std::type_info*, std::vector<std::uint32_t>> indexesOfType;
    std::uint64_t nextRegistration = 0;
    std::size_t objectHoles = 0;
    std::size_t componentHoles = 0;
    std::vector<Ref<Object>> pendingDestroy;
    // Components not started yet, in creation order: the frame's Start pass
    // looks only at these. Destroyed ones read empty and are dropped.
    // Destroyed ones are emptied where they stand (the list is walked often;
    // a plain pointer is cheaper to read than a reference).
    std::vector<Component*> awaitingStart;
    // Some waiting component may be due its Start: set when one is added or
    // becomes enabled and active, cleared by the Start pass. Most frames
    // change neither, and the pass is skipped.
    bool startDue = false;
    // The lowest place in awaitingStart that may have changed since the last
    // pass (an entry added, emptied or become due): the pass begins there,
    // the ones before it having been looked at and left waiting.
    std::size_t firstStartChange = SIZE_MAX;
    // Immediate destruction asked for from inside another one's hooks waits
    // until the outer one is done (it may free what the outer one walks).
    std::vector<Ref<Object>> destroyAfter;
    int destroyDepth = 0;
    int creationScene = 1;
    double fixedAccumulator = 0.0;
    bool inStep = false;
    bool quitRequested = false;
  };
  // Never destroyed, like the life table: nothing runs hooks at exit.
  static Registry& Reg() {
    static auto* registry = new Registry();
    return *registry;
  }

  // Calls a hook; an exception it throws becomes one log line and the host goes on.
  template <class F>
  static void Invoke(Component& c, const char* hook, F&& call) {
    try {
      call();
    } catch (const std::exception& e) {
      LogHookException(c, hook, e.what());
    } catch (...) {
      LogHookException(c, hook, "unknown exception");
    }
  }
  static void LogHookException(Component& c, const char* hook, const char* what);

  static bool IsAwake(const Component& c) { return c.awoken_ && !c.destroying_; }
  static bool IsStarted(const Component& c) { return c.started_ && !c.destroying_; }
  static bool HasStarted(const Component& c) { return c.started_; }
  // True when the component is due its Start (and marks it started).
  static bool MarkStarted(Component& c) {
    if (c.started_ || c.destroying_ || !c.awoken_) return false;
    c.started_ = true;
    return true;
  }

  // Awake once the object is active in the hierarchy.
  static void AwakeIfDue(Component& c);
  // Brings OnEnable/OnDisable in line with "awoken, enabled, active, not dying".
  static void Refresh(Component& c);
  // Recomputes active-in-hierarchy below root (root's parent decides its
  // start) and runs the hooks of every object whose state changed.
  static void ApplyActivation(GameObject& root);
  static void Recompute(GameObject& go, bool parentActive, bool isRoot,
                        std::vector<Ref<GameObject>>& changed);

  static void RegisterObject(GameObject& go);
  static void RegisterComponent(Component& c);
  // Takes the component out of the host's lists (leaving holes).
  static void UnlistComponent(Component& c);
  // Takes the component out of the type indexes it is in; it must still be
  // whole (its destructor not run).
  static void UnindexComponent(Component& c);
  static const std::vector<std::uint32_t>& IndexesOf(Component& c);
  static std::uint32_t AddTypeIndex(detail::TypeCast cast);
  static void ClearTypeIndexes();
  static void DestroyObjectNow(GameObject& go);
  static void DestroyComponentNow(Component& c);
  // Deletes the object, its descendants and their components: no hooks.
  static void FreeTree(GameObject& go);
  static void RunPendingDestroys();
  // True when the destruction must wait for the one under way (queued).
  static bool DeferIfDestroying(Object& target);
  static void RunDestroysAfter();
  // Drops the empty entries of the lists; only between frames' iterations.
  static void Compact();
  static void CompactIfSparse();
};

}  // namespace host

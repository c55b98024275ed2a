/*
 * Keeps the registry of live objects and components and drives their lifecycle: creation,
 * activation, messages, destruction and lookups. A new component is registered by Attach, then
 * passes through AwakeIfDue and Refresh; SetActive and MoveToScene reach the same two steps
 * through ApplyActivation. A destroy runs the hooks first with destroyDepth raised, then empties
 * the registry slots, frees the memory and runs the destroys requested meanwhile. Slots in the
 * object, component and ticking lists become null instead of being erased, so the indexes stored
 * in objects and components hold until Compact renumbers them. Hooks can change nearly everything,
 * so flags are set before a hook runs and references are checked again after it.
 */
#include "host/core/game_object.h"

#include <algorithm>
#include <stdexcept>

#include "host/core/log.h"
#include "host/core/routine.h"
#include "host/core/scene_internals.h"

namespace host {

namespace detail {
const std::vector<GameObject*>& AllGameObjects() { return SceneInternals::Reg().objects; }
const std::vector<Component*>& AllComponents() { return SceneInternals::Reg().components; }
// Returned by reference so AddComponent can set and restore the slot and the Component constructor
// can clear it; each thread has its own.
GameObject*& ConstructingOwner() {
  thread_local GameObject* owner = nullptr;
  return owner;
}

std::uint32_t AddTypeIndex(TypeCast cast) { return SceneInternals::AddTypeIndex(cast); }

const std::vector<IndexedComponent>& TypeIndexEntries(std::uint32_t index) {
  return SceneInternals::Reg().typeIndexes[index].entries;
}
}  // namespace detail

namespace {

// Pre-order list of the object and its descendants.
void CollectTree(GameObject& go, std::vector<GameObject*>& out) {
  out.push_back(&go);
  Transform& t = go.transform();
  for (int i = 0; i < t.childCount(); ++i) CollectTree(t.GetChild(i).gameObject(), out);
}

// A snapshot that lets callers run hooks while they iterate: a component destroyed on the way
// reads as null, and one added on the way is not visited.
std::vector<Ref<Component>> ComponentRefs(const GameObject& go) {
  std::vector<Ref<Component>> refs;
  for (Component* c : go.GetComponents<Component>()) refs.emplace_back(c);
  return refs;
}

}  // namespace

// ---- SceneInternals ----

void SceneInternals::LogHookException(Component& c, const char* hook, const char* what) {
  Log::Exception(std::string("Host: ") + hook + ": " + c.ToString() + ": " + what);
}

void SceneInternals::AwakeIfDue(Component& c) {
  // enabled_ is not asked here, so a disabled component on an active object still gets its Awake.
  if (c.awoken_ || c.destroying_ || !c.gameObject_->activeInHierarchy_) return;
  // Set before the call, so an Awake that toggles activation and lands here again does not run
  // twice.
  c.awoken_ = true;
  Invoke(c, "Awake", [&] { c.Awake(); });
}

// Compares the state the component should be in with the one it was last told about, so repeated
// calls do nothing and OnEnable and OnDisable strictly alternate. A component that has not awoken
// wants false, so it gets neither.
void SceneInternals::Refresh(Component& c) {
  bool want = c.awoken_ && c.enabled_ && !c.destroying_ && c.gameObject_->activeInHierarchy_;
  if (want == c.enableNotified_) return;
  // Recorded before the hook: if OnEnable disables the component, the nested call sees true here
  // and delivers OnDisable.
  c.enableNotified_ = want;
  if (want && !c.started_) {
    auto& reg = Reg();
    reg.startDue = true;
    // startIndex_ counts only while that slot still holds this component; otherwise the mark drops
    // to 0, covering the whole list. With the mark at 12 and a valid index of 5, it becomes 5.
    const bool listed = reg.awaitingStart.size() > c.startIndex_ && reg.awaitingStart[c.startIndex_] == &c;
    reg.firstStartChange = std::min<std::size_t>(reg.firstStartChange, listed ? c.startIndex_ : 0);
  }
  if (want)
    Invoke(c, "OnEnable", [&] { c.OnEnable(); });
  else
    Invoke(c, "OnDisable", [&] { c.OnDisable(); });
}

// Only updates flags and collects the objects that changed, parents before children; no hook runs
// until the whole tree is settled. The starting object is descended into even when its own state
// stays the same.
void SceneInternals::Recompute(GameObject& go, bool parentActive, bool isRoot,
                               std::vector<Ref<GameObject>>& changed) {
  bool now = parentActive && go.activeSelf_;
  // Below an unchanged object nothing changes.
  if (now == go.activeInHierarchy_ && !isRoot) return;
  if (now != go.activeInHierarchy_) {
    go.activeInHierarchy_ = now;
    changed.emplace_back(go);
  }
  for (Transform* child : go.transform_.children_) Recompute(*child->gameObject_, now, false, changed);
}

void SceneInternals::ApplyActivation(GameObject& root) {
  std::vector<Ref<GameObject>> changed;
  Transform* parent = root.transform_.parent_;
  // A root has no parent to ask, so being in a scene stands in for an active parent; this keeps
  // everything under a kNoScene root inactive.
  bool parentActive = parent ? parent->gameObject_->activeInHierarchy_ : root.scene_ != GameObject::kNoScene;
  Recompute(root, parentActive, true, changed);
  // Hooks may change anything; each step re-reads the current state.
  for (const Ref<GameObject>& ref : changed) {
    GameObject* go = ref.get();
    if (!go) continue;
    bool active = go->activeInHierarchy_;
    for (const Ref<Component>& cref : ComponentRefs(*go)) {
      if (Component* c = cref.get()) {
        if (active) AwakeIfDue(*c);
        // Looked up again because Awake may have destroyed the component.
        if (Component* still = cref.get()) Refresh(*still);
      }
    }
    if (!active) {
      // The hooks above may have destroyed or reactivated the object; routines are stopped only if
      // it still exists and is still inactive.
      if (GameObject* still = ref.get(); still && !still->activeInHierarchy_)
        RoutineScheduler::Main().StopAllOfObject(still);
    }
  }
}

void SceneInternals::RegisterObject(GameObject& go) {
  auto& reg = Reg();
  go.listIndex_ = static_cast<std::uint32_t>(reg.objects.size());
  reg.objects.push_back(&go);
}

void SceneInternals::RegisterComponent(Component& c) {
  auto& reg = Reg();
  c.listIndex_ = static_cast<std::uint32_t>(reg.components.size());
  // Registration numbers only grow, which keeps the orders of each type index sorted for the
  // binary search in UnindexComponent.
  c.registration_ = ++reg.nextRegistration;
  reg.components.push_back(&c);
  for (int h = 0; h < 3; ++h) {
    if ((c.hooks_ & (1u << h)) == 0) continue;
    auto& list = reg.ticking[h];
    c.tickingIndex_[h] = static_cast<std::uint32_t>(list.size());
    // A component paused in its constructor is still listed, but not live and not counted, so
    // PauseUpdate can later flip the entry in place. hookCounts holds the number of live entries,
    // not the list size.
    const bool live = !(c.updatePaused_ && (1u << h) == detail::kUpdateHook);
    list.push_back({&c, live});
    if (live) ++reg.hookCounts[h];
  }
  c.startIndex_ = static_cast<std::uint32_t>(reg.awaitingStart.size());
  reg.firstStartChange = std::min<std::size_t>(reg.firstStartChange, reg.awaitingStart.size());
  reg.awaitingStart.push_back(&c);
  reg.startDue = true;
  for (std::uint32_t i : IndexesOf(c)) {
    TypeIndex& index = reg.typeIndexes[i];
    // The cast result is stored with the entry, so a find reads the typed pointer without casting.
    index.entries.push_back({&c, index.cast(c)});
    index.orders.push_back(c.registration_);
  }
}

void SceneInternals::UnlistComponent(Component& c) {
  auto& reg = Reg();
  // The stored index is trusted only if the slot still points at this component; the same test
  // guards the lists below, where the index for a hook it lacks may name another component's
  // entry.
  if (reg.awaitingStart.size() > c.startIndex_ && reg.awaitingStart[c.startIndex_] == &c) {
    reg.awaitingStart[c.startIndex_] = nullptr;
    reg.firstStartChange = std::min<std::size_t>(reg.firstStartChange, c.startIndex_);
  }
  if (reg.components.size() > c.listIndex_ && reg.components[c.listIndex_] == &c) {
    reg.components[c.listIndex_] = nullptr;
    ++reg.componentHoles;
    reg.firstComponentHole = std::min<std::size_t>(reg.firstComponentHole, c.listIndex_);
  }
  for (int h = 0; h < 3; ++h) {
    auto& list = reg.ticking[h];
    const std::uint32_t at = c.tickingIndex_[h];
    if (list.size() <= at || list[at].component != &c) continue;
    // A paused entry was already taken off the count.
    if (list[at].live) --reg.hookCounts[h];
    list[at] = {nullptr, false};
    ++reg.tickingHoles[h];
    reg.firstTickingHole[h] = std::min<std::size_t>(reg.firstTickingHole[h], at);
  }
}

std::uint32_t SceneInternals::AddTypeIndex(detail::TypeCast cast) {
  auto& reg = Reg();
  TypeIndex index;
  index.cast = cast;
  // The component list is in registration order, so the new index starts out sorted.
  for (Component* c : reg.components) {
    if (c == nullptr) continue;
    if (void* typed = cast(*c)) {
      index.entries.push_back({c, typed});
      index.orders.push_back(c->registration_);
    }
  }
  reg.typeIndexes.push_back(std::move(index));
  // The cached lists were built without this index; clearing them makes IndexesOf work them out
  // again, now including it.
  reg.indexesOfType.clear();
  return static_cast<std::uint32_t>(reg.typeIndexes.size() - 1);
}

// Caches which indexes a dynamic type belongs to, so the casts run once per type. The component
// must be fully constructed and not yet in its destructor, or typeid would report a base class.
const std::vector<std::uint32_t>& SceneInternals::IndexesOf(Component& c) {
  auto& reg = Reg();
  auto [it, added] = reg.indexesOfType.try_emplace(&typeid(c));
  if (added) {
    for (std::uint32_t i = 0; i < reg.typeIndexes.size(); ++i)
      if (reg.typeIndexes[i].cast(c) != nullptr) it->second.push_back(i);
  }
  return it->second;
}

void SceneInternals::UnindexComponent(Component& c) {
  auto& reg = Reg();
  for (std::uint32_t i : IndexesOf(c)) {
    TypeIndex& index = reg.typeIndexes[i];
    // orders runs parallel to entries, so the position found here is also the entry's position. A
    // number that is missing means the index no longer lists the component.
    auto at = std::lower_bound(index.orders.begin(), index.orders.end(), c.registration_);
    if (at == index.orders.end() || *at != c.registration_) continue;
    auto& entry = index.entries[static_cast<std::size_t>(at - index.orders.begin())];
    if (entry.component == nullptr) continue;
    entry.component = nullptr;
    // Holes cost every find a step; drop them once they are half the index.
    if (++index.holes * 2 > index.entries.size()) {
      // With 10 entries, the fifth hole gives 10 > 10 and nothing moves; the sixth gives 12 > 10
      // and 4 entries remain. Both vectors shift together so positions keep matching.
      std::size_t kept = 0;
      for (std::size_t k = 0; k < index.entries.size(); ++k) {
        if (index.entries[k].component == nullptr) continue;
        index.entries[kept] = index.entries[k];
        index.orders[kept] = index.orders[k];
        ++kept;
      }
      index.entries.resize(kept);
      index.orders.resize(kept);
      index.holes = 0;
    }
  }
}

void SceneInternals::ClearTypeIndexes() {
  for (TypeIndex& index : Reg().typeIndexes) {
    index.entries.clear();
    index.orders.clear();
    index.holes = 0;
  }
}

void SceneInternals::DestroyComponentNow(Component& c) {
  if (c.destroying_ || c.gameObject_->destroying_) return;  // a dying object takes its components
  if (DeferIfDestroying(c)) return;
  // Must come before Refresh, which then finds the component unwanted and sends OnDisable if it
  // had been enabled.
  c.destroying_ = true;
  // While this is raised, destroys requested by the hooks are queued instead of run, so the
  // component list is not erased from underneath this call.
  ++Reg().destroyDepth;
  Refresh(c);
  // A component that never awoke gets no OnDestroy either.
  if (c.awoken_) Invoke(c, "OnDestroy", [&] { c.OnDestroy(); });
  RoutineScheduler::Main().StopAllOf(&c);
  --Reg().destroyDepth;

  UnlistComponent(c);
  UnindexComponent(c);
  auto& list = c.gameObject_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  // Taken out of the list before it is deleted, so its destructor does not run while the owner's
  // list still holds it.
  std::unique_ptr<Component> owned = std::move(*it);
  list.erase(it);
  owned.reset();
  RunDestroysAfter();
  CompactIfSparse();
}

// True means the target was queued and the caller must return at once. The queue holds a Ref, so a
// target freed in the meantime is skipped later.
bool SceneInternals::DeferIfDestroying(Object& target) {
  auto& reg = Reg();
  if (reg.destroyDepth == 0) return false;
  reg.destroyAfter.emplace_back(target);
  return true;
}

// Does nothing while an outer destroy is still running its hooks. Each batch is swapped out first
// because its destroys may queue more, which the next pass picks up.
void SceneInternals::RunDestroysAfter() {
  auto& reg = Reg();
  while (reg.destroyDepth == 0 && !reg.destroyAfter.empty()) {
    std::vector<Ref<Object>> batch;
    batch.swap(reg.destroyAfter);
    for (const Ref<Object>& ref : batch)
      if (Object* o = ref.get()) o->DestroyNow();
  }
}

void SceneInternals::DestroyObjectNow(GameObject& root) {
  if (root.destroying_) return;
  if (DeferIfDestroying(root)) return;
  std::vector<GameObject*> tree;
  CollectTree(root, tree);
  // The whole tree is marked before the first hook, so no hook sees a half-marked tree.
  for (GameObject* go : tree) go->destroying_ = true;
  ++Reg().destroyDepth;

  // Nothing in the tree can be freed by others now (destroying_ blocks it),
  // so the raw pointers hold; components may still be added by hooks.
  for (GameObject* go : tree) {
    // By index with the size read each time: OnDisable may add a component and reallocate the
    // vector. The component itself lives on the heap, so the reference stays valid.
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
      Component& c = *go->components_[i];
      c.destroying_ = true;
      Refresh(c);
    }
  }
  for (GameObject* go : tree) RoutineScheduler::Main().StopAllOfObject(go);
  // A second pass, so every OnDisable in the tree has run before the first OnDestroy. Components
  // added to a dying object are not awoken by Attach, so they get no OnDestroy.
  for (GameObject* go : tree) {
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
      Component& c = *go->components_[i];
      if (c.awoken_) Invoke(c, "OnDestroy", [&] { c.OnDestroy(); });
      RoutineScheduler::Main().StopAllOf(&c);
    }
  }
  --Reg().destroyDepth;

  if (Transform* parent = root.transform_.parent_) {
    auto& siblings = parent->children_;
    // The parent survives, so its child list must drop this transform before the memory goes.
    siblings.erase(std::find(siblings.begin(), siblings.end(), &root.transform_));
    root.transform_.parent_ = nullptr;
    parent->MarkSubtreeChanged();
    parent->MarkShapeChanged();
  }
  FreeTree(root);
  RunDestroysAfter();
  CompactIfSparse();
}

// Frees depth-first, children before their parent. No hooks run here; the caller has already run
// them.
void SceneInternals::FreeTree(GameObject& go) {
  auto& reg = Reg();
  for (Transform* child : go.transform_.children_) {
    child->parent_ = nullptr;
    FreeTree(*child->gameObject_);
  }
  go.transform_.children_.clear();
  for (auto& c : go.components_) {
    // Only a component still holding its registry slot is removed from the lists.
    if (reg.components.size() > c->listIndex_ && reg.components[c->listIndex_] == c.get()) {
      UnlistComponent(*c);
      UnindexComponent(*c);
    }
  }
  go.components_.clear();
  if (reg.objects.size() > go.listIndex_ && reg.objects[go.listIndex_] == &go) {
    reg.objects[go.listIndex_] = nullptr;
    ++reg.objectHoles;
    reg.firstObjectHole = std::min<std::size_t>(reg.firstObjectHole, go.listIndex_);
  }
  // Matches the new in CreateInScene; callers must not touch the object afterwards.
  delete &go;
}

// Repeats until no destroy has queued another, so destroys requested by OnDestroy hooks are
// finished in the same call.
void SceneInternals::RunPendingDestroys() {
  auto& reg = Reg();
  while (!reg.pendingDestroy.empty()) {
    std::vector<Ref<Object>> batch;
    batch.swap(reg.pendingDestroy);
    for (const Ref<Object>& ref : batch)
      if (Object* o = ref.get()) o->DestroyNow();
  }
}

namespace {

// Closes a list's holes, keeping its order. The entries before the first
// hole keep their places: most frames destroy only recent objects, near
// the end of the lists.
template <class List, class IsHole, class Renumber>
void CloseHoles(List& list, std::size_t& holes, std::size_t& firstHole, IsHole isHole, Renumber renumber) {
  if (holes == 0) return;
  // For a, b, null, d, null, f with the first hole at 2, a and b stay, the list becomes a, b, d,
  // f, and d and f are renumbered 2 and 3.
  const std::size_t from = std::min(firstHole, list.size());
  list.erase(std::remove_if(list.begin() + static_cast<std::ptrdiff_t>(from), list.end(), isHole), list.end());
  for (std::size_t i = from; i < list.size(); ++i) renumber(list[i], static_cast<std::uint32_t>(i));
  holes = 0;
  // The largest value means no hole, so the next std::min takes whatever index is emptied first.
  firstHole = SIZE_MAX;
}

}  // namespace

void SceneInternals::Compact() {
  auto& reg = Reg();
  CloseHoles(
      reg.objects, reg.objectHoles, reg.firstObjectHole, [](GameObject* go) { return go == nullptr; },
      [](GameObject* go, std::uint32_t i) { go->listIndex_ = i; });
  CloseHoles(
      reg.components, reg.componentHoles, reg.firstComponentHole, [](Component* c) { return c == nullptr; },
      [](Component* c, std::uint32_t i) { c->listIndex_ = i; });
  for (int h = 0; h < 3; ++h)
    CloseHoles(
        reg.ticking[h], reg.tickingHoles[h], reg.firstTickingHole[h],
        [](const Registry::Ticking& t) { return t.component == nullptr; },
        [h](const Registry::Ticking& t, std::uint32_t i) { t.component->tickingIndex_[h] = i; });
}

void SceneInternals::CompactIfSparse() {
  // Inside a frame the loops walk the lists by index; they compact at its end.
  auto& reg = Reg();
  if (reg.inStep) return;
  // At least 65 holes and more than half the list: 65 of 129 is due, 65 of 130 is not. Small lists
  // therefore are not compacted here.
  auto sparse = [](std::size_t holes, std::size_t size) { return holes > 64 && holes * 2 > size; };
  bool due = sparse(reg.objectHoles, reg.objects.size()) || sparse(reg.componentHoles, reg.components.size());
  for (int h = 0; h < 3; ++h) due = due || sparse(reg.tickingHoles[h], reg.ticking[h].size());
  if (due) Compact();
}

// ---- GameObject ----

GameObject::GameObject(std::string name, int scene)
    : name_(std::move(name)), transform_(*this), scene_(scene), activeInHierarchy_(scene != kNoScene) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name) {
  return CreateInScene(std::move(name), SceneInternals::Reg().creationScene);
}

GameObject& GameObject::CreateInScene(std::string name, int scene) {
  auto* go = new GameObject(std::move(name), scene);
  SceneInternals::RegisterObject(*go);
  return *go;
}

int GameObject::CreationScene() { return SceneInternals::Reg().creationScene; }
void GameObject::SetCreationScene(int scene) { SceneInternals::Reg().creationScene = scene; }

int GameObject::scene() const {
  // Only the root's scene_ counts: MoveToScene changes that one field and leaves the descendants'
  // own values stale.
  const Transform* t = &transform_;
  while (t->parent_) t = t->parent_;
  return t->gameObject_->scene_;
}

void GameObject::MoveToScene(int scene) {
  if (transform_.parent_ || destroying_) {
    Log::Error("GameObject: MoveToScene: only a root object that is not being destroyed moves: " + ToString());
    return;
  }
  if (scene_ == scene) return;
  scene_ = scene;
  // Going from scene 1 to 2 changes no activation and runs no hooks; going to or from kNoScene
  // does when the object's own flag is on.
  SceneInternals::ApplyActivation(*this);
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("GameObject: SetLayer: a layer is 0..31, not " + std::to_string(layer) + ": " + ToString());
    return;
  }
  layer_ = layer;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  transform_.MarkSubtreeChanged();
  // A dying object records the flag but gets no activation hooks.
  if (destroying_) return;
  SceneInternals::ApplyActivation(*this);
}

void GameObject::DestroyNow() { SceneInternals::DestroyObjectNow(*this); }

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  components_.push_back(std::move(component));
  SceneInternals::RegisterComponent(c);
  // The component stays registered without hooks; ApplyActivation awakens it once the object
  // becomes active.
  if (!activeInHierarchy_ || destroying_) return;
  Ref<Component> ref(c);
  SceneInternals::AwakeIfDue(c);
  // Awake may have destroyed the component, so c is touched only while the Ref still resolves.
  if (ref) SceneInternals::Refresh(c);
}

void GameObject::SendMessage(std::string_view message, const std::any& arg) const {
  if (!activeInHierarchy_) return;
  // Activity is checked once, before the loop, so a handler that deactivates the object does not
  // stop delivery to the remaining components.
  for (const Ref<Component>& ref : ComponentRefs(*this))
    if (Component* c = ref.get()) c->DeliverMessage(message, arg);
}

void GameObject::BroadcastMessage(std::string_view message, const std::any& arg) const {
  // Targets are collected before any handler runs, since handlers may reshape the hierarchy.
  // SendMessage checks activity again, so an object deactivated on the way is skipped.
  std::vector<Ref<GameObject>> targets;
  ForEachInChildren(false, [&](const GameObject& go) {
    targets.emplace_back(const_cast<GameObject&>(go));
    return false;
  });
  for (const Ref<GameObject>& ref : targets)
    if (GameObject* go = ref.get()) go->SendMessage(message, arg);
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (GameObject* go : SceneInternals::Reg().objects)
    if (go && !go->destroying_ && go->activeInHierarchy_ && go->tag_ == tag) return go;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> found;
  for (GameObject* go : SceneInternals::Reg().objects)
    if (go && !go->destroying_ && go->activeInHierarchy_ && go->tag_ == tag) found.push_back(go);
  return found;
}

// ---- Component ----

Component::Component() : gameObject_(detail::ConstructingOwner()) {
  // The owner is set only while AddComponent constructs, so a component built any other way is
  // rejected here.
  if (!gameObject_) throw std::logic_error("Component: components are created with GameObject::AddComponent");
  // A component the constructor makes on its own is not this object's.
  detail::ConstructingOwner() = nullptr;
}

Component::~Component() = default;

const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // On an inactive object or before Awake this calls no hook; the flag takes effect at a later
  // Refresh.
  SceneInternals::Refresh(*this);
}

void Component::SendMessage(std::string_view message, const std::any& arg) const {
  gameObject_->SendMessage(message, arg);
}

void Component::BroadcastMessage(std::string_view message, const std::any& arg) const {
  gameObject_->BroadcastMessage(message, arg);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // enabled_ is not tested, so a disabled component can start routines as long as its object is
  // active.
  if (!gameObject_->activeInHierarchy_ || destroying_ || gameObject_->destroying_) {
    Log::Error("Component: StartRoutine: the object is inactive or being destroyed: " + ToString());
    return {};
  }
  return RoutineScheduler::Main().Start(this, gameObject_, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { RoutineScheduler::Main().Stop(handle); }

void Component::StopAllRoutines() { RoutineScheduler::Main().StopAllOf(this); }

void Component::PauseUpdate(bool paused) {
  updatePaused_ = paused;
  // Before registration (from the constructor) the flag alone is enough;
  // a destroyed component no longer holds its entry.
  auto& reg = SceneInternals::Reg();
  constexpr int kUpdate = 1;
  auto& ticking = reg.ticking[kUpdate];
  const std::uint32_t at = tickingIndex_[kUpdate];
  if ((hooks_ & detail::kUpdateHook) == 0 || ticking.size() <= at || ticking[at].component != this) return;
  const bool live = !paused;
  // Repeating the same value must not move hookCounts twice.
  if (ticking[at].live == live) return;
  ticking[at].live = live;
  live ? ++reg.hookCounts[kUpdate] : --reg.hookCounts[kUpdate];
}

// One handler per message name: registering a name again replaces the earlier handler.
void Component::ReceiveMessage(std::string message, MessageHandler handler) {
  for (Receiver& r : receivers_) {
    if (r.message == message) {
      r.handler = std::move(handler);
      return;
    }
  }
  receivers_.push_back({std::move(message), std::move(handler)});
}

bool Component::DeliverMessage(std::string_view message, const std::any& arg) {
  for (const Receiver& r : receivers_) {
    if (r.message != message) continue;
    // A copy: the handler may replace itself while it runs.
    MessageHandler handler = r.handler;
    std::string hook = "SendMessage " + std::string(message);
    SceneInternals::Invoke(*this, hook.c_str(), [&] { handler(arg); });
    // Returns straight after the call because the handler may have grown receivers_ and
    // invalidated the loop's iterators.
    return true;
  }
  return false;
}

void Component::DestroyNow() { SceneInternals::DestroyComponentNow(*this); }

}  // namespace host

/*
 * Registers the entities found under an object tree in the first entityCounter slots of an array,
 * the slot index being the entity's container ID, and runs processing and covering passes over
 * those slots. While processingCounter is above zero, a removal or deletion becomes an action mark
 * on the entity, which the end of ProcessingOnEntities carries out. Adding or removing an entity
 * sets isCoveringDirty, without which an unforced covering refresh does nothing. Filter copies the
 * registry into a list that By and Skip then narrow.
 */
#include "framework/common/entity_container.h"

#include <sstream>

#include "core/errors.h"
#include "framework/toolkit/toolkit_objects.h"
#include "host/core/time.h"
#include "host/core/transform.h"

namespace Zelvo::Common {

namespace {
constexpr float kCoveringDepthMin = -1000.0f;
}

// Slots from entityCounter up are spare, so the ID is checked against the count and not the array
// length. A valid ID still gives null when its entity has been destroyed.
EntityCore* EntityContainer::EntityAt(int containerID) const {
  if (containerID < 0 || containerID >= entityCounter) return nullptr;
  return entitiesByContainerID[static_cast<size_t>(containerID)].get();
}

void EntityContainer::OnComponentIsLoading() {
  LoadableComponent::OnComponentIsLoading();
  LoadEntities();
  LoadCovering();
}

void EntityContainer::OnComponentIsDestroying() {
  DeleteFiltering();
  if (IsDestroyEntitiesAfterContainer) DeleteEntities();
  LoadableComponent::OnComponentIsDestroying();
}

void EntityContainer::Update() {
  if (CoveringRefreshing != CoveringRefreshings::Never) RefreshCovering(false);
  UpdateProcessingOnEntities();
}

void EntityContainer::LoadEntities() {
  if (!Entities) Entities = &gameObject();
  processingCounter = 0;
  CollectEntities();
}

void EntityContainer::CollectEntities() {
  if (host::GameObject* root = Entities.get()) {
    // AddEntity loads each entity and runs its hooks, which may destroy others in the list, so the
    // pointers become refs first; a destroyed one reads null and is ignored.
    std::vector<host::Ref<EntityCore>> found;
    for (EntityCore* e : root->GetComponentsInChildren<EntityCore>(true)) found.emplace_back(e);
    for (const auto& e : found) AddEntity(e.get());
  }
  if (EntityProcessing == EntityProcessings::Immediate) ProcessingOnEntities(0.0f);
}

void EntityContainer::AddEntity(EntityCore* entity) {
  if (!entity) return;
  host::Ref<EntityCore> keep(entity);
  entity->LoadComponent();
  // Loading runs entity code, so the ref is tested before the pointer is used again. An entity
  // already here, or one whose check hook refuses, is not added.
  if (!keep || entity->IsContainedBy(this) || !entity->OnContainerIsChecking(this)) return;
  if (EntityContainer* other = entity->Container()) other->RemoveEntity(entity);
  if (entityCounter >= RegistryLength()) {
    // Grows by half in whole numbers: 10 slots give (1500 + 10) / 100 = 15, then 15 give 2260 /
    // 100 = 22.
    entitiesByContainerID.resize(static_cast<size_t>((RegistryLength() * 150 + 10) / 100));
  }
  const int id = entityCounter;
  entitiesByContainerID[static_cast<size_t>(id)] = entity;
  ++entityCounter;
  isCoveringDirty = true;
  entity->OnContainerIsSet(this, id);
  if (EntityProcessing == EntityProcessings::Immediate && keep) {
    ++processingCounter;
    entity->OnProcessing(0.0f);
    --processingCounter;
  }
  if (CoveringRefreshing == CoveringRefreshings::Immediate) RefreshCovering(false);
}

void EntityContainer::RemoveEntity(EntityCore* entity) {
  if (!entity) return;
  EntityContainer* own = entity->Container();
  if (!own) return;
  if (own != this) {
    own->RemoveEntity(entity);
    return;
  }
  isCoveringDirty = true;
  // Moving entries during a pass could make its loop skip one, so the entity is just marked. By
  // default SetAction refuses Removing once the mark is Deleting, so a deletion is not weakened to
  // a removal.
  if (IsProcessing()) {
    entity->SetAction(EntityCore::Actions::Removing);
    return;
  }
  const int id = entity->ContainerID();
  // The slot must hold this very entity before anything moves; otherwise another entity's entry
  // would be lost.
  if (id < 0 || id >= entityCounter || entitiesByContainerID[static_cast<size_t>(id)].get() != entity) {
    std::ostringstream text;
    text << "Wrong container ID found in entity (can't be removed):" << *entity;
    throw Kestav::GameCore::InvalidOperationError(text.str());
  }
  const int last = entityCounter - 1;
  // Fills the gap with the last entry, so nothing is shifted but the order changes: removing a
  // from [a, b, c] leaves [c, b]. The moved entity learns its new ID through OnContainerIsSet,
  // which by default leaves its action alone when the container is the same.
  if (id != last) {
    host::Ref<EntityCore> moved = entitiesByContainerID[static_cast<size_t>(last)];
    entitiesByContainerID[static_cast<size_t>(id)] = moved;
    entitiesByContainerID[static_cast<size_t>(last)].reset();
    if (EntityCore* m = moved.get()) m->OnContainerIsSet(this, id);
  } else {
    entitiesByContainerID[static_cast<size_t>(id)].reset();
  }
  --entityCounter;
  entity->OnContainerIsRemoved(this);
  if (CoveringRefreshing == CoveringRefreshings::Immediate) RefreshCovering(false);
}

void EntityContainer::DeleteEntity(EntityCore* entity) {
  if (!entity) return;
  isCoveringDirty = true;
  if (IsProcessing()) {
    entity->SetAction(EntityCore::Actions::Deleting);
    return;
  }
  // Leaving the registry first means the destroy hook finds no container to leave. The ref covers
  // the case that a hook run by the removal destroys the entity before Destroy is reached.
  host::Ref<EntityCore> keep(entity);
  RemoveEntity(entity);
  if (keep) Toolkit::Destroy(keep.get());
}

// Empties the registry from the end, so no entry has to move, and does not call
// OnContainerIsRemoved. Were the back link kept, the destroy hook would call RemoveEntity, whose
// slot check throws once the slot is empty.
void EntityContainer::DeleteEntities() {
  for (int id = entityCounter - 1; id >= 0; --id) {
    host::Ref<EntityCore> entity = entitiesByContainerID[static_cast<size_t>(id)];
    entitiesByContainerID[static_cast<size_t>(id)].reset();
    entityCounter = id;
    if (EntityCore* e = entity.get()) {
      // Out of the registry already: its destroy hook must not look for it here.
      e->mContainer.reset();
      e->mContainerID = -1;
      Toolkit::Destroy(e);
    }
  }
  entityCounter = 0;
}

void EntityContainer::ProcessingOnEntities(float time) {
  ++processingCounter;
  for (int id = 0; id < entityCounter; ++id) {
    if (EntityCore* e = entitiesByContainerID[static_cast<size_t>(id)].get()) e->OnProcessing(time);
  }
  --processingCounter;
  // Walking down means an entry moved into a gap has already been looked at. With marks on 1 and 2
  // of three entities, 2 goes first, then 1 is the last and goes too. In a nested pass the counter
  // is still above zero, so these calls change no slots and the outer pass does the work.
  for (int id = entityCounter - 1; id >= 0; --id) {
    if (id >= entityCounter) continue;
    EntityCore* e = entitiesByContainerID[static_cast<size_t>(id)].get();
    if (!e) continue;
    if (e->Action() == EntityCore::Actions::Deleting) {
      DeleteEntity(e);
    } else if (e->Action() == EntityCore::Actions::Removing) {
      RemoveEntity(e);
    }
  }
}

void EntityContainer::UpdateProcessingOnEntities() {
  if (EntityProcessing == EntityProcessings::EveryUpdate || EntityProcessing == EntityProcessings::Immediate) {
    ProcessingOnEntities(host::Time::DeltaTime());
  }
}

void EntityContainer::ImmediateProcessingOnEntities() {
  if (EntityProcessing == EntityProcessings::Immediate) ProcessingOnEntities(0.0f);
}

// ---- filters ----

EntityContainer& EntityContainer::Filter() {
  // Starts a chain. By and Skip narrow whatever list is there, so without this call they refine
  // the previous results.
  filteredEntities.clear();
  for (int id = 0; id < entityCounter; ++id) {
    const auto& e = entitiesByContainerID[static_cast<size_t>(id)];
    if (e) filteredEntities.push_back(e);
  }
  return *this;
}

template <class Match>
EntityContainer& EntityContainer::Keep(Match&& match, bool isTrue) {
  // Survivors go to a second list that is then swapped in, so both keep their storage between
  // queries. Destroyed entities drop out whichever way isTrue points.
  filteredEntitiesNext.clear();
  for (const auto& ref : filteredEntities) {
    EntityCore* e = ref.get();
    if (e && match(*e) == isTrue) filteredEntitiesNext.push_back(ref);
  }
  filteredEntities.swap(filteredEntitiesNext);
  filteredEntitiesNext.clear();
  return *this;
}

EntityContainer& EntityContainer::By(EntityCore::Types type, bool isTrue) {
  return Keep([type](const EntityCore& e) { return e.Type == type; }, isTrue);
}
EntityContainer& EntityContainer::By(std::string_view kind, bool isTrue) {
  return Keep([kind](const EntityCore& e) { return e.Kind == kind; }, isTrue);
}
EntityContainer& EntityContainer::By(const host::Color& color, bool isTrue) {
  return Keep(
      [color](const EntityCore& e) {
        return e.Color.r == color.r && e.Color.g == color.g && e.Color.b == color.b && e.Color.a == color.a;
      },
      isTrue);
}
EntityContainer& EntityContainer::By(EntityCore::Placements placement, bool isTrue) {
  return Keep([placement](const EntityCore& e) { return e.Placement == placement; }, isTrue);
}
EntityContainer& EntityContainer::By(EntityCore::Actions action, bool isTrue) {
  return Keep([action](const EntityCore& e) { return e.Action() == action; }, isTrue);
}
EntityContainer& EntityContainer::Skip(EntityCore* entity) {
  return Keep([entity](const EntityCore& e) { return &e == entity; }, false);
}

std::vector<EntityCore*> EntityContainer::ResultsCopy() const {
  std::vector<EntityCore*> copy;
  for (const auto& e : filteredEntities) {
    if (EntityCore* p = e.get()) copy.push_back(p);
  }
  return copy;
}

EntityCore* EntityContainer::ResultOne() const {
  for (const auto& e : filteredEntities) {
    if (EntityCore* p = e.get()) return p;
  }
  return nullptr;
}

void EntityContainer::DeleteFiltering() {
  filteredEntities.clear();
  filteredEntitiesNext.clear();
}

// ---- covering ----

void EntityContainer::SetCoveringAsDirty() {
  isCoveringDirty = true;
  ImmediateCoveringRefreshing();
}

void EntityContainer::UpdateCoveringRefreshing() {
  if (CoveringRefreshing == CoveringRefreshings::EveryUpdate || CoveringRefreshing == CoveringRefreshings::Immediate) {
    RefreshCovering(false);
  }
}

void EntityContainer::ImmediateCoveringRefreshing() {
  if (CoveringRefreshing == CoveringRefreshings::Immediate) RefreshCovering(false);
}

std::vector<host::Component*>& EntityContainer::ContactColliders() {
  if (mContactColliders.size() < entitiesByContainerID.size()) {
    mContactColliders.resize(entitiesByContainerID.size() + 10);
  }
  return mContactColliders;
}

void EntityContainer::RefreshCovering(bool isForced) {
  if (!isCoveringDirty && !isForced) return;
  // Cleared before the loop, so a change made by a covering hook marks the registry dirty again
  // for a later refresh.
  isCoveringDirty = false;
  ++processingCounter;
  for (int id = 0; id < entityCounter; ++id) {
    if (EntityCore* e = entitiesByContainerID[static_cast<size_t>(id)].get()) RefreshCovering(e);
  }
  --processingCounter;
}

void EntityContainer::RefreshCovering(EntityCore* entity) {
  if (!entity) {
    RefreshCovering(true);
    return;
  }
  host::Component* shape = entity->CoverableShape.get();
  if (shape && ContactQuery) {
    std::vector<host::Component*>& contacts = ContactColliders();
    contacts.clear();
    ContactQuery(*shape, CoveringMask, kCoveringDepthMin, shape->transform().position().z, contacts);
    host::Ref<EntityCore> keep(entity);
    // The hooks below may destroy objects or refill the shared buffer through another refresh, so
    // the loop runs over its own refs.
    std::vector<host::Ref<host::Component>> colliders(contacts.begin(), contacts.end());
    for (const auto& collider : colliders) {
      host::Component* c = collider.get();
      if (!c || !keep) continue;
      EntityCore* other = c->GetComponentInParent<EntityCore>(true);
      if (!other || other == entity) continue;
      // Both sides must agree, and the first collider that passes settles the answer.
      if (!other->OnCoveringOn(entity) || !entity->OnCoverableBy(other)) continue;
      entity->SetIsCovered(true);
      return;
    }
    if (!keep) return;
  }
  entity->SetIsCovered(false);
}

}  // namespace Zelvo::Common

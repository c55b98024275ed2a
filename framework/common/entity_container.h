#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/common/entity_core.h"
#include "framework/common/loadable_component.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"
#include "host/math/color.h"

namespace Zelvo::Common {

// Keeps a dense registry of the entities under an object tree, runs a
// processing pass over them (per frame, on demand or never), defers removals
// asked for during a pass until it ends, answers chained filter queries and
// works out which entities are covered by others in front of them.
class EntityContainer : public LoadableComponent {
 public:
  enum class EntityProcessings : std::int32_t { Never = 0, EveryUpdate = 1, Immediate = 2 };
  enum class CoveringRefreshings : std::int32_t { Never = 0, EveryUpdate = 1, Immediate = 2 };

  // The 2D physics query of the covering test: appends to `results` the
  // colliders overlapping `shape` on the layers of `layerMask` whose depth
  // lies in [minDepth, maxDepth]. Unset, no collider overlaps anything.
  using OverlapQuery = std::function<void(const host::Component& shape, std::int32_t layerMask, float minDepth,
                                          float maxDepth, std::vector<host::Component*>& results)>;
  static inline OverlapQuery ContactQuery;

  host::Ref<host::GameObject> Entities;  // its own object once loaded, when not set
  bool IsDestroyEntitiesAfterContainer = false;
  EntityProcessings EntityProcessing = EntityProcessings::Never;
  CoveringRefreshings CoveringRefreshing = CoveringRefreshings::Never;
  std::int32_t TriggerMask = 0;
  std::int32_t InteractiveMask = 0;
  std::int32_t CoveringMask = 0;

  static std::int32_t NewUniqueID() { return entityUniqueID++; }

  int EntityCount() const { return entityCounter; }
  int RegistryLength() const { return static_cast<int>(entitiesByContainerID.size()); }
  EntityCore* EntityAt(int containerID) const;
  bool IsProcessing() const { return processingCounter > 0; }

  void LoadEntities();
  void CollectEntities();
  void AddEntity(EntityCore* entity);
  void RemoveEntity(EntityCore* entity);
  void DeleteEntity(EntityCore* entity);
  void DeleteEntities();

  void ProcessingOnEntities(float time);
  void UpdateProcessingOnEntities();
  void ImmediateProcessingOnEntities();

  // ---- filters: each step returns the container, so steps chain ----
  EntityContainer& Filter();
  EntityContainer& By(EntityCore::Types type, bool isTrue = true);
  EntityContainer& By(std::string_view kind, bool isTrue = true);
  EntityContainer& By(const host::Color& color, bool isTrue = true);
  EntityContainer& By(EntityCore::Placements placement, bool isTrue = true);
  EntityContainer& By(EntityCore::Actions action, bool isTrue = true);
  template <class Criterion>
    requires(!std::is_pointer_v<Criterion>)
  EntityContainer& Skip(const Criterion& criterion) {
    return By(criterion, false);
  }
  EntityContainer& Skip(EntityCore* entity);
  // Entries may read empty once their entity is destroyed.
  const std::vector<host::Ref<EntityCore>>& Results() const { return filteredEntities; }
  std::vector<EntityCore*> ResultsCopy() const;
  EntityCore* ResultOne() const;
  template <class T>
  T* GetResult() const {
    for (const auto& e : filteredEntities) {
      if (T* t = dynamic_cast<T*>(e.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*>& GetResults(std::vector<T*>& copyHere) const {
    for (const auto& e : filteredEntities) {
      if (T* t = dynamic_cast<T*>(e.get())) copyHere.push_back(t);
    }
    return copyHere;
  }
  template <class T>
  std::vector<T*> GetResults() const {
    std::vector<T*> results;
    GetResults<T>(results);
    return results;
  }
  void DeleteFiltering();
  void LoadFiltering() {}

  // ---- covering ----
  void LoadCovering() { SetCoveringAsDirty(); }
  void SetCoveringAsDirty();
  void RefreshCovering(bool isForced);
  void RefreshCovering(EntityCore* entity);
  void UpdateCoveringRefreshing();
  void ImmediateCoveringRefreshing();
  bool IsCoveringDirty() const { return isCoveringDirty; }
  std::vector<host::Component*>& ContactColliders();

  void Update() override;

 protected:
  void OnComponentIsLoading() override;
  void OnComponentIsDestroying() override;

 private:
  template <class Match>
  EntityContainer& Keep(Match&& match, bool isTrue);

  std::vector<host::Ref<EntityCore>> entitiesByContainerID = std::vector<host::Ref<EntityCore>>(10);
  int entityCounter = 0;
  static inline std::int32_t entityUniqueID = 1;
  int processingCounter = 0;
  std::vector<host::Ref<EntityCore>> filteredEntities;
  std::vector<host::Ref<EntityCore>> filteredEntitiesNext;
  std::vector<host::Component*> mContactColliders = std::vector<host::Component*>(10);
  bool isCoveringDirty = true;
};

}  // namespace Zelvo::Common

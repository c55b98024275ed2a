/*
 * Switches between sprites and the level-of-detail sprites that stand in for them: the manager
 * turns one set of objects on and the other off, according to its Selection.
 */
#include "framework/visuals/lod_sprite.h"

#include "host/core/game_object.h"
#include "host/data/type_registry.h"

namespace Zelvo::Visuals {

void LODManager::RefreshLOD() {
  if (Selection == LODSelections::SourceAndLODMixed) return;
  const bool lod = Selection == LODSelections::LODOnly;
  // SourceOnly leaves the level-of-detail objects inactive, so switching to LODOnly later relies
  // on this search reaching inactive objects too.
  for (LODSprite* sprite : gameObject().GetComponentsInChildren<LODSprite>(true)) {
    sprite->gameObject().SetActive(lod);
    if (AnySprite* source = sprite->SourceSprite()) source->gameObject().SetActive(!lod);
  }
}

void LODManager::OnComponentIsLoading() {
  if (FindMainPureCamera() != nullptr) LoadCamera();
}

LODManager* LODSprite::Manager() {
  // An empty result is not kept: the parent is asked again at the next call.
  if (!mManager) mManager = host::Ref<LODManager>(LoadParent<LODManager>());
  return mManager.get();
}

void RegisterLODSpriteTypes(host::TypeRegistry& registry) {
  using S = LODManager::LODSelections;
  host::RegisterEnum<S>(registry, "LODManager.LODSelections",
                        {{"SourceOnly", S::SourceOnly}, {"SourceAndLODMixed", S::SourceAndLODMixed}, {"LODOnly", S::LODOnly}});
  host::Reflect<LODManager>(registry, "LODManager", "LoadableComponent").Field("Selection", &LODManager::Selection);
  host::Reflect<LODSprite>(registry, "LODSprite", "AnySprite");
}

}  // namespace Zelvo::Visuals

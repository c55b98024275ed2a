#pragma once

#include "framework/visuals/any_sprite.h"
#include "framework/visuals/pure_camera.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
}

namespace Zelvo::Visuals {

// Above a group of level-of-detail sprites: shows their sources, themselves,
// or leaves both as they are.
class LODManager : public PureCameraComponent {
 public:
  enum class LODSelections : int { SourceOnly = 0, SourceAndLODMixed = 1, LODOnly = 2 };

  LODSelections Selection = LODSelections::SourceAndLODMixed;

  void RefreshLOD();
  void LoadLOD() {}

 protected:
  // The camera component's load only; a scene without a framework camera
  // still switches its levels of detail.
  void OnComponentIsLoading() override;
};

// Stands in for a source sprite, which tells it when it loads.
class LODSprite : public AnySprite {
 public:
  // The manager on the direct parent object, found once.
  LODManager* Manager();
  AnySprite* SourceSprite() const { return mSourceSprite.get(); }
  virtual void OnSourceSpriteIsLoaded(AnySprite* sprite) { mSourceSprite = host::Ref<AnySprite>(sprite); }

 private:
  host::Ref<LODManager> mManager;
  host::Ref<AnySprite> mSourceSprite;
};

void RegisterLODSpriteTypes(host::TypeRegistry& registry);

}  // namespace Zelvo::Visuals

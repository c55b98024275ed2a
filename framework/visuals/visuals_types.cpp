#include "framework/visuals/visuals_types.h"

#include "framework/visuals/alpha_jpg_manager.h"
#include "framework/visuals/any_sprite.h"
#include "framework/visuals/collider_interactor.h"
#include "framework/visuals/ortho_camera.h"
#include "framework/visuals/pure_camera.h"
#include "framework/visuals/pure_fps.h"
#include "host/data/type_registry.h"

namespace Zelvo::Visuals {

void RegisterVisualsTypes(host::TypeRegistry& registry) {
  RegisterSpriteShaders();
  host::Reflect<AnySprite>(registry, "AnySprite", "LoadableComponent")
      .Field("TransparencyFirst", &AnySprite::TransparencyFirst)
      .Field("IsActiveByTransparency", &AnySprite::IsActiveByTransparency)
      .Field("IsBluring", &AnySprite::IsBluring)
      .Field("Color", &AnySprite::shaderColor1);
  host::Reflect<PureSprite>(registry, "PureSprite", "AnySprite");
  host::Reflect<PureCamera>(registry, "PureCamera", "LoadableComponent")
      .Field("EditorCamera", &PureCamera::EditorCamera)
      .Field("BatterySavingIsEnabled", &PureCamera::BatterySavingIsEnabled)
      .Field("BatterySavingTargetingTime", &PureCamera::BatterySavingTargetingTime)
      .Field("BatterySavingFrameRate", &PureCamera::BatterySavingFrameRate)
      .Field("BatterySavingSuspendTime", &PureCamera::BatterySavingSuspendTime)
      .Field("MaxPerformanceFrameRate", &PureCamera::MaxPerformanceFrameRate);
  host::Reflect<PureCameraInteractor>(registry, "PureCameraInteractor", "LoadableComponent")
      .Field("Order", &PureCameraInteractor::Order);
  host::Reflect<OrthoCamera>(registry, "OrthoCamera", "PureCamera")
      .Field("ViewDesignSize", &OrthoCamera::ViewDesignSize)
      .Field("ViewCoreSize", &OrthoCamera::ViewCoreSize)
      .Field("ViewBlackoutBorderP", &OrthoCamera::ViewBlackoutBorderP)
      .Field("ViewBlackoutBorderN", &OrthoCamera::ViewBlackoutBorderN)
      .Field("IsClearFlagsImageEffectOn", &OrthoCamera::IsClearFlagsImageEffectOn)
      .Field("xNoLimits", &OrthoCamera::xNoLimits)
      .Field("xNoControl", &OrthoCamera::xNoControl);
  host::Reflect<FocusBlurCamera>(registry, "FocusBlurCamera", "OrthoCamera");
  host::Reflect<AutoScreenFitter>(registry, "AutoScreenFitter", "LoadableComponent")
      .Field("UnitSize", &AutoScreenFitter::UnitSize)
      .Field("Scale", &AutoScreenFitter::Scale)
      .Field("IsConstrainSource", &AutoScreenFitter::IsConstrainSource)
      .Field("ScreenArea", &AutoScreenFitter::ScreenArea);
  host::Reflect<ClearFlagsImageEffect>(registry, "ClearFlagsImageEffect", "Component")
      .Field("IsOnDefault", &ClearFlagsImageEffect::IsOnDefault);
  using Colliders = ColliderInteractor::Colliders;
  host::RegisterEnum<Colliders>(registry, "ColliderInteractor.Colliders",
                                {{"Circle", Colliders::Circle},
                                 {"Box", Colliders::Box},
                                 {"Poly", Colliders::Poly},
                                 {"PolyAndCircle", Colliders::PolyAndCircle},
                                 {"PolyAndBox", Colliders::PolyAndBox},
                                 {"None", Colliders::None}});
  host::Reflect<ColliderInteractor>(registry, "ColliderInteractor", "LoadableComponent")
      .Field("Collider", &ColliderInteractor::Collider)
      .Field("Size", &ColliderInteractor::Size)
      .Field("ShapeSource", &ColliderInteractor::ShapeSource)
      .Field("AreCollidersAlwaysEnabled", &ColliderInteractor::AreCollidersAlwaysEnabled);
  host::Reflect<ColliderInteractorHolder>(registry, "ColliderInteractorHolder", "LoadableComponent")
      .Field("InteractiveLayerMask", &ColliderInteractorHolder::InteractiveLayerMask)
      .Field("InteractivePointSize", &ColliderInteractorHolder::InteractivePointSize)
      .Field("IsTouch1Pressed", &ColliderInteractorHolder::IsTouch1Pressed)
      .Field("IsTouch1Released", &ColliderInteractorHolder::IsTouch1Released)
      .Field("IsTouch1Dragged", &ColliderInteractorHolder::IsTouch1Dragged)
      .Field("IsTouch1Over", &ColliderInteractorHolder::IsTouch1Over);
  host::Reflect<PureFPS>(registry, "PureFPS", "Component").Field("updateInterval", &PureFPS::updateInterval);
  RegisterTextureTypes(registry);
}

void RegisterTextureTypes(host::TypeRegistry& registry) {
  host::Reflect<AlphaJPGManager>(registry, "AlphaJPGManager", "Component")
      .Field("TextureQualityDividerUpscaler", &AlphaJPGManager::TextureQualityDividerUpscaler)
      .Field("TextureQualityDividerLimit", &AlphaJPGManager::TextureQualityDividerLimit)
      .Field("StaticTexturesNumberLimit", &AlphaJPGManager::StaticTexturesNumberLimit)
      .Field("DefinedLoadingPixels", &AlphaJPGManager::DefinedLoadingPixels)
      .Field("DefinedLoadingAlphaPixels", &AlphaJPGManager::DefinedLoadingAlphaPixels)
      .Field("DefinedScaledPixels", &AlphaJPGManager::DefinedScaledPixels)
      .Field("DefinedPotPixels", &AlphaJPGManager::DefinedPotPixels)
      .Field("DefinedBlockPixels32", &AlphaJPGManager::DefinedBlockPixels32)
      .Field("DefinedBlockPixels", &AlphaJPGManager::DefinedBlockPixels);
  host::Reflect<AlphaJPGSpriteSource>(registry, "AlphaJPGSpriteSource")
      .Field("IsDefined", &AlphaJPGSpriteSource::IsDefined)
      .Field("TexturePath", &AlphaJPGSpriteSource::TexturePath)
      .Field("TextureWidth", &AlphaJPGSpriteSource::TextureWidth)
      .Field("TextureHeight", &AlphaJPGSpriteSource::TextureHeight)
      .Field("Pivot", &AlphaJPGSpriteSource::Pivot)
      .Field("IsMipMap", &AlphaJPGSpriteSource::IsMipMap)
      .Field("IsLinearColorSpace", &AlphaJPGSpriteSource::IsLinearColorSpace)
      .Field("SpriteRect", &AlphaJPGSpriteSource::SpriteRect)
      .Field("PixelsPerUnit", &AlphaJPGSpriteSource::PixelsPerUnit)
      .Field("Border", &AlphaJPGSpriteSource::Border);
  // The scene names the two assets by resource path.
  host::Reflect<AlphaJPGSprite>(registry, "AlphaJPGSprite", "Component")
      .Field("Source", &AlphaJPGSprite::Source)
      .Field("TextureRGBAsset", &AlphaJPGSprite::TextureRGBAssetPath)
      .Field("TextureAlphaAsset", &AlphaJPGSprite::TextureAlphaAssetPath)
      .Field("TextureOriginalWidth", &AlphaJPGSprite::TextureOriginalWidth)
      .Field("TextureOriginalHeight", &AlphaJPGSprite::TextureOriginalHeight)
      .Field("IsTextureAtStart", &AlphaJPGSprite::IsTextureAtStart)
      .Field("StaticTextureID", &AlphaJPGSprite::StaticTextureID);
}

}  // namespace Zelvo::Visuals

/*
 * Enters the visual framework's components, plain data types and enums in a host::TypeRegistry, so
 * that they and their fields can be found by name. Each entry pairs a text name with a C++ type,
 * member pointer or enum value, and a component also names its base type. RegisterVisualsTypes is
 * the full entry point: it sets up the sprite shaders, adds its own entries and ends with
 * RegisterTextureTypes, which in turn calls the registration functions of the remaining sprite
 * kinds. The text names are separate from the C++ names, so a member can be renamed while its
 * registered name stays as it was.
 */
#include "framework/visuals/visuals_types.h"

#include "framework/visuals/alpha_jpg_manager.h"
#include "framework/visuals/any_sprite.h"
#include "framework/visuals/any_sprite_tools.h"
#include "framework/visuals/audio_pool.h"
#include "framework/visuals/blur_sprite.h"
#include "framework/visuals/collider_interactor.h"
#include "framework/visuals/drop_shadow_sprite.h"
#include "framework/visuals/fader_sprite.h"
#include "framework/visuals/french_card_sprite.h"
#include "framework/visuals/imported_sprite.h"
#include "framework/visuals/lod_sprite.h"
#include "framework/visuals/object_motion.h"
#include "framework/visuals/ortho_camera.h"
#include "framework/visuals/ortho_zoom_layers.h"
#include "framework/visuals/particle_pool.h"
#include "framework/visuals/particle_sprite.h"
#include "framework/visuals/phase_sprite.h"
#include "framework/visuals/plan_sprite.h"
#include "framework/visuals/pure_camera.h"
#include "framework/visuals/pure_fps.h"
#include "framework/visuals/rich_text_sprite.h"
#include "framework/visuals/sprite_link.h"
#include "host/data/type_registry.h"

namespace Zelvo::Visuals {

// The compiler checks the member pointers but not the texts: a misspelled name builds without
// complaint and registers a different name. A member without a Field line is not registered by its
// type's entry here.
void RegisterVisualsTypes(host::TypeRegistry& registry) {
  // Takes no registry, so its effect lies outside the one passed in, and it runs again for every
  // call of this function, whichever registry is being filled.
  RegisterSpriteShaders();
  // The registered name and the member differ for one field: "Color" stands for shaderColor1. Code
  // or data that goes through the registry has to use "Color".
  host::Reflect<AnySprite>(registry, "AnySprite", "LoadableComponent")
      .Field("TransparencyFirst", &AnySprite::TransparencyFirst)
      .Field("IsActiveByTransparency", &AnySprite::IsActiveByTransparency)
      .Field("IsBluring", &AnySprite::IsBluring)
      .Field("Color", &AnySprite::shaderColor1)
      .Field("LODSprite", &AnySprite::LODSprite)
      .Field("DefaultMaterial", &AnySprite::DefaultMaterial);
  // PureSprite adds no fields of its own. Its entry gives the name and the link to AnySprite,
  // where the shared sprite fields are listed.
  host::Reflect<PureSprite>(registry, "PureSprite", "AnySprite");
  using Tools = AnySpriteTools;
  // The enum type is spelled through AnySprite and its values through AnySpriteTools, but the
  // registered name has the AnySprite prefix. Each text is paired with its value explicitly, so
  // the order of the pairs carries no meaning, and a new enumerator has no name here until a pair
  // is added.
  host::RegisterEnum<AnySprite::_TextureResizingType>(
      registry, "AnySprite._TextureResizingType",
      {{"ResizeFromFull", Tools::_TextureResizingType::ResizeFromFull},
       {"CopyToFull", Tools::_TextureResizingType::CopyToFull},
       {"BackToFull", Tools::_TextureResizingType::BackToFull},
       {"LODSprite", Tools::_TextureResizingType::LODSprite},
       {"LODSpriteForced", Tools::_TextureResizingType::LODSpriteForced}});
  // Based directly on "Component", unlike the sprites: the tools are a component of their own and
  // do not take part in the AnySprite chain.
  host::Reflect<Tools>(registry, "AnySpriteTools", "Component")
      .Field("fitStepsIsOn", &Tools::fitStepsIsOn)
      .Field("fitStepsOnAll", &Tools::fitStepsOnAll)
      .Field("fitStepsOnColor1", &Tools::fitStepsOnColor1)
      .Field("fitStepsOnColor2", &Tools::fitStepsOnColor2)
      .Field("fitStepsOnColor3", &Tools::fitStepsOnColor3)
      .Field("fitStepsOnColor4", &Tools::fitStepsOnColor4)
      .Field("fitStepsOnFloat1", &Tools::fitStepsOnFloat1)
      .Field("fitStepsOnFloat2", &Tools::fitStepsOnFloat2)
      .Field("fitStepsOnZ", &Tools::fitStepsOnZ)
      .Field("fitStepsIsClearingShadow", &Tools::fitStepsIsClearingShadow)
      .Field("fitStepsZOffsetByStep", &Tools::fitStepsZOffsetByStep)
      .Field("textureResizer", &Tools::textureResizer)
      .Field("textureDivider", &Tools::textureDivider)
      .Field("textureIsSkippingDropShadowSprites", &Tools::textureIsSkippingDropShadowSprites)
      .Field("textureResizingType", &Tools::textureResizingType)
      .Field("textureToColor", &Tools::textureToColor);
  // The root of the camera chain in this list. The cameras derived from it name it as their base
  // and leave its battery and frame rate fields to this entry.
  host::Reflect<PureCamera>(registry, "PureCamera", "LoadableComponent")
      .Field("EditorCamera", &PureCamera::EditorCamera)
      .Field("BatterySavingIsEnabled", &PureCamera::BatterySavingIsEnabled)
      .Field("BatterySavingTargetingTime", &PureCamera::BatterySavingTargetingTime)
      .Field("BatterySavingFrameRate", &PureCamera::BatterySavingFrameRate)
      .Field("BatterySavingSuspendTime", &PureCamera::BatterySavingSuspendTime)
      .Field("MaxPerformanceFrameRate", &PureCamera::MaxPerformanceFrameRate);
  // Despite the similar name this is no camera: its base is LoadableComponent, so none of
  // PureCamera's fields belong to it.
  host::Reflect<PureCameraInteractor>(registry, "PureCameraInteractor", "LoadableComponent")
      .Field("Order", &PureCameraInteractor::Order);
  // Lists only what OrthoCamera adds. The chain of names runs from OrthoCamera to PureCamera to
  // LoadableComponent, so a field moved between these classes has to move between their entries
  // too.
  host::Reflect<OrthoCamera>(registry, "OrthoCamera", "PureCamera")
      .Field("ViewDesignSize", &OrthoCamera::ViewDesignSize)
      .Field("ViewCoreSize", &OrthoCamera::ViewCoreSize)
      .Field("FaderSprite", &OrthoCamera::FaderSprite)
      .Field("ViewBlackoutBorderP", &OrthoCamera::ViewBlackoutBorderP)
      .Field("ViewBlackoutBorderN", &OrthoCamera::ViewBlackoutBorderN)
      .Field("IsClearFlagsImageEffectOn", &OrthoCamera::IsClearFlagsImageEffectOn)
      .Field("xNoLimits", &OrthoCamera::xNoLimits)
      .Field("xNoControl", &OrthoCamera::xNoControl);
  // A third step in the camera chain, with nothing to add to OrthoCamera's fields.
  host::Reflect<FocusBlurCamera>(registry, "FocusBlurCamera", "OrthoCamera");
  host::Reflect<AutoScreenFitter>(registry, "AutoScreenFitter", "LoadableComponent")
      .Field("UnitSize", &AutoScreenFitter::UnitSize)
      .Field("Scale", &AutoScreenFitter::Scale)
      .Field("IsConstrainSource", &AutoScreenFitter::IsConstrainSource)
      .Field("ScreenArea", &AutoScreenFitter::ScreenArea);
  host::Reflect<ClearFlagsImageEffect>(registry, "ClearFlagsImageEffect", "Component")
      .Field("IsOnDefault", &ClearFlagsImageEffect::IsOnDefault);
  using Colliders = ColliderInteractor::Colliders;
  // The enum is nested in ColliderInteractor, and the text repeats that with a dot. The enums
  // registered in this function all follow this form, which keeps short names such as RunMode
  // apart from those of other classes.
  host::RegisterEnum<Colliders>(registry, "ColliderInteractor.Colliders",
                                {{"Circle", Colliders::Circle},
                                 {"Box", Colliders::Box},
                                 {"Poly", Colliders::Poly},
                                 {"PolyAndCircle", Colliders::PolyAndCircle},
                                 {"PolyAndBox", Colliders::PolyAndBox},
                                 {"None", Colliders::None}});
  // "Collider" is the name of a field here, while "ColliderInteractor.Colliders" above is the name
  // of an enum. They differ by one letter at the end, so take care when searching for either.
  host::Reflect<ColliderInteractor>(registry, "ColliderInteractor", "LoadableComponent")
      .Field("Collider", &ColliderInteractor::Collider)
      .Field("Size", &ColliderInteractor::Size)
      .Field("ShapeSource", &ColliderInteractor::ShapeSource)
      .Field("AreCollidersAlwaysEnabled", &ColliderInteractor::AreCollidersAlwaysEnabled);
  // The touch flags are registered next to the mask and the point size. The registry makes no
  // difference here between settings and values that change while running.
  host::Reflect<ColliderInteractorHolder>(registry, "ColliderInteractorHolder", "LoadableComponent")
      .Field("InteractiveLayerMask", &ColliderInteractorHolder::InteractiveLayerMask)
      .Field("InteractivePointSize", &ColliderInteractorHolder::InteractivePointSize)
      .Field("IsTouch1Pressed", &ColliderInteractorHolder::IsTouch1Pressed)
      .Field("IsTouch1Released", &ColliderInteractorHolder::IsTouch1Released)
      .Field("IsTouch1Dragged", &ColliderInteractorHolder::IsTouch1Dragged)
      .Field("IsTouch1Over", &ColliderInteractorHolder::IsTouch1Over);
  host::Reflect<PureFPS>(registry, "PureFPS", "Component").Field("updateInterval", &PureFPS::updateInterval);
  // No base name is given, as for AlphaJPGSpriteSource below: this is an entry for plain data and
  // not for a component. It comes ahead of OrthoZoomLayers, the component with the Layers field.
  host::Reflect<OrthoZoomLayer>(registry, "OrthoZoomLayer")
      .Field("LayerOriginalPosition", &OrthoZoomLayer::LayerOriginalPosition)
      .Field("LayerObject", &OrthoZoomLayer::LayerObject)
      .Field("VisibleHeight", &OrthoZoomLayer::VisibleHeight)
      .Field("FadingOnViewHeight", &OrthoZoomLayer::FadingOnViewHeight)
      .Field("IsFullCovering", &OrthoZoomLayer::IsFullCovering);
  host::Reflect<OrthoZoomLayers>(registry, "OrthoZoomLayers", "LoadableComponent")
      .Field("Layers", &OrthoZoomLayers::Layers)
      .Field("InvisibleOffset", &OrthoZoomLayers::InvisibleOffset);
  using Motion = ObjectMotion;
  // Motion is only a local alias. The registered texts keep the full class name, so changing the
  // alias does not touch them.
  host::RegisterEnum<Motion::RunMode>(registry, "ObjectMotion.RunMode",
                                      {{"EachFrame", Motion::RunMode::EachFrame},
                                       {"EachPhysicsStep", Motion::RunMode::EachPhysicsStep}});
  host::RegisterEnum<Motion::CurrentStates>(registry, "ObjectMotion.CurrentStates",
                                            {{"Start", Motion::CurrentStates::Start},
                                             {"End", Motion::CurrentStates::End}});
  // The spelling of these names is uneven: "position_Start" and "_RunMode" have underscores,
  // "onStartState" starts in lower case. Each text matches its member exactly, so tidying up the
  // texts would change the names by which the fields are found.
  host::Reflect<Motion>(registry, "ObjectMotion", "Component")
      .Field("TargetObject", &Motion::TargetObject)
      .Field("position_Start", &Motion::position_Start)
      .Field("position_End", &Motion::position_End)
      .Field("rotation_Start", &Motion::rotation_Start)
      .Field("rotation_End", &Motion::rotation_End)
      .Field("scale_Start", &Motion::scale_Start)
      .Field("scale_End", &Motion::scale_End)
      .Field("_RunMode", &Motion::_RunMode)
      .Field("CurrentState", &Motion::CurrentState)
      .Field("onStartState", &Motion::onStartState)
      .Field("GeneralOrderIndex", &Motion::GeneralOrderIndex)
      .Field("GeneralMotionSpeed", &Motion::GeneralMotionSpeed)
      .Field("CustomPositionTween", &Motion::CustomPositionTween)
      .Field("CustomRotationTween", &Motion::CustomRotationTween)
      .Field("CustomScaleTween", &Motion::CustomScaleTween)
      .Field("CustomChildTween", &Motion::CustomChildTween)
      .Field("GeneralMotionTime", &Motion::GeneralMotionTime)
      .Field("StartAtParentTime", &Motion::StartAtParentTime)
      .Field("HasSubMotions", &Motion::HasSubMotions)
      .Field("GeneralMotionCurve", &Motion::GeneralMotionCurve)
      .Field("MotionCurvePosition", &Motion::MotionCurvePosition)
      .Field("MotionCurveRotation", &Motion::MotionCurveRotation)
      .Field("MotionCurveScale", &Motion::MotionCurveScale)
      .Field("MotionCurveChild", &Motion::MotionCurveChild);
  // Field names belong to their type. AudioPool and ParticlePool both register "Number", each with
  // a pointer to its own member, and the two do not clash.
  host::Reflect<AudioPool>(registry, "AudioPool", "LoadableComponent")
      .Field("SourceAx", &AudioPool::SourceAx)
      .Field("MoreSourceAxs", &AudioPool::MoreSourceAxs)
      .Field("Number", &AudioPool::Number);
  host::Reflect<ParticlePool>(registry, "ParticlePool", "LoadableComponent")
      .Field("SourcePx", &ParticlePool::SourcePx)
      .Field("Number", &ParticlePool::Number)
      .Field("Offset", &ParticlePool::Offset);
  // The field "ParticleSystem" is a member of this class that bears the name of a kind of
  // component. The pointer names the member, not a type.
  host::Reflect<ParticleSystemAutoDestroy>(registry, "ParticleSystemAutoDestroy", "LoadableComponent")
      .Field("IsAutoDestroying", &ParticleSystemAutoDestroy::IsAutoDestroying)
      .Field("ParticleSystem", &ParticleSystemAutoDestroy::ParticleSystem);
  // Comes last, so one call of RegisterVisualsTypes covers the texture types as well. A caller
  // that also calls RegisterTextureTypes for the same registry runs those registrations twice.
  RegisterTextureTypes(registry);
}

// Can be called alone for the texture types and the sprite kinds at its end. It does not itself
// set up the sprite shaders or add the AnySprite, camera, collider, motion and pool entries, which
// are made only in RegisterVisualsTypes.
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
  // Plain data without a base, registered ahead of AlphaJPGSprite, the component with the Source
  // field.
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
  // From here on each sprite kind lists its own types, in a function that gets the same registry.
  // A new kind with such a function needs a call here or in RegisterVisualsTypes, or the full
  // registration passes it by.
  RegisterRichTextSpriteTypes(registry);
  RegisterSpriteLinkTypes(registry);
  RegisterFaderSpriteTypes(registry);
  RegisterBlurSpriteTypes(registry);
  RegisterParticleSpriteTypes(registry);
  RegisterLODSpriteTypes(registry);
  RegisterPlanSpriteTypes(registry);
  RegisterDropShadowTypes(registry);
  RegisterImportedSpriteTypes(registry);
  RegisterFrenchCardTypes(registry);
  RegisterPhaseSpriteTypes(registry);
}

}  // namespace Zelvo::Visuals

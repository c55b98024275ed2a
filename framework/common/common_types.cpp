/*
 * Describes the component classes to a TypeRegistry, giving each a text name, in nearly every case
 * the name of its base, and the fields that can be reached by name. One function does it all in a
 * single pass over the registry passed in, handing some groups to the registration functions of
 * other modules. Enumerations are entered as lists of name and value pairs, ahead of the classes
 * declared with them.
 */
#include "framework/common/common_types.h"

#include "framework/common/debug_display.h"
#include "framework/common/debug_mode_text_flashing.h"
#include "framework/common/fps_display.h"
#include "framework/common/entity_container.h"
#include "framework/common/globals.h"
#include "framework/common/persistence_globals.h"
#include "framework/common/scene.h"
#include "framework/common/scene_transition_loader.h"
#include "framework/common/entity_core.h"
#include "framework/common/inactivate_on_reset.h"
#include "framework/common/item.h"
#include "framework/common/item_gizmo.h"
#include "framework/common/loadable_component.h"
#include "framework/common/template_scene_layer.h"
#include "host/data/type_registry.h"
#include "host/render/render_types.h"

namespace Zelvo::Common {

// Bases are linked by name, and a base registered here comes before the classes that name it:
// LoadableComponent precedes Item, EntityContainer and EntityCore. Keep that order when adding a
// class.
void RegisterCommonTypes(host::TypeRegistry& registry) {
  using host::Reflect;
  using host::RegisterEnum;
  // The quoted name and the member pointer are independent. Renaming the member in C++ breaks the
  // build until the pointer follows, but a changed string compiles silently and alters the name
  // that files have to use.
  Reflect<LoadableComponent>(registry, "LoadableComponent", "Component")
      .Field("IsActiveByStart", &LoadableComponent::IsActiveByStart);
  Reflect<Item>(registry, "Item", "LoadableComponent");
  Reflect<Scene>(registry, "Scene", "Component").Field("xFollowPause", &Scene::xFollowPause);
  RegisterGlobalsTypes(registry);
  RegisterPersistenceGlobalsTypes(registry);
  SorvikGames::SceneTransition::RegisterSceneTransitionTypes(registry);

  using Processings = EntityContainer::EntityProcessings;
  using Refreshings = EntityContainer::CoveringRefreshings;
  // Both enumerations of EntityContainer use the names Never, EveryUpdate and Immediate. The
  // owner's name in front of the registered name keeps them apart.
  RegisterEnum<Processings>(registry, "EntityContainer.EntityProcessings",
                            {{"Never", Processings::Never},
                             {"EveryUpdate", Processings::EveryUpdate},
                             {"Immediate", Processings::Immediate}});
  RegisterEnum<Refreshings>(registry, "EntityContainer.CoveringRefreshings",
                            {{"Never", Refreshings::Never},
                             {"EveryUpdate", Refreshings::EveryUpdate},
                             {"Immediate", Refreshings::Immediate}});
  Reflect<EntityContainer>(registry, "EntityContainer", "LoadableComponent")
      .Field("Entities", &EntityContainer::Entities)
      .Field("IsDestroyEntitiesAfterContainer", &EntityContainer::IsDestroyEntitiesAfterContainer)
      .Field("EntityProcessing", &EntityContainer::EntityProcessing)
      .Field("CoveringRefreshing", &EntityContainer::CoveringRefreshing)
      .Field("TriggerMask", &EntityContainer::TriggerMask)
      .Field("InteractiveMask", &EntityContainer::InteractiveMask)
      .Field("CoveringMask", &EntityContainer::CoveringMask);

  using E = EntityCore;
  RegisterEnum<E::Placements>(registry, "EntityCore.Placements",
                              {{"Game", E::Placements::Game}, {"Menu", E::Placements::Menu}});
  // The names are typed by hand and nothing ties this list to the enumeration, so a new enumerator
  // needs its own row before it can be found by name.
  RegisterEnum<E::Types>(registry, "EntityCore.Types",
                         {{"None", E::Types::None},
                          {"Visual", E::Types::Visual},
                          {"Trigger", E::Types::Trigger},
                          {"Collider", E::Types::Collider},
                          {"Collectible", E::Types::Collectible},
                          {"MovableOnce", E::Types::MovableOnce},
                          {"Movable", E::Types::Movable},
                          {"ChipSimple", E::Types::ChipSimple},
                          {"ChipPowerUp", E::Types::ChipPowerUp},
                          {"ChipSpecial", E::Types::ChipSpecial},
                          {"ChipCollectible", E::Types::ChipCollectible},
                          {"ChipBlock", E::Types::ChipBlock},
                          {"ChipJoker", E::Types::ChipJoker},
                          {"HOCollectible", E::Types::HOCollectible},
                          {"HOSimple", E::Types::HOSimple},
                          {"HOPair", E::Types::HOPair},
                          {"MenuCollectible", E::Types::MenuCollectible},
                          {"MenuReferer", E::Types::MenuReferer},
                          {"MenuResult", E::Types::MenuResult}});
  // Only the fields listed here are registered by this call; a new member of EntityCore stays
  // unknown to the registry until it gets a line.
  Reflect<EntityCore>(registry, "EntityCore", "LoadableComponent")
      .Field("xInfos", &E::xInfos)
      .Field("NameDefined", &E::NameDefined)
      .Field("Placement", &E::Placement)
      .Field("Type", &E::Type)
      .Field("Kind", &E::Kind)
      .Field("Color", &E::Color)
      .Field("TriggerShape", &E::TriggerShape)
      .Field("HardShape", &E::HardShape)
      .Field("CoverableShape", &E::CoverableShape);

  Reflect<TemplateSceneLayer>(registry, "TemplateSceneLayer", "Component");
  Reflect<InactivateOnReset>(registry, "InactivateOnReset", "Component");
  // The texture is drawn by editors only and has no text form here.
  Reflect<ItemGizmo>(registry, "ItemGizmo")
      .Field("gizmoID", &ItemGizmo::gizmoID)
      .Field("offset", &ItemGizmo::offset)
      .Field("color", &ItemGizmo::color)
      .Field("hasLine", &ItemGizmo::hasLine)
      .Field("lineTarget", &ItemGizmo::lineTarget)
      .Field("rectSize", &ItemGizmo::rectSize)
      .Field("text", &ItemGizmo::text)
      .Field("radius", &ItemGizmo::radius)
      .Field("textureSize", &ItemGizmo::textureSize);

  // Tester displays. Their class values are run-time state, not scene data.
  host::RegisterTextAnchor(registry);
  // Text is a static member, so its address is an ordinary pointer and not a member pointer like
  // those passed to Field elsewhere in this function.
  Reflect<DebugDisplay>(registry, "DebugDisplay", "Component");
  Reflect<FPSDisplay>(registry, "FPSDisplay", "Component")
      .Field("Align", &FPSDisplay::Align)
      .Field("Color", &FPSDisplay::Color)
      .Field("Color2", &FPSDisplay::Color2)
      .Field("HeightDividend", &FPSDisplay::HeightDividend)
      .Field("AveragingRatio", &FPSDisplay::AveragingRatio);
  // The three times are ordinary members, registered per component like those of FPSDisplay.
  Reflect<DebugModeTextFlashing>(registry, "DebugModeTextFlashing", "Component")
      .Field("FirstTime", &DebugModeTextFlashing::FirstTime)
      .Field("FlashTime", &DebugModeTextFlashing::FlashTime)
      .Field("OffTime", &DebugModeTextFlashing::OffTime);
}

}  // namespace Zelvo::Common

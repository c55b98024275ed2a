/*
 * Registers the counters, preview panels and level goals with the type registry, so they and their
 * listed fields can be reached by text name. Each entry pairs a type with the name of its base,
 * and derived types come after the bases registered here. Component and ILevelGoal are named as
 * bases but are not registered by this function.
 */
#include "match3/session/goal_types.h"

#include "host/data/type_registry.h"
#include "match3/session/collection_goal.h"
#include "match3/session/color_collection_goal.h"
#include "match3/session/flood_goal.h"
#include "match3/session/stars_goal.h"
#include "match3/session/timer_goal.h"
#include "match3/session/gummy_bear_goal.h"
#include "match3/session/ingredients_goal.h"
#include "match3/session/target_counter.h"

void RegisterGoalTypes(host::TypeRegistry& registry) {
  host::Reflect<TargetCounter>(registry, "TargetCounter", "Component")
      .Field("counter", &TargetCounter::counter)
      .Field("nodeTarget", &TargetCounter::nodeTarget);
  // The strings are separate from the C++ identifiers: renaming a member leaves its registered
  // name alone, while editing the string changes the name that lookups must use.
  host::Reflect<VimoTargetCounter>(registry, "VimoTargetCounter", "TargetCounter")
      .Field("CounterObject", &VimoTargetCounter::CounterObject)
      .Field("IsShowingNull", &VimoTargetCounter::IsShowingNull);
  // Lists no fields of its own; CounterObject and IsShowingNull are listed on its base.
  host::Reflect<TargetCounterColor>(registry, "TargetCounterColor", "VimoTargetCounter");
  host::Reflect<TargetCounterMultiIconColor>(registry, "TargetCounterMultiIconColor", "TargetCounterColor")
      .Field("IsFailedIcon", &TargetCounterMultiIconColor::IsFailedIcon)
      .Field("Icons", &TargetCounterMultiIconColor::Icons);
  // Derives from VimoTargetCounter, not from the colour counters, so it has to list its own
  // IsFailedIcon and Icons.
  host::Reflect<TargetCounterMultiIconIngredient>(registry, "TargetCounterMultiIconIngredient", "VimoTargetCounter")
      .Field("IsFailedIcon", &TargetCounterMultiIconIngredient::IsFailedIcon)
      .Field("Icons", &TargetCounterMultiIconIngredient::Icons)
      .Field("IconContainer", &TargetCounterMultiIconIngredient::IconContainer);

  // Each name is paired with its enumerator explicitly, so the order of the list does not matter,
  // but a new enumerator needs an entry here to have a name.
  host::RegisterEnum<TargetPanelPreview::PreviewType>(registry, "TargetPanelPreview.PreviewType",
                                                      {{"Target", TargetPanelPreview::PreviewType::Target},
                                                       {"Complete", TargetPanelPreview::PreviewType::Complete},
                                                       {"Current", TargetPanelPreview::PreviewType::Current}});
  host::Reflect<TargetPanel>(registry, "TargetPanel", "Component");
  host::Reflect<TargetPanelPreview>(registry, "TargetPanelPreview", "TargetPanel")
      .Field("type", &TargetPanelPreview::type);
  // Has its own name although it adds no fields; `type` is listed on TargetPanelPreview.
  host::Reflect<TargetPanelPreviewByFailed>(registry, "TargetPanelPreviewByFailed", "TargetPanelPreview");

  host::Reflect<CollectionGoal>(registry, "CollectionGoal", "ILevelGoal")
      .Field("counter", &CollectionGoal::counter)
      .Field("collectionEffect", &CollectionGoal::collectionEffect)
      .Field("target", &CollectionGoal::target)
      .Field("toDestroyAllTargets", &CollectionGoal::toDestroyAllTargets);
  host::Reflect<ColorCollectionGoal>(registry, "ColorCollectionGoal", "ILevelGoal")
      .Field("counter", &ColorCollectionGoal::counter)
      .Field("collectionEffect", &ColorCollectionGoal::collectionEffect);
  host::Reflect<IngredientsGoal>(registry, "IngredientsGoal", "ILevelGoal")
      .Field("counter", &IngredientsGoal::counter)
      .Field("collectionEffect", &IngredientsGoal::collectionEffect);
  // Its counter and collectionEffect are listed on IngredientsGoal, so a field added there need
  // not be repeated here.
  host::Reflect<MultiIconIngredientsGoal>(registry, "MultiIconIngredientsGoal", "IngredientsGoal");
  host::Reflect<GummyBearGoal>(registry, "GummyBearGoal", "ILevelGoal")
      .Field("counter", &GummyBearGoal::counter)
      .Field("collectionEffect", &GummyBearGoal::collectionEffect);
  host::Reflect<FloodGoal>(registry, "FloodGoal", "ILevelGoal")
      .Field("counter", &FloodGoal::counter)
      .Field("sodaChip", &FloodGoal::sodaChip)
      .Field("collectionEffect", &FloodGoal::collectionEffect)
      .Field("sodaLevel", &FloodGoal::sodaLevel);
  // The stars and timer goals list a counter but no collectionEffect, unlike the goals above.
  host::Reflect<StarsGoal>(registry, "StarsGoal", "ILevelGoal").Field("counter", &StarsGoal::counter);
  host::Reflect<TimerGoal>(registry, "TimerGoal", "ILevelGoal").Field("counter", &TimerGoal::counter);
}

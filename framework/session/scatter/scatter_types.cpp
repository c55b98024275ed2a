/*
 * Tells a type registry the text names of the scatterer's enums and classes, and of the fields in
 * those classes, so that a member or a value can be found by string. It all happens in a single
 * pass: a shared range type is added if the registry does not know it yet, then the enums, then
 * the classes that list their members. Nothing is kept here afterwards; the result lives in the
 * registry passed in. Each string is paired by hand with a member pointer or an enumerator, so the
 * two sides can drift apart and must be changed together.
 */
#include "framework/session/scatter/scatter_types.h"

#include "framework/session/scatter/sc_scatter.h"
#include "framework/session/scatter/sc_unit.h"
#include "framework/session/session_scatter.h"
#include "framework/toolkit/min_max_range.h"
#include "host/data/type_registry.h"
#include "host/render/renderer.h"

namespace Zelvo::Scatter {

// Fills the registry it is given and touches no other state. Apart from the shared range type,
// everything is registered without a lookup first, so each call repeats the whole list.
void RegisterScatterTypes(host::TypeRegistry& registry) {
  using host::Reflect;
  using host::RegisterEnum;
  // Shared value types, registered by whichever folder comes first.
  if (registry.Find(typeid(Common::MinMaxRange)) == nullptr) {
    // Reached only when the lookup found no entry, so whoever registers the range type first
    // decides its entry and later callers leave it alone. The lookup goes by the C++ type and not
    // by the string, so an entry made under another name would count as well.
    Reflect<Common::MinMaxRange>(registry, "MinMaxRange")
        .Field("RangeMin", &Common::MinMaxRange::RangeMin)
        .Field("RangeMax", &Common::MinMaxRange::RangeMax);
  }
  using D = ScScatter::Dividings;
  // The owner's name is part of the enum's name, which keeps it apart from an enum called Planes
  // in some other class.
  RegisterEnum<ScScatter::Planes>(registry, "ScScatter.Planes",
                                  {{"xy", ScScatter::Planes::xy}, {"zy", ScScatter::Planes::zy}, {"xz", ScScatter::Planes::xz}});
  // Names are tied to enumerators and not to numbers, so the underlying values can change without
  // an edit here. A new enumerator has no text name until a pair is added to this list.
  RegisterEnum<D>(registry, "ScScatter.Dividings",
                  {{"D16", D::D16}, {"D32", D::D32}, {"D64", D::D64}, {"D128", D::D128}, {"D256", D::D256},
                   {"D512", D::D512}, {"D1024", D::D1024}, {"D2048", D::D2048}, {"D4096", D::D4096}});
  using SD = ScScatter::ScatteringDistributions;
  // The strings repeat the enumerators letter for letter, including the spelling of Logaritmic.
  // Respelling only the string would still compile, but text that holds the old spelling would no
  // longer match.
  RegisterEnum<SD>(registry, "ScScatter.ScatteringDistributions",
                   {{"Linear", SD::Linear}, {"Logaritmic", SD::Logaritmic}, {"LogaritmicFast", SD::LogaritmicFast},
                    {"Exp", SD::Exp}, {"ExpFast", SD::ExpFast}, {"ExpHyper", SD::ExpHyper}});
  using G = ScScatter::xGizmoDraws;
  RegisterEnum<G>(registry, "ScScatter.xGizmoDraws",
                  {{"FineMap", G::FineMap}, {"Map512", G::Map512}, {"AllMaps", G::AllMaps}, {"OddsMap", G::OddsMap},
                   {"ColorMap", G::ColorMap}});
  using F = ScUnit::Forms;
  // These two enums carry the ScUnit prefix because they are nested there, following the same
  // owner-dot-enum pattern as the ones above.
  RegisterEnum<F>(registry, "ScUnit.Forms",
                  {{"CubeOne", F::CubeOne}, {"SphereOne", F::SphereOne}, {"Sprite", F::Sprite}, {"Texture", F::Texture}});
  using FC = ScUnit::FilterColorSettings;
  RegisterEnum<FC>(registry, "ScUnit.FilterColorSettings",
                   {{"None", FC::None}, {"HueFixed", FC::HueFixed}, {"SaturationFixed", FC::SaturationFixed},
                    {"AllFixed", FC::AllFixed}, {"FreeColored", FC::FreeColored}});

  // The calls are chained, each Field working on what the one before returned, so the list is one
  // statement ending at the last field. Renaming a C++ member breaks the build here, while
  // changing only a string compiles and silently changes the name the registry knows. A member
  // added to the class stays unknown to the registry until it gets a line here.
  Reflect<ScScatter>(registry, "ScScatter", "LoadableComponent")
      .Field("Plane", &ScScatter::Plane)
      .Field("FineDividing", &ScScatter::FineDividing)
      .Field("RoughDividing", &ScScatter::RoughDividing)
      .Field("BorderOnFine", &ScScatter::BorderOnFine)
      .Field("Units", &ScScatter::Units)
      .Field("TargetObject", &ScScatter::TargetObject)
      .Field("IsAutoScatteringAtStart", &ScScatter::IsAutoScatteringAtStart)
      .Field("ScatteringSeed", &ScScatter::ScatteringSeed)
      .Field("ScatteringSteps", &ScScatter::ScatteringSteps)
      .Field("ScatteringNonPlacedSteps", &ScScatter::ScatteringNonPlacedSteps)
      .Field("ScatteringDistribution", &ScScatter::ScatteringDistribution)
      .Field("ScatteringSize", &ScScatter::ScatteringSize)
      .Field("ScatteringSizeStepCounter", &ScScatter::ScatteringSizeStepCounter)
      .Field("ScatteringBorderForUnits", &ScScatter::ScatteringBorderForUnits)
      .Field("IsScatteringUnitOnce", &ScScatter::IsScatteringUnitOnce)
      .Field("ScatteringColors", &ScScatter::ScatteringColors)
      .Field("ScatteringColorsFirst", &ScScatter::ScatteringColorsFirst)
      .Field("ScatteringColorsNumber", &ScScatter::ScatteringColorsNumber)
      .Field("ScatteringColorHueRange", &ScScatter::ScatteringColorHueRange)
      .Field("ScatteringColorSaturationRange", &ScScatter::ScatteringColorSaturationRange)
      .Field("OddsMapByPlacingPercent", &ScScatter::OddsMapByPlacingPercent)
      .Field("OddsMapResolutionPercentToUnitSize", &ScScatter::OddsMapResolutionPercentToUnitSize)
      .Field("OddsMapByPlacingCounter", &ScScatter::OddsMapByPlacingCounter)
      .Field("OddsMapByExcludedCounter", &ScScatter::OddsMapByExcludedCounter)
      .Field("ExcludededFilterNames", &ScScatter::ExcludededFilterNames)
      .Field("FilterColorSprite", &ScScatter::FilterColorSprite)
      .Field("FilterColorHueMapResolution", &ScScatter::FilterColorHueMapResolution)
      .Field("FilterColorHueRangeOnMapResolution", &ScScatter::FilterColorHueRangeOnMapResolution)
      .Field("FilterColorSaturationMapResolution", &ScScatter::FilterColorSaturationMapResolution)
      .Field("FilterColorSaturationRangeOnMapResolution", &ScScatter::FilterColorSaturationRangeOnMapResolution)
      .Field("FilterColorMapUnitsMinRatio", &ScScatter::FilterColorMapUnitsMinRatio)
      .Field("RepeatingUnitDistanceMin", &ScScatter::RepeatingUnitDistanceMin)
      .Field("RepeatingUnitDistanceMax", &ScScatter::RepeatingUnitDistanceMax)
      .Field("RepeatingUnitDistanceRatioBySize", &ScScatter::RepeatingUnitDistanceRatioBySize)
      .Field("RepeatingUnitDistanceDivider", &ScScatter::RepeatingUnitDistanceDivider)
      .Field("CopyingUnitNumberMinimum", &ScScatter::CopyingUnitNumberMinimum)
      .Field("CopyingUnitNumberMaximum", &ScScatter::CopyingUnitNumberMaximum)
      .Field("CopyingUnitNumberReciprocRatioBySize", &ScScatter::CopyingUnitNumberReciprocRatioBySize)
      .Field("xDebugLevel", &ScScatter::xDebugLevel);
  // Lists no fields of its own and names ScScatter, the type registered just above, as its third
  // argument.
  Reflect<Session::SessionScatter>(registry, "SessionScatter", "ScScatter");

  // BorderOnFine and CopyingUnitNumberMaximum also appear under ScScatter. They are separate
  // members of separate classes, so a change to one entry does not carry over to the other.
  Reflect<ScUnit>(registry, "ScUnit", "LoadableComponent")
      .Field("ScatterObject", &ScUnit::ScatterObject)
      .Field("Form", &ScUnit::Form)
      .Field("IsFormInactive", &ScUnit::IsFormInactive)
      .Field("FormTexture", &ScUnit::FormTexture)
      .Field("FormSprite", &ScUnit::FormSprite)
      .Field("BorderOnFine", &ScUnit::BorderOnFine)
      .Field("IsAutoPlacingInScatter", &ScUnit::IsAutoPlacingInScatter)
      .Field("SizeRange", &ScUnit::SizeRange)
      .Field("ScaleRange", &ScUnit::ScaleRange)
      .Field("IsSizeRangeForHeight", &ScUnit::IsSizeRangeForHeight)
      .Field("AngleRange", &ScUnit::AngleRange)
      .Field("AngleStep", &ScUnit::AngleStep)
      .Field("AdvanceCheckingOffset", &ScUnit::AdvanceCheckingOffset)
      .Field("AdvanceCheckingSize", &ScUnit::AdvanceCheckingSize)
      .Field("CopyingUnitNumberMaximum", &ScUnit::CopyingUnitNumberMaximum)
      .Field("RepeatingUnitDistanceRatio", &ScUnit::RepeatingUnitDistanceRatio)
      .Field("FilterName", &ScUnit::FilterName)
      .Field("FilterColor", &ScUnit::FilterColor)
      .Field("FilterColorSet", &ScUnit::FilterColorSet)
      .Field("FilterColorRangeMaxIs180D", &ScUnit::FilterColorRangeMaxIs180D)
      .Field("FilterColorBySource", &ScUnit::FilterColorBySource)
      .Field("FilterColorSaturationMin", &ScUnit::FilterColorSaturationMin)
      .Field("FilterColorHueBorder", &ScUnit::FilterColorHueBorder)
      .Field("UsedRectOnSource", &ScUnit::UsedRectOnSource)
      .Field("UserRectBorder", &ScUnit::UserRectBorder)
      .Field("AlphaMapDivider", &ScUnit::AlphaMapDivider)
      .Field("AlphaMap", &ScUnit::AlphaMap)
      .Field("AlphaMapWidth", &ScUnit::AlphaMapWidth)
      .Field("AlphaMapHeight", &ScUnit::AlphaMapHeight);
  // The statistics type is registered under Component, unlike the scatterer and the unit, which
  // both name LoadableComponent.
  Reflect<ScUnitStats>(registry, "ScUnitStats", "Component")
      .Field("PixelDensityStepForSize", &ScUnitStats::PixelDensityStepForSize)
      .Field("PixelDensityMinForSize", &ScUnitStats::PixelDensityMinForSize)
      .Field("PixelDensityMaxForSize", &ScUnitStats::PixelDensityMaxForSize)
      .Field("PixelDensityForSize", &ScUnitStats::PixelDensityForSize);
}

}  // namespace Zelvo::Scatter

/*
 * Describes the toolkit's types to the registry it is given, so that they can be handled by name.
 * Plain records come first, then the components, which name LoadableComponent as their base, with
 * the two wave enums entered just before the WaveLayer component. A type is entered under a quoted
 * name, and its fields pair a quoted name with a member pointer. The function keeps nothing
 * itself; the registry receives all of it.
 */
#include "framework/toolkit/toolkit_types.h"

#include "framework/toolkit/export_data_holder.h"
#include "framework/toolkit/export_data_layer.h"
#include "framework/toolkit/grid_map.h"
#include "framework/toolkit/random_list.h"
#include "framework/toolkit/recycler.h"
#include "framework/toolkit/rect_surface.h"
#include "framework/toolkit/value_picker.h"
#include "framework/toolkit/wave_holder.h"
#include "framework/toolkit/wave_layer.h"
#include "host/data/type_registry.h"

namespace Zelvo::Common {

// The base is passed as a quoted name, so the compiler does not check its spelling against a C++
// type.
void RegisterToolkitTypes(host::TypeRegistry& registry) {
  using host::Reflect;
  // The dotted name follows the C++ nesting of Key inside ValuePickerCurve. The three records in
  // this group are entered without a base name.
  Reflect<ValuePickerCurve::Key>(registry, "ValuePickerCurve.Key")
      .Field("time", &ValuePickerCurve::Key::time)
      .Field("value", &ValuePickerCurve::Key::value);
  Reflect<ValuePickerCurve>(registry, "ValuePickerCurve").Field("keys", &ValuePickerCurve::keys);
  // The quoted names are separate from the C++ members: renaming a member in C++ leaves the
  // registered name as it was, while editing the quoted text changes the name the registry knows.
  Reflect<ValuePicker>(registry, "ValuePicker")
      .Field("RangeMin", &ValuePicker::RangeMin)
      .Field("RangeMax", &ValuePicker::RangeMax)
      .Field("RangeChance", &ValuePicker::RangeChance)
      .Field("TimeMin", &ValuePicker::TimeMin)
      .Field("TimeMax", &ValuePicker::TimeMax)
      .Field("LinkCurve", &ValuePicker::LinkCurve)
      .Field("Random", &ValuePicker::Random)
      .Field("mValue", &ValuePicker::mValue);

  Reflect<RandomList>(registry, "RandomList", "LoadableComponent")
      .Field("SeedDefault", &RandomList::SeedDefault)
      .Field("SeedLimitByDeviceID", &RandomList::SeedLimitByDeviceID)
      .Field("ValuesNumber", &RandomList::ValuesNumber);
  Reflect<Recycler>(registry, "Recycler", "LoadableComponent")
      .Field("IsRecyclingStart", &Recycler::IsRecyclingStart)
      .Field("IsReusingAsActive", &Recycler::IsReusingAsActive);
  // A member that is removed or renamed stops this from compiling, but a newly added one does not:
  // it stays unknown to the registry until it gets its own Field call here.
  Reflect<GridMap>(registry, "GridMap", "LoadableComponent")
      .Field("MapOffset", &GridMap::MapOffset)
      .Field("MapSize", &GridMap::MapSize)
      .Field("MapUnit", &GridMap::MapUnit);
  Reflect<RectSurface>(registry, "RectSurface", "LoadableComponent")
      .Field("RectName", &RectSurface::RectName)
      .Field("Rect", &RectSurface::Rect);
  // These two are entered by name and base only; no members of theirs are described here.
  Reflect<ExportDataHolder>(registry, "ExportDataHolder", "LoadableComponent");
  Reflect<ExportDataLayer>(registry, "ExportDataLayer", "LoadableComponent");

  using Following = WaveLayer::FollowingTypes;
  // Names are paired with enum constants, not with positions, so reordering the list or the enum
  // does not shift a name to another value. C++ offers no list of an enum's names, so a new
  // constant needs its own entry here.
  host::RegisterEnum<Following>(registry, "WaveLayer.FollowingTypes",
                                {{"Add", Following::Add},
                                 {"Multiply", Following::Multiply},
                                 {"LengthAdd", Following::LengthAdd},
                                 {"LengthMultiply", Following::LengthMultiply},
                                 {"RadiusAdd", Following::RadiusAdd},
                                 {"RadiusMultiply", Following::RadiusMultiply},
                                 {"OffsetAdd", Following::OffsetAdd},
                                 {"OffsetMultiply", Following::OffsetMultiply},
                                 {"AngleAdd", Following::AngleAdd},
                                 {"AngleMultiply", Following::AngleMultiply},
                                 {"AngleStepAdd", Following::AngleStepAdd},
                                 {"AngleStepMultiply", Following::AngleStepMultiply},
                                 {"AddComponents", Following::AddComponents},
                                 {"MultiplyComponents", Following::MultiplyComponents},
                                 {"FollowLength", Following::FollowLength},
                                 {"FollowRadius", Following::FollowRadius},
                                 {"FollowOffset", Following::FollowOffset},
                                 {"FollowAngle", Following::FollowAngle},
                                 {"FollowAngleStep", Following::FollowAngleStep}});
  // Add and Multiply also occur in the enum above. The two are kept apart by the template argument
  // and the registered enum name, so an entry must use the constant of its own enum.
  host::RegisterEnum<WaveLayer::MixingTypes>(
      registry, "WaveLayer.MixingTypes",
      {{"Add", WaveLayer::MixingTypes::Add}, {"Multiply", WaveLayer::MixingTypes::Multiply}});
  // A link to another layer is described by two fields, one ending in LayerObject and one in
  // Layer, for following as well as for mixing. Both of a pair are listed, so a change to one
  // should take the other into account.
  Reflect<WaveLayer>(registry, "WaveLayer", "LoadableComponent")
      .Field("ID", &WaveLayer::ID)
      .Field("Length", &WaveLayer::Length)
      .Field("Radius", &WaveLayer::Radius)
      .Field("Offset", &WaveLayer::Offset)
      .Field("Angle", &WaveLayer::Angle)
      .Field("AngleStep", &WaveLayer::AngleStep)
      .Field("FollowRatio", &WaveLayer::FollowRatio)
      .Field("FollowingType", &WaveLayer::FollowingType)
      .Field("FollowedLayerObject", &WaveLayer::FollowedLayerObject)
      .Field("FollowedLayer", &WaveLayer::FollowedLayer)
      .Field("MixingRatio", &WaveLayer::MixingRatio)
      .Field("MixingLayerObject", &WaveLayer::MixingLayerObject)
      .Field("MixingLayer", &WaveLayer::MixingLayer)
      .Field("MixingType", &WaveLayer::MixingType)
      .Field("Random", &WaveLayer::Random);
  // Field names belong to their type: Random is also entered for ValuePicker and WaveLayer, each
  // time with that type's own member pointer.
  Reflect<WaveHolder>(registry, "WaveHolder", "LoadableComponent")
      .Field("IsUpdatingWaveLayers", &WaveHolder::IsUpdatingWaveLayers)
      .Field("AreWaveLayersOnHy", &WaveHolder::AreWaveLayersOnHy)
      .Field("Random", &WaveHolder::Random);
}

}  // namespace Zelvo::Common

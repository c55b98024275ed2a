/*
 * Converts a named value between its fields and XML, and finds parameters by name in a list.
 * Numbers are held as float and rounded only when read through Int. Serialize omits an empty name,
 * a zero coordinate and empty text; Deserialize starts from a default parameter, so what was
 * omitted comes back as its default.
 */
#include "match3/session/level_parameter.h"

#include <cmath>
#include <limits>

#include "host/text/number_format.h"
#include "match3/session/record_xml.h"

// Halves go to the even side: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
int LevelParameter::Int() const {
  // nearbyint under the default rounding mode sends halves to the even neighbour.
  const double rounded = std::nearbyint(static_cast<double>(Float));
  // NaN compares false with both limits below and would reach the cast, which is undefined for it.
  if (std::isnan(rounded)) return 0;
  // Values beyond the int range are clamped, since casting them is undefined as well; a Float of
  // 1e10 returns the largest int.
  if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(rounded);
}

void LevelParameter::Serialize(pugi::xml_node element) const {
  if (!name.empty()) element.append_attribute("name").set_value(name.c_str());
  element.append_attribute("value").set_value(host::text::ToRoundTrip(Float).c_str());
  if (!(Coordinate == Kestav::GameCore::int2::zero))
    element.append_attribute("coord").set_value(Coordinate.ToString().c_str());
  element.append_attribute("color").set_value(host::text::ToString(static_cast<int>(ItemColor)).c_str());
  if (!Text.empty()) element.text().set(Text.c_str());
}

pugi::xml_node LevelParameter::Serialize(pugi::xml_node parent, std::string_view elementName) const {
  pugi::xml_node element = parent.append_child(std::string(elementName).c_str());
  Serialize(element);
  return element;
}

LevelParameter LevelParameter::Deserialize(const pugi::xml_node& element) {
  static constexpr std::string_view kOwner = "LevelParameter";
  LevelParameter parameter;
  if (auto a = element.attribute("name")) parameter.name = a.value();
  if (auto a = element.attribute("value")) parameter.Float = record_xml::ParseFloat(a.value(), "value", kOwner);
  if (auto a = element.attribute("coord")) parameter.Coordinate = record_xml::ParseCoord(a.value(), "coord", kOwner);
  if (auto a = element.attribute("color"))
    parameter.ItemColor = record_xml::ParseColor(a.value(), "color", kOwner);
  parameter.Text = element.text().get();
  return parameter;
}

LevelParameter& LevelParameter::FindOrAdd(std::vector<LevelParameter>& list, std::string_view parameterName) {
  for (auto& parameter : list)
    if (parameter.name == parameterName) return parameter;
  // The search is linear and stops at the first match, so a later parameter with the same name is
  // never returned. The new element may reallocate the list and invalidate references from earlier
  // calls.
  return list.emplace_back(std::string(parameterName));
}

bool LevelParameter::Contains(const std::vector<LevelParameter>& list, std::string_view parameterName) {
  for (const auto& parameter : list)
    if (parameter.name == parameterName) return true;
  return false;
}

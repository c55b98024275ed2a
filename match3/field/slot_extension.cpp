/*
 * Keeps one cell's parameters in a list searched by name and carries them to and from XML. Each
 * parameter becomes one child element, written and read in list order, so that order survives a
 * save and a load.
 */
#include "match3/field/slot_extension.h"

#include "match3/session/record_xml.h"

LevelParameter& SlotExtension::operator[](std::string_view name) {
  return LevelParameter::FindOrAdd(parameters, name);
}

bool SlotExtension::HasParameter(std::string_view name) const { return LevelParameter::Contains(parameters, name); }

void SlotExtension::Serialize(pugi::xml_node element) const {
  element.append_attribute("coord").set_value(coord.ToString().c_str());
  for (const auto& parameter : parameters) parameter.Serialize(element, "param");
}

SlotExtension SlotExtension::Deserialize(const pugi::xml_node& element) {
  // The coordinate is read first, so a bad one throws before any parameter is touched.
  SlotExtension record(record_xml::RequiredCoord(element, "coord", "SlotExtension"));
  for (pugi::xml_node p : element.children("param")) record.parameters.push_back(LevelParameter::Deserialize(p));
  return record;
}

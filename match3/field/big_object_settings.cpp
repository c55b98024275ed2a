/*
 * Writes and reads one big object's record as an XML element holding a position and a content
 * child.
 */
#include "match3/field/big_object_settings.h"

#include "match3/session/record_xml.h"

pugi::xml_node BigObjectSettings::Serialize(pugi::xml_node parent, std::string_view elementName) const {
  pugi::xml_node element = parent.append_child(std::string(elementName).c_str());
  element.append_attribute("position").set_value(position.ToString().c_str());
  content.Serialize(element, "c");
  return element;
}

BigObjectSettings BigObjectSettings::Deserialize(const pugi::xml_node& element) {
  static constexpr std::string_view kOwner = "BigObjectSettings";
  // The position is read first, so an element lacking both parts fails on the position.
  BigObjectSettings record(record_xml::RequiredCoord(element, "position", kOwner));
  pugi::xml_node c = element.child("c");
  // Checked here so that SlotContent is not asked to read an absent node.
  if (!c) record_xml::Fail(kOwner, "no \"c\" child");
  record.content = SlotContent::Deserialize(c);
  return record;
}

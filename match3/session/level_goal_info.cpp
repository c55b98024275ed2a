/*
 * Gives access to a goal record's parameters by name and converts the record to and from XML. The
 * list sits behind a shared pointer, so a parameter added or edited through one copy shows in the
 * others.
 */
#include "match3/session/level_goal_info.h"

#include <string>

#include "core/content.h"
#include "match3/session/record_xml.h"

LevelParameter& LevelGoalInfo::operator[](std::string_view name) {
  // The reference points into a vector, so a later lookup that appends a parameter may invalidate
  // it.
  return LevelParameter::FindOrAdd(*parameters, name);
}

bool LevelGoalInfo::HasParameter(std::string_view name) const { return LevelParameter::Contains(*parameters, name); }

pugi::xml_node LevelGoalInfo::Serialize(pugi::xml_node parent, std::string_view elementName) const {
  pugi::xml_node element = parent.append_child(std::string(elementName).c_str());
  ILevelGoal* goal = template_.get();
  // Written even without a template, because Deserialize throws when the attribute is missing.
  element.append_attribute("type").set_value(goal ? goal->name().c_str() : "");
  for (const auto& parameter : *parameters) parameter.Serialize(element, "param");
  return element;
}

LevelGoalInfo LevelGoalInfo::Deserialize(const pugi::xml_node& element) {
  const std::string type = record_xml::Required(element, "type", "LevelGoalInfo");
  LevelGoalInfo record(Kestav::GameCore::Content::GetTemplate<ILevelGoal>(type));
  for (pugi::xml_node p : element.children("param")) record.parameters->push_back(LevelParameter::Deserialize(p));
  return record;
}

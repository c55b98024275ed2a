#pragma once

#include <pugixml.hpp>

#include <memory>
#include <string_view>
#include <vector>

#include "host/core/ref.h"
#include "match3/session/level_goal.h"
#include "match3/session/level_parameter.h"

// One goal record of a design: the goal template and its parameters.
class LevelGoalInfo {
 public:
  host::Ref<ILevelGoal> template_;  // none when the file names an unknown goal
  // Shared by the copies of the record (Clone).
  std::shared_ptr<std::vector<LevelParameter>> parameters = std::make_shared<std::vector<LevelParameter>>();

  LevelGoalInfo() = default;
  explicit LevelGoalInfo(ILevelGoal* _template) : template_(_template) {}

  // The parameter of that name; a missing one is appended with defaults.
  LevelParameter& operator[](std::string_view name);
  bool HasParameter(std::string_view name) const;

  // A copy that shares this record's parameter list.
  LevelGoalInfo Clone() const { return *this; }

  // "type" (the template's name, empty when none) and one "param" per parameter.
  pugi::xml_node Serialize(pugi::xml_node parent, std::string_view elementName) const;
  // "type" is required (FormatError when missing); an unknown name gives no
  // template. Only "param" children are read.
  static LevelGoalInfo Deserialize(const pugi::xml_node& element);
};

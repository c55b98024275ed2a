#pragma once

#include <pugixml.hpp>

#include <string_view>
#include <vector>

#include "core/int2.h"
#include "match3/session/level_parameter.h"

// The per-cell settings of one level extension record.
class SlotExtension {
 public:
  Kestav::GameCore::int2 coord;
  std::vector<LevelParameter> parameters;

  SlotExtension() = default;
  explicit SlotExtension(Kestav::GameCore::int2 _coord) : coord(_coord) {}

  // The first parameter of that name; a missing one is appended with defaults.
  LevelParameter& operator[](std::string_view name);
  bool HasParameter(std::string_view name) const;

  SlotExtension Clone() const { return *this; }

  // Writes "coord" and one "param" child per parameter into the element.
  void Serialize(pugi::xml_node element) const;
  // Throws Kestav::GameCore::FormatError for a missing or bad "coord".
  static SlotExtension Deserialize(const pugi::xml_node& element);

  bool operator==(const SlotExtension&) const = default;
};

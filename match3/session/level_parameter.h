#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "core/int2.h"
#include "match3/field/item_color.h"

// A named value of a level, goal, extension or slot-content record. Each
// user reads the kind it expects (Float, Int, Bool, ItemColor, Coordinate, Text).
class LevelParameter {
 public:
  std::string name;
  float Float = 0.f;
  ::ItemColor ItemColor = ::ItemColor::Unknown;
  Kestav::GameCore::int2 Coordinate;  // (0, 0) when unset
  std::string Text;

  LevelParameter() = default;
  explicit LevelParameter(std::string _name) : name(std::move(_name)) {}

  // Float rounded to the nearest integer, halves to the even neighbour.
  int Int() const;
  void SetInt(int value) { Float = static_cast<float>(value); }
  // True only when Float is exactly 1.
  bool Bool() const { return Float == 1.f; }
  void SetBool(bool value) { Float = value ? 1.f : 0.f; }

  LevelParameter Clone() const { return *this; }

  // Writes "name" (when not empty), "value", "coord" (when not (0, 0)),
  // "color" and the text (when not empty) into the element.
  void Serialize(pugi::xml_node element) const;
  // Appends a child of that name to the parent, written as above.
  pugi::xml_node Serialize(pugi::xml_node parent, std::string_view elementName) const;
  // Reads "name", "value", "coord", "color" when present and the element's
  // text. Throws Kestav::GameCore::FormatError for a value that does not parse.
  static LevelParameter Deserialize(const pugi::xml_node& element);

  bool operator==(const LevelParameter&) const = default;

  // The indexer of every record that carries parameters: the first of that
  // name (ordinal comparison), else a new one appended with defaults.
  static LevelParameter& FindOrAdd(std::vector<LevelParameter>& list, std::string_view parameterName);
  static bool Contains(const std::vector<LevelParameter>& list, std::string_view parameterName);
};

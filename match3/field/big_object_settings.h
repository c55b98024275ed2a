#pragma once

#include <pugixml.hpp>

#include <string_view>

#include "core/int2.h"
#include "match3/field/slot_settings.h"

// One big object of a design: its content record and its home cell, from
// which its shape is laid out.
class BigObjectSettings {
 public:
  SlotContent content;
  Kestav::GameCore::int2 position;

  BigObjectSettings() = default;
  explicit BigObjectSettings(Kestav::GameCore::int2 _position) : position(_position) {}

  BigObjectSettings Clone() const { return *this; }

  // Attribute "position" and exactly one "c" child.
  pugi::xml_node Serialize(pugi::xml_node parent, std::string_view elementName) const;
  // Throws Kestav::GameCore::FormatError for a missing or bad "position" or
  // no "c" child.
  static BigObjectSettings Deserialize(const pugi::xml_node& element);

  bool operator==(const BigObjectSettings&) const = default;
};

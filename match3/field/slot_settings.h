#pragma once

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/int2.h"
#include "match3/session/level_parameter.h"

class ISlotContent;

// One content of a design slot: the template name and its parameters.
class SlotContent {
 public:
  enum class Type : int { Chip = 0, Block = 1, Modifier = 2, Unknown = 3 };

  std::string name;  // the template's name in the registry; not checked here
  Type type = Type::Unknown;
  std::vector<LevelParameter> parameters;

  SlotContent() = default;
  SlotContent(std::string _name, Type _type) : name(std::move(_name)), type(_type) {}

  // The first parameter of that name; a missing one is appended with defaults.
  LevelParameter& operator[](std::string_view parameterName);
  bool HasParameter(std::string_view parameterName) const;

  // Chip, Block or Modifier by the content's base class, else Unknown.
  static Type GetContentType(const ISlotContent* content);

  SlotContent Clone() const { return *this; }

  // A "c"-style element: "name", "type" (its number), one "p" per parameter.
  pugi::xml_node Serialize(pugi::xml_node parent, std::string_view elementName) const;
  // Throws Kestav::GameCore::FormatError for a missing "name" or "type" or a
  // "type" or parameter that does not parse.
  static SlotContent Deserialize(const pugi::xml_node& element);

  bool operator==(const SlotContent&) const = default;
};

// One slot of a design: its position and the contents to place there. By
// convention at most one Chip and one Block record (the setters keep that).
class SlotSettings {
 public:
  Kestav::GameCore::int2 position;
  std::vector<SlotContent> content;

  SlotSettings() = default;
  explicit SlotSettings(Kestav::GameCore::int2 _position) : position(_position) {}
  SlotSettings(int x, int y) : position(x, y) {}

  // The first record of that type, or none. Valid until the list changes.
  SlotContent* chip();
  const SlotContent* chip() const;
  SlotContent* block();
  const SlotContent* block() const;
  // The block record when there is one, else the chip record.
  SlotContent* current();
  const SlotContent* current() const;
  // Removes every record of that type, then appends the value (retyped) when given.
  void SetChip(std::optional<SlotContent> value);
  void SetBlock(std::optional<SlotContent> value);

  SlotContent* GetModifier(std::string_view name);
  bool HasContent(std::string_view name) const;
  SlotContent* GetSlotContent(std::string_view name);

  // Clones every record, then re-sets chip and block: the copy's list ends
  // with the chip record followed by the block record.
  SlotSettings Clone() const;

  // Attribute "position" and one "c" child per content record.
  pugi::xml_node Serialize(pugi::xml_node parent, std::string_view elementName) const;
  // Throws Kestav::GameCore::FormatError for a missing or bad "position" or
  // a bad "c" child. The element's own name is not tested.
  static SlotSettings Deserialize(const pugi::xml_node& element);

  bool operator==(const SlotSettings&) const = default;
};

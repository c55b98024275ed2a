/*
 * Holds one slot's contents as a flat, ordered list of typed records and converts that list to and
 * from XML. Three file-local helpers do the searching and replacing, and the accessors are thin
 * calls into them, so chip, block and modifier are told apart only by each record's type field.
 * Order matters: lookups return the first match, setters append at the end, and Serialize writes
 * records as they stand. Lookups return pointers into the vector, so a later setter call or
 * insertion can invalidate them.
 */
#include "match3/field/slot_settings.h"

#include <algorithm>

#include "host/text/number_format.h"
#include "match3/field/i_chip.h"
#include "match3/field/i_slot_content.h"
#include "match3/session/record_xml.h"

// ---- SlotContent ------------------------------------------------------------

LevelParameter& SlotContent::operator[](std::string_view parameterName) {
  return LevelParameter::FindOrAdd(parameters, parameterName);
}

bool SlotContent::HasParameter(std::string_view parameterName) const {
  return LevelParameter::Contains(parameters, parameterName);
}

SlotContent::Type SlotContent::GetContentType(const ISlotContent* content) {
  // The casts are tried in this order, so an object deriving from two of these bases gets the
  // first match. A null pointer fails each cast and ends as Unknown.
  if (dynamic_cast<const IChip*>(content) != nullptr) return Type::Chip;
  if (dynamic_cast<const IBlock*>(content) != nullptr) return Type::Block;
  if (dynamic_cast<const ISlotModifier*>(content) != nullptr) return Type::Modifier;
  return Type::Unknown;
}

pugi::xml_node SlotContent::Serialize(pugi::xml_node parent, std::string_view elementName) const {
  pugi::xml_node element = parent.append_child(std::string(elementName).c_str());
  element.append_attribute("name").set_value(name.c_str());
  // The type is stored as its number, "1" for a Block, so renumbering the enum would change the
  // meaning of data already written.
  element.append_attribute("type").set_value(host::text::ToString(static_cast<int>(type)).c_str());
  for (const auto& parameter : parameters) parameter.Serialize(element, "p");
  return element;
}

SlotContent SlotContent::Deserialize(const pugi::xml_node& element) {
  static constexpr std::string_view kOwner = "SlotContent";
  SlotContent record;
  record.name = record_xml::Required(element, "name", kOwner);
  record.type = static_cast<Type>(record_xml::RequiredInt(element, "type", kOwner));
  for (pugi::xml_node p : element.children("p")) record.parameters.push_back(LevelParameter::Deserialize(p));
  return record;
}

// ---- SlotSettings -----------------------------------------------------------

namespace {

// List is deduced as a const or non-const vector and the return type follows it, so one body
// serves both overloads. The front() call is never evaluated, which makes an empty list fine.
template <class List>
auto FirstOfType(List& content, SlotContent::Type type) -> decltype(&content.front()) {
  for (auto& record : content)
    if (record.type == type) return &record;
  return nullptr;
}

void SetOfType(std::vector<SlotContent>& content, SlotContent::Type type, std::optional<SlotContent> value) {
  // Erasing comes first and takes out duplicates too, so passing no value is how a caller removes
  // the type altogether.
  std::erase_if(content, [type](const SlotContent& record) { return record.type == type; });
  if (!value) return;
  // The caller's type is overwritten; otherwise a value tagged Modifier, passed to SetChip, would
  // not be found by chip() afterwards.
  value->type = type;
  content.push_back(std::move(*value));
}

template <class List>
auto FirstNamed(List& content, std::string_view name, bool modifiersOnly) -> decltype(&content.front()) {
  for (auto& record : content)
    if (record.name == name && (!modifiersOnly || record.type == SlotContent::Type::Modifier)) return &record;
  return nullptr;
}

}  // namespace

SlotContent* SlotSettings::chip() { return FirstOfType(content, SlotContent::Type::Chip); }
const SlotContent* SlotSettings::chip() const { return FirstOfType(content, SlotContent::Type::Chip); }
SlotContent* SlotSettings::block() { return FirstOfType(content, SlotContent::Type::Block); }
const SlotContent* SlotSettings::block() const { return FirstOfType(content, SlotContent::Type::Block); }

SlotContent* SlotSettings::current() {
  SlotContent* b = block();
  return b ? b : chip();
}

const SlotContent* SlotSettings::current() const {
  const SlotContent* b = block();
  return b ? b : chip();
}

void SlotSettings::SetChip(std::optional<SlotContent> value) {
  SetOfType(content, SlotContent::Type::Chip, std::move(value));
}

void SlotSettings::SetBlock(std::optional<SlotContent> value) {
  SetOfType(content, SlotContent::Type::Block, std::move(value));
}

SlotContent* SlotSettings::GetModifier(std::string_view name) { return FirstNamed(content, name, true); }

bool SlotSettings::HasContent(std::string_view name) const { return FirstNamed(content, name, false) != nullptr; }

SlotContent* SlotSettings::GetSlotContent(std::string_view name) { return FirstNamed(content, name, false); }

SlotSettings SlotSettings::Clone() const {
  SlotSettings copy(position);
  for (const auto& record : content) copy.content.push_back(record.Clone());
  // Re-setting moves the chip and then the block record to the end of the list.
  if (const SlotContent* c = copy.chip()) copy.SetChip(c->Clone());
  // With [Box, Chip, Ice], where Box is the block, the chip step gives [Box, Ice, Chip] and this
  // one [Ice, Chip, Box]. Swapping the two steps would leave the chip last.
  if (const SlotContent* b = copy.block()) copy.SetBlock(b->Clone());
  return copy;
}

pugi::xml_node SlotSettings::Serialize(pugi::xml_node parent, std::string_view elementName) const {
  pugi::xml_node element = parent.append_child(std::string(elementName).c_str());
  element.append_attribute("position").set_value(position.ToString().c_str());
  for (const auto& record : content) record.Serialize(element, "c");
  return element;
}

SlotSettings SlotSettings::Deserialize(const pugi::xml_node& element) {
  SlotSettings record(record_xml::RequiredCoord(element, "position", "SlotSettings"));
  for (pugi::xml_node c : element.children("c")) record.content.push_back(SlotContent::Deserialize(c));
  return record;
}

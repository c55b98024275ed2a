/*
 * Keeps the per-cell entries of an extension record in a list, with a lazily built map from
 * position to list index beside it, and converts the record to and from two XML forms. The indexed
 * calls go through BuildIndex, which also cuts the list to one entry per position, while GetSlot
 * and both Serialize overloads read the list as it stands. The map stores list indexes, so code
 * that reorders or shortens the list must drop or rebuild it.
 */
#include "match3/session/level_extension.h"

#include <string>

#include "core/content.h"
#include "match3/session/record_xml.h"

using Kestav::GameCore::int2;
using Info = ILevelExtension::LevelExtensionInfo;

Info::LevelExtensionInfo(const LevelExtensionInfo& other)
    : template_(other.template_), levelParameters(other.levelParameters), slotParameters(other.slotParameters) {}

Info& Info::operator=(const LevelExtensionInfo& other) {
  if (this != &other) {
    template_ = other.template_;
    levelParameters = other.levelParameters;
    slotParameters = other.slotParameters;
    // The old index describes the replaced list, and BuildIndex returns early while one exists, so
    // keeping it would send Get to wrong entries.
    _slotDictionary.reset();
  }
  return *this;
}

SlotExtension* Info::GetSlot(int2 coord) {
  for (auto& entry : slotParameters)
    if (entry.coord == coord) return &entry;
  return nullptr;
}

void Info::BuildIndex() {
  if (_slotDictionary) return;
  std::vector<SlotExtension> unique;
  std::unordered_map<int2, std::size_t> index;
  for (auto& entry : slotParameters) {
    // emplace refuses a position already seen, so the first entry wins. With positions P, Q, P the
    // list shrinks to two entries, indexed 0 and 1.
    if (index.emplace(entry.coord, unique.size()).second) unique.push_back(std::move(entry));
  }
  slotParameters = std::move(unique);
  _slotDictionary = std::move(index);
}

SlotExtension* Info::Get(int2 coord, bool createIfNeeded) {
  BuildIndex();
  auto it = _slotDictionary->find(coord);
  if (it != _slotDictionary->end()) return &slotParameters[it->second];
  if (!createIfNeeded) return nullptr;
  // The size before the append is the new entry's index: with three entries it is 3.
  _slotDictionary->emplace(coord, slotParameters.size());
  return &slotParameters.emplace_back(coord);
}

void Info::Set(int2 coord, std::optional<SlotExtension> value) {
  if (value && value->coord != coord) return;
  BuildIndex();
  std::erase_if(slotParameters, [&](const SlotExtension& entry) { return entry.coord == coord; });
  if (value) slotParameters.push_back(std::move(*value));
  // Positions after the removed entry moved down: index them afresh.
  _slotDictionary.reset();
  BuildIndex();
}

bool Info::ContainsSlot(const std::function<bool(const SlotExtension&)>& match) {
  return FindSlot(match) != nullptr;
}

SlotExtension* Info::FindSlot(const std::function<bool(const SlotExtension&)>& match) {
  // The map is not searched here; building it removes repeated positions, so match sees the same
  // entries that Get can return.
  BuildIndex();
  for (auto& entry : slotParameters)
    if (match(entry)) return &entry;
  return nullptr;
}

void Info::ClearSlots() {
  slotParameters.clear();
  // An empty map is a valid index of an empty list, so the next Get has nothing to build.
  _slotDictionary.emplace();
}

pugi::xml_node Info::Serialize(pugi::xml_node parent, std::string_view elementName) const {
  pugi::xml_node element = parent.append_child(std::string(elementName).c_str());
  ILevelExtension* kind = template_.get();
  // Without a template the element stays bare, and CteateAndDeserialize reads it back as no record
  // because "type" is missing.
  if (kind == nullptr) return element;
  element.append_attribute("type").set_value(kind->name().c_str());
  for (const auto& entry : slotParameters) entry.Serialize(element.append_child("slot"));
  for (const auto& parameter : levelParameters) parameter.Serialize(element, "level");
  return element;
}

std::optional<Info> Info::CteateAndDeserialize(const pugi::xml_node& element) {
  pugi::xml_attribute type = element.attribute("type");
  if (!type) return std::nullopt;
  Info record(Kestav::GameCore::Content::GetTemplate<ILevelExtension>(type.value()));
  for (pugi::xml_node child : element.children()) {
    if (std::string_view(child.name()) == "slot")
      record.slotParameters.push_back(SlotExtension::Deserialize(child));
    else if (std::string_view(child.name()) == "level")
      record.levelParameters.push_back(LevelParameter::Deserialize(child));
  }
  return record;
}

void Info::Serialize(pugi::xml_node element) const {
  pugi::xml_node info = element.append_child("info");
  for (const auto& entry : slotParameters) entry.Serialize(info.append_child("slot"));
  for (const auto& parameter : levelParameters) parameter.Serialize(info, "level");
}

void Info::Deserialize(const pugi::xml_node& element) {
  pugi::xml_node info = element.child("info");
  if (!info) record_xml::Fail("ILevelExtension.LevelExtensionInfo", "no \"info\" child");
  // The entries below are appended behind the index's back. The next indexed call rebuilds it, and
  // an entry already in the list then wins over a loaded one at the same position.
  _slotDictionary.reset();
  for (pugi::xml_node child : info.children("slot")) slotParameters.push_back(SlotExtension::Deserialize(child));
  for (pugi::xml_node child : info.children("level")) levelParameters.push_back(LevelParameter::Deserialize(child));
}

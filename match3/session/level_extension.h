#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/int2.h"
#include "core/live_content.h"
#include "host/core/ref.h"
#include "match3/field/slot_extension.h"
#include "match3/session/level_parameter.h"

// A level-wide feature of the board made from an extension record when the
// field is built (gravity directions, walls, dialogues).
class ILevelExtension : public Kestav::GameCore::ILiveContent {
 public:
  // An extension record of a design: the template, its level parameters and
  // its per-cell entries.
  class LevelExtensionInfo {
   public:
    host::Ref<ILevelExtension> template_;  // none when the type name is not registered
    std::vector<LevelParameter> levelParameters;
    std::vector<SlotExtension> slotParameters;

    LevelExtensionInfo() = default;
    explicit LevelExtensionInfo(ILevelExtension* _template) : template_(_template) {}
    // Copies drop the index; each builds its own on first use.
    LevelExtensionInfo(const LevelExtensionInfo& other);
    LevelExtensionInfo& operator=(const LevelExtensionInfo& other);
    LevelExtensionInfo(LevelExtensionInfo&&) noexcept = default;
    LevelExtensionInfo& operator=(LevelExtensionInfo&&) noexcept = default;

    // The first entry at that position, in list order; does not use the index.
    SlotExtension* GetSlot(Kestav::GameCore::int2 coord);
    // The entry at that position through the index, built on first use (which
    // keeps only the first entry of each position); when none exists and
    // createIfNeeded, a new one is appended. Valid until the list changes.
    SlotExtension* Get(Kestav::GameCore::int2 coord, bool createIfNeeded);

    // Level editing. Set: no value removes the entry at that position; a
    // value at another position changes nothing; else it replaces the entry
    // there (appended at the end).
    void Set(Kestav::GameCore::int2 coord, std::optional<SlotExtension> value);
    bool ContainsSlot(const std::function<bool(const SlotExtension&)>& match);
    // The first matching entry (one per position), or none.
    SlotExtension* FindSlot(const std::function<bool(const SlotExtension&)>& match);
    void ClearSlots();
    // Drops the index; the next indexed use builds it anew.
    void Refresh() { _slotDictionary.reset(); }
    std::vector<SlotExtension>::iterator begin() { return slotParameters.begin(); }
    std::vector<SlotExtension>::iterator end() { return slotParameters.end(); }

    LevelExtensionInfo Clone() const { return *this; }

    // Level-file form: "type" (when there is a template), then one "slot"
    // per entry and one "level" per level parameter.
    pugi::xml_node Serialize(pugi::xml_node parent, std::string_view elementName) const;
    // None for an element without "type"; an unknown type gives no template.
    // Throws Kestav::GameCore::FormatError for a bad entry or parameter.
    static std::optional<LevelExtensionInfo> CteateAndDeserialize(const pugi::xml_node& element);

    // Saved-level form: an "info" child with the entries and level parameters.
    void Serialize(pugi::xml_node element) const;
    // Appends the "info" child's entries and parameters; throws FormatError
    // when there is no "info".
    void Deserialize(const pugi::xml_node& element);

   private:
    void BuildIndex();
    std::optional<std::unordered_map<Kestav::GameCore::int2, std::size_t>> _slotDictionary;
  };

  LevelExtensionInfo info;

  // Applies the extension to the freshly built field.
  virtual void Setup(const LevelExtensionInfo& record) { (void)record; }
  // Called on the template during a restore.
  virtual void Deserialize(const pugi::xml_node& xml, LevelExtensionInfo& record) {
    record.Deserialize(xml);
  }
  // Called on the live object when the level is saved.
  virtual void Serialize(pugi::xml_node xml) const { info.Serialize(xml); }
};

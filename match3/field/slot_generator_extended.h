#pragma once

#include <pugixml.hpp>

#include <vector>

#include "host/core/routine.h"
#include "match3/field/i_slot_content.h"
#include "match3/field/slot_settings.h"

// A generator that drops any slot content: each try picks one of its cases
// at random by weight and makes the content the case's record describes.
class SlotGeneratorExtended : public ISlotModifier, public INeedToBeSetup {
 public:
  // The parameter of a case's record that carries the case's weight.
  static constexpr const char* weight_parameter = "_weight";
  // Name of the saved element of one case, and the prefix of the design
  // parameters the saved cases come back in ("case1", "case2" ...).
  static constexpr const char* kCaseElement = "case";

  class Case {
   public:
    SlotContent content;
    float weight = 1.0f;

    // Writes the weight into the record's weight parameter, then appends the
    // record to the parent as a "case" element.
    pugi::xml_node Serialize(pugi::xml_node parent);
  };

  std::vector<Case> cases;
  // Seconds between two tries.
  float delay = 0.2f;

  // Every parameter of the record holds one case as the text of a content
  // element; a text that is no such element is logged and left out. Then
  // starts dropping.
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  void OnSetup(Slot* slot) override { (void)slot; }

  void Serialize(pugi::xml_node xml) override;
  // The i-th "case" child (from 1) becomes the text of the record's
  // parameter "case" + i.
  void Deserialize(pugi::xml_node xml, SlotContent& info) override;

  // The editing view's tag: a content record of the slot is a "GeneratorExtended".
  static bool IsTagVisible(const SlotSettings& slot);

 private:
  host::Routine Routine();
  // Makes the case's content into the slot; nothing when its name is no
  // registered slot-content template.
  void Drop(Slot* slot, const Case& picked);
};

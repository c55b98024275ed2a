#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "host/core/ref.h"
#include "host/core/routine.h"
#include "match3/content/i_default_slot_content.h"
#include "match3/field/generated_chip_controller.h"
#include "match3/field/i_chip.h"
#include "match3/field/i_slot_content.h"
#include "match3/field/item_color.h"

class LevelDesign;
class LevelRule;
class SlotSettings;

// Refills its slot: whenever the slot is empty while the board settles, it
// drops a chip every `delay` seconds: a plain chip of a charged colour, else
// a generated kind whose rule fires, else the level's plain chip.
class SlotGenerator : public ISlotModifier, public IDefaultSlotContent, public INeedToBeSetup {
 public:
  // Name of the saved-level element and of the design parameter that carry
  // the charge of one generator.
  static constexpr const char* kChargeElement = "charge";

  // Colours of the next plain chips, first first; one is used per drop.
  std::vector<ItemColor> charge;
  // Declared by the kind; nothing reads it.
  host::Ref<IChip> chip;
  // Seconds between two tries.
  float delay = 0.2f;

  // The generation rules of every generated kind, shared by all generators,
  // built once (InitializeContent). Templates in registry order.
  static inline bool initialized = false;
  static inline std::vector<std::pair<host::Ref<IChip>, std::shared_ptr<GeneratedWithProbability>>>
      probabilityTemplates;
  static inline std::vector<std::pair<host::Ref<IChip>, std::shared_ptr<GeneratedWithCondition>>>
      conditionTemplates;
  // The probability kinds, then the condition kinds; a kind in both keeps its
  // first place and takes the condition rule.
  static inline std::vector<std::pair<host::Ref<IChip>, std::shared_ptr<GeneratedChipController>>>
      generatedChips;

  // Builds the rules when not built yet.
  void Awake() override;
  // Counts the generator among the listed ones, which AnyEmpty looks at.
  void Initialize() override;
  void OnKill() override;

  // Reads this generator's probabilities, conditions and (restored) charge
  // from its design record, then starts dropping.
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  void OnSetup(Slot* slot) override { (void)slot; }

  void Serialize(pugi::xml_node xml) override;
  // Called on the template by the saved-level reader: turns the saved
  // element back into the record's parameters. The charge goes into the
  // record too, so it reaches only the generator made from that record.
  void Deserialize(pugi::xml_node xml, SlotContent& info) override;

  // Whether a generator may be the default content of a slot newly added to
  // the design: never on a pair-evolve level; on the top row (of the deep
  // height on a deep level) always, below it only where no slot stands
  // directly above.
  bool CanBeSetInNewSlot(const LevelDesign& design, const SlotSettings& slot) const override;

  // (Re)builds the rules from the chip templates of the template registry.
  static void InitializeContent();
  // The editing view's tag: a content record of the slot is a "Generator".
  static bool IsTagVisible(const SlotSettings& slot);

  // Some listed generator's slot holds neither a chip nor a block (the board
  // is not refilled yet). Asks the few generators, not every live object.
  static bool AnyEmpty();

 private:
  host::Routine Routine();

  // The generators registered and not killed; destroyed ones read as empty.
  static inline std::vector<host::Ref<SlotGenerator>> listed_;
};

// What the generators share: whether a try may drop now. Switches an idle
// board (Wait) to Gravity; true only in Gravity, while the session assistant
// is on, the slot is free and no gravity locker is alive.
bool GeneratorMayDrop(const Slot* slot);

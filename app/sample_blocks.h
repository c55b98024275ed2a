#pragma once

#include <pugixml.hpp>

#include "host/core/event.h"
#include "host/core/routine.h"
#include "host/data/type_registry.h"
#include "match3/field/big_object.h"
#include "match3/field/i_slot_content.h"

// The big block the sample levels name ("BigBlock"): a stone over two by two
// cells of one to three layers that holds no chip, which no kind of the
// catalogue covers (its big blocks are never destroyed). No match can reach
// a cell without a chip, so the stone is hit by the matches beside it: every
// chip destroyed by a match one straight step from a cell it covers hits it
// once (one layer peeled, the last one breaks it). Bombs and boosters hit it
// through its slots as well.
class SampleBigBlock : public IBigBlock, public ILayered, public IDestroyable, public INeedToBeSetup {
 public:
  static constexpr int kMaxLayers = 3;

  int layers = 1;

  // Listens to the destruction of contents while the block lives.
  void Initialize() override;
  void OnKill() override;
  // The AI players favour moves beside a block that a match can break.
  int GetAssessOnSideOf(Slot* slot) override {
    (void)slot;
    return 10;
  }
  int GetLayerCount() const override { return kMaxLayers; }
  int layer() const override { return layers; }
  void SetLayer(int value) override;
  void OnChangeLayer(int value) override;
  int destroyLayerReward() const override { return 1; }
  // The last layer goes with the same show as the others; nothing is waited for.
  host::Routine Destroying() override;
  int destroyReward() const override { return 3; }
  bool CanItContainChip() override { return false; }
  void Serialize(pugi::xml_node xml) override;
  void Deserialize(pugi::xml_node xml, SlotContent& info) override;
  // The record's layer count, limited to 1..kMaxLayers.
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  void OnSetup(Slot* slot) override { (void)slot; }

  // A chip destroyed by a match next to the block hits the block's slot.
  void OnContentDestroyed(ISlotContent* content);

 private:
  host::ScopedConnection destroyed_;
};

// "SampleBigBlock" (IBigBlock).
void RegisterSampleBlockTypes(host::TypeRegistry& registry);

#pragma once

#include <pugixml.hpp>

#include "core/int2.h"
#include "host/core/event.h"
#include "host/core/routine.h"
#include "host/data/type_registry.h"
#include "match3/field/big_object.h"
#include "match3/field/i_slot_content.h"

// The blocks the sample levels name ("SimpleBlock", "BigBlock"): crates and
// stones of one to three layers that hold no chip, standing in for the
// catalogue's chipless layered blocks until it has them. No match can reach
// a cell without a chip, so such a block is hit by the matches beside it:
// every chip destroyed by a match one straight step from a cell the block
// covers hits the block once (one layer peeled, the last one breaks it).
// Bombs and boosters hit it through its slots as well.
template <class Base>
class LayeredShell : public Base, public ILayered, public IDestroyable, public INeedToBeSetup {
 public:
  static constexpr int kMaxLayers = 3;
  static constexpr const char* kLayerParameter = "layer";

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
  // Whether the cell is covered by the block or a straight step from a covered cell.
  bool Beside(const Kestav::GameCore::int2& cell);

  host::ScopedConnection destroyed_;
};

class SampleBlock : public LayeredShell<IBlock> {};
class SampleBigBlock : public LayeredShell<IBigBlock> {};

// "SampleBlock" (IBlock) and "SampleBigBlock" (IBigBlock).
void RegisterSampleBlockTypes(host::TypeRegistry& registry);

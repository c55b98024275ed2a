#pragma once

#include <pugixml.hpp>

#include "host/core/routine.h"
#include "host/data/type_registry.h"
#include "match3/field/big_object.h"
#include "match3/field/i_slot_content.h"

// The plain blocks the sample levels name ("SimpleBlock", "BigBlock"): a
// shell of one to three layers that peels one layer per hit and holds no
// chip. The kit's catalogue has no block kinds of its own yet; these are the
// smallest kinds the sample levels can be played with.
template <class Base>
class LayeredShell : public Base, public ILayered, public IDestroyable, public INeedToBeSetup {
 public:
  static constexpr int kMaxLayers = 3;
  static constexpr const char* kLayerParameter = "layer";

  int layers = 1;

  int GetLayerCount() const override { return kMaxLayers; }
  int layer() const override { return layers; }
  void SetLayer(int value) override;
  void OnChangeLayer(int value) override { (void)value; }
  int destroyLayerReward() const override { return 10; }
  host::Routine Destroying() override;
  int destroyReward() const override { return 20; }
  bool CanItContainChip() override { return false; }
  void Serialize(pugi::xml_node xml) override;
  void Deserialize(pugi::xml_node xml, SlotContent& info) override;
  // The record's layer count, limited to 1..kMaxLayers.
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  void OnSetup(Slot* slot) override { (void)slot; }
};

class SampleBlock : public LayeredShell<IBlock> {};
class SampleBigBlock : public LayeredShell<IBigBlock> {};

// "SampleBlock" (IBlock) and "SampleBigBlock" (IBigBlock).
void RegisterSampleBlockTypes(host::TypeRegistry& registry);

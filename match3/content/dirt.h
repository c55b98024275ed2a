#pragma once

#include <map>

#include "host/core/event.h"
#include "host/core/ref.h"
#include "match3/content/region_renderer.h"
#include "match3/field/i_slot_content.h"

// Up to three layers of dirt under the chip, cleaned from the edges inwards:
// a hit group that covers this cell and a cleaner one removes a layer. Plain
// hits leave it. All dirt of the board is drawn as one region mesh per depth.
class Dirt : public ISlotModifier, public ILayered, public IDestroyable, public INeedToBeSetup {
 public:
  host::Ref<SlotRenderer> slotRenderer;
  // The meshes of the board by depth (1, 2, 3).
  static inline BoardLocal<std::map<int, host::Ref<SlotRenderer>>> renderers;
  // Cleanings owed that the next hit carries out.
  int clean = 0;
  int _layer = 1;

  void Initialize() override;
  void OnKill() override;
  int Hit(const HitContext* hitContext) override;
  void Serialize(pugi::xml_node xml) override;
  void Deserialize(pugi::xml_node xml, SlotContent& info) override;
  int GetLayerCount() const override { return 3; }
  int layer() const override { return _layer; }
  void SetLayer(int value) override { _layer = value; }
  void OnChangeLayer(int layer) override;
  int destroyLayerReward() const override { return 0; }
  host::Routine Destroying() override;
  int destroyReward() const override { return 3; }
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  void OnSetup(Slot* slot) override;

  void OnHitSolution(const HitContext& context);
  // Redraws the meshes over the live dirt, making them first when needed.
  void Rebuild();
  // Makes the meshes when the board has none, or lost one.
  void EmitRenderer();
  [[nodiscard]] host::Routine Creating(bool rebuild);

  // The live dirt of the slot that is not destroying, or none.
  static Dirt* LiveIn(const Slot* slot);

 private:
  // The cells of the live dirt that is not destroying with at least `depth` layers.
  static std::shared_ptr<std::vector<Kestav::GameCore::int2>> Cells(int depth);

  host::ScopedConnection solutions_;
};

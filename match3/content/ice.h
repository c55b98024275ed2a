#pragma once

#include "host/core/event.h"
#include "host/core/ref.h"
#include "match3/content/region_renderer.h"
#include "match3/field/i_slot_content.h"

// Ice over a chip, broken by one hit: a chip matched beside it or a hit on
// its slot. All ice of the board is drawn as one region mesh.
class Ice : public IBlock, public IDestroyable, public INeedToBeSetup {
 public:
  host::Ref<SlotRenderer> slotRenderer;
  static inline BoardLocal<host::Ref<SlotRenderer>> renderer;
  // Whether some ice started breaking since the ice reaction last looked; the
  // reaction clears it.
  static inline BoardLocal<bool> crushed;

  void Initialize() override;
  void OnKill() override;
  int GetAssessOnSideOf(Slot* slot) override {
    (void)slot;
    return 15;
  }
  void Serialize(pugi::xml_node xml) override { (void)xml; }
  void Deserialize(pugi::xml_node xml, SlotContent& info) override {
    (void)xml;
    (void)info;
  }
  bool CanItContainChip() override { return true; }
  host::Routine Destroying() override;
  int destroyReward() const override { return 1; }
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  void OnSetup(Slot* slot) override;

  void OnChipDestroyed(ISlotContent* content);
  // Makes the board's mesh over the design's ice when it has none.
  void EmitRenderer();
  // Redraws the mesh over the live ice.
  void Rebuild();
  [[nodiscard]] host::Routine Creating();

 private:
  host::ScopedConnection destroyed_;
};

// A block without chip that never goes; drawn as one region mesh.
class UndeadBlocker : public IBlock, public INeedToBeSetup {
 public:
  host::Ref<SlotRenderer> slotRenderer;
  static inline BoardLocal<host::Ref<SlotRenderer>> renderer;

  void Serialize(pugi::xml_node xml) override { (void)xml; }
  void Deserialize(pugi::xml_node xml, SlotContent& info) override {
    (void)xml;
    (void)info;
  }
  bool CanItContainChip() override { return false; }
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  void OnSetup(Slot* slot) override { (void)slot; }
};

class SlotSettings;

// Water under the chip that never goes; the water reaction lets it swallow
// the chips standing in it. Drawn as one region mesh.
class Water : public ISlotModifier, public INeedToBeSetup {
 public:
  host::Ref<SlotRenderer> slotRenderer;
  // Played by the water reaction.
  host::Ref<host::GameObject> waveEffect;
  static inline BoardLocal<host::Ref<SlotRenderer>> renderer;

  std::vector<std::string> GetSoundNames() override { return {"Drop"}; }
  std::vector<std::string> GetAnimationNames() override { return {"Drop"}; }
  void Serialize(pugi::xml_node xml) override { (void)xml; }
  void Deserialize(pugi::xml_node xml, SlotContent& info) override {
    (void)xml;
    (void)info;
  }
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  void OnSetup(Slot* slot) override { (void)slot; }

  // For design tools: whether the record holds water.
  static bool IsTagVisible(const SlotSettings& slot);
};

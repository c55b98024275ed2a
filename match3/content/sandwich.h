#pragma once

#include <vector>

#include "host/core/event.h"
#include "host/core/ref.h"
#include "host/core/transform.h"
#include "host/render/particles.h"
#include "match3/field/i_effect.h"
#include "match3/field/i_slot_content.h"

// A chipless block built of stacked layer objects; each hit sheds the top
// one, letting its effect fly off, and the last hit breaks the block. No
// match reaches its cell, so the matches beside it hit it.
class Sandwich : public IBlock, public ILayered, public IDestroyable, public INeedToBeSetup {
 public:
  // One per layer, lowest first; shed ones read as missing.
  std::vector<host::Ref<host::GameObject>> layerObjects;
  int _layer = 1;

  void Initialize() override;
  void OnKill() override;
  int GetAssessOnSideOf(Slot* slot) override {
    (void)slot;
    return 10;
  }
  void Serialize(pugi::xml_node xml) override;
  void Deserialize(pugi::xml_node xml, SlotContent& info) override;
  bool CanItContainChip() override { return false; }
  int GetLayerCount() const override { return static_cast<int>(layerObjects.size()); }
  int layer() const override { return _layer; }
  void SetLayer(int value) override { _layer = value; }
  void OnChangeLayer(int layer) override;
  int destroyLayerReward() const override { return 1; }
  host::Routine Destroying() override;
  int destroyReward() const override { return 3; }
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  void OnSetup(Slot* slot) override { (void)slot; }

  void OnContentDestroyed(ISlotContent* content);

 private:
  host::ScopedConnection destroyed_;
};

// A sandwich whose layers are effects that fly off as they are shed; its
// look turns and mirrors on every other cell so neighbours differ.
class AfterEffectSandwich : public IBlock, public ILayered, public IDestroyable, public INeedToBeSetup {
 public:
  // One per layer, lowest first; shed entries are cleared.
  std::vector<host::Ref<IEffect>> Layers;
  host::Ref<host::Transform> OddMirroringT;
  int _layer = 1;

  void Initialize() override;
  void OnKill() override;
  int GetAssessOnSideOf(Slot* slot) override {
    (void)slot;
    return 25;
  }
  void Serialize(pugi::xml_node xml) override;
  void Deserialize(pugi::xml_node xml, SlotContent& info) override;
  bool CanItContainChip() override { return false; }
  int GetLayerCount() const override { return static_cast<int>(Layers.size()); }
  int layer() const override { return _layer; }
  void SetLayer(int value) override { _layer = value; }
  void OnChangeLayer(int layer) override;
  int destroyLayerReward() const override { return 1; }
  host::Routine Destroying() override;
  int destroyReward() const override { return 3; }
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  void OnSetup(Slot* slot) override { (void)slot; }

  void OnContentDestroyed(ISlotContent* content);

  // Whether the look is turned and mirrored in the cell.
  static bool IsMirroredAt(int x, int y);

 private:
  host::ScopedConnection destroyed_;
};

// Marks a layer object of an after-effect sandwich; it only holds its
// particle system.
class AfterEffectSandwichLayer : public host::Component {
 public:
  host::Ref<host::ParticleSystem> EffectPx;
};

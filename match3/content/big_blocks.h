#pragma once

#include <string>
#include <vector>

#include "core/int2.h"
#include "core/sorting_layer_and_order.h"
#include "host/core/event.h"
#include "host/core/ref.h"
#include "host/render/renderer.h"
#include "match3/content/i_goal_exclusive.h"
#include "match3/field/big_object.h"
#include "match3/field/node_effect.h"

class IChip;

// A shell over two by two cells that nothing breaks. Each hit, from a chip
// matched beside it or on one of its cells, sends a pearl to a random plain
// chip of the board.
class Shell : public IBigBlock, public INeedToBeSetup {
 public:
  // Carries the pearl; without it (or without an emitter) the pearl lands at once.
  host::Ref<NodeEffect> nodeEffect;
  host::Ref<host::Transform> emitter;
  // The chip each hit puts on the board.
  host::Ref<IChip> reference;
  // The cells whose matched chips hit the shell.
  std::vector<host::Ref<Slot>> hitterSlots;

  void Initialize() override;
  void OnKill() override;
  std::vector<std::string> GetSoundNames() override { return {"Hit"}; }
  std::vector<std::string> GetAnimationNames() override { return {"Hit"}; }
  int Hit(const HitContext* hitContext) override;
  void Serialize(pugi::xml_node xml) override { (void)xml; }
  void Deserialize(pugi::xml_node xml, SlotContent& info) override {
    (void)xml;
    (void)info;
  }
  bool CanItContainChip() override { return false; }
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  void OnSetup(Slot* slot) override;

  void OnContentDestroyed(ISlotContent* content);
  void EditPearl();

 private:
  host::ScopedConnection destroyed_;
};

// A gummy bear of `size` cells hidden under dirt: hits do nothing while live
// dirt covers any of its cells; then the next hit frees it and its picture
// flies to the gummy-bear goal.
class GummyBear : public IBigModifier, public IGoalExclusive, public IDestroyable {
 public:
  Kestav::GameCore::SortingLayerAndOrder cleanSorting;
  // Cells across and up from the lower-left one; a size short of one cell
  // either way covers the default.
  static constexpr Kestav::GameCore::int2 kDefaultSize{2, 3};
  Kestav::GameCore::int2 size = kDefaultSize;
  host::Ref<host::SpriteRenderer> icon;

  void Initialize() override;
  int Hit(const HitContext* hitContext) override;
  void Serialize(pugi::xml_node xml) override { (void)xml; }
  void Deserialize(pugi::xml_node xml, SlotContent& info) override {
    (void)xml;
    (void)info;
  }
  std::vector<Kestav::GameCore::int2> Shape() override;
  bool IsCompatibleWithGoal(const ILevelGoal* goal) const override;
  host::Routine Destroying() override;
  int destroyReward() const override { return 10; }
};

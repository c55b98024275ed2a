#pragma once

#include <memory>
#include <vector>

#include "host/core/ref.h"
#include "host/render/renderer.h"
#include "match3/content/i_goal_exclusive.h"
#include "match3/field/i_slot_content.h"

// A pane of one to three layers under the chip: every hit on its slot that
// no block takes peels one, the last breaks it.
class Glass : public ISlotModifier, public ILayered, public IDestroyable, public IGoalExclusive, public INeedToBeSetup {
 public:
  // The two pictures per layer count, index = layers left - 1.
  std::vector<std::shared_ptr<host::Sprite>> sprites;
  std::vector<std::shared_ptr<host::Sprite>> glasses;
  host::Ref<host::SpriteRenderer> renderer;
  host::Ref<host::SpriteRenderer> glass;
  int _layer = 1;

  void Serialize(pugi::xml_node xml) override;
  void Deserialize(pugi::xml_node xml, SlotContent& info) override;
  int GetLayerCount() const override { return 3; }
  int layer() const override { return _layer; }
  void SetLayer(int value) override { _layer = value; }
  void OnChangeLayer(int layer) override;
  int destroyLayerReward() const override { return 0; }
  host::Routine Destroying() override;
  int destroyReward() const override { return 3; }
  // Only a collection goal that counts this very glass.
  bool IsCompatibleWithGoal(const ILevelGoal* goal) const override;
  // A record's layer count outside 1..3 would show no picture: it is
  // clamped, and the slot is named in the log.
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  void OnSetup(Slot* slot) override { (void)slot; }

 private:
  void ShowPictures();
};

#pragma once

#include <string>
#include <vector>

#include "host/core/event.h"
#include "host/core/ref.h"
#include "host/render/text_mesh.h"
#include "host/ui/text.h"
#include "match3/field/i_slot_content.h"

// A lock over a chip that shows how many hits it still takes. Chips matched
// beside it and hits on its slot count it down; at the last one it frees its
// chip, which may fall at once.
class SideLockBlock : public IBlock, public ILayered, public IDestroyable, public INeedToBeSetup {
 public:
  host::Ref<host::TextMesh> counter;
  host::Ref<host::ui::Text> counterRichText;
  int counterValue = 0;

  void Initialize() override;
  void OnKill() override;
  std::vector<std::string> GetSoundNames() override;
  void Serialize(pugi::xml_node xml) override;
  void Deserialize(pugi::xml_node xml, SlotContent& info) override;
  bool CanItContainChip() override { return true; }
  int GetLayerCount() const override { return 99; }
  int layer() const override { return counterValue; }
  // Never below 0; the labels show the new value.
  void SetLayer(int value) override;
  void OnChangeLayer(int layer) override;
  int destroyLayerReward() const override { return 1; }
  host::Routine Destroying() override;
  int destroyReward() const override { return 1; }
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  void OnSetup(Slot* slot) override { (void)slot; }

  void OnContentDestroyed(ISlotContent* content);

 private:
  host::ScopedConnection destroyed_;
};

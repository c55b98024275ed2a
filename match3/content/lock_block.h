#pragma once

#include <string>
#include <vector>

#include "host/core/event.h"
#include "host/core/ref.h"
#include "host/render/text_mesh.h"
#include "host/ui/text.h"
#include "match3/field/i_slot_content.h"

// The coloured counter lock of chain levels. A chain of its colour runs
// through it; while drawn, its number counts down by the plain chips in the
// chain, and on release it loses that many layers at once. At 0 it breaks and
// frees its chip.
class LockBlock : public IBlock, public ILayered, public IColored, public IDestroyable, public INeedToBeSetup {
 public:
  host::Ref<host::TextMesh> counter;
  host::Ref<host::ui::Text> counterRichText;
  // Plain chips in the chain while the lock is pressed.
  int stack = 0;
  bool pressed = false;
  int _layer = 1;
  ItemColor _color = ItemColor::Unknown;
  // Layers the next hit removes; set when a chain is released.
  int damage = 0;

  void OnKill() override;
  std::vector<std::string> GetSoundNames() override;
  int GetAssessOnSideOf(Slot* slot) override {
    (void)slot;
    return 100;
  }
  void OnPress() override;
  void OnUnpress() override;
  int Hit(const HitContext* hitContext) override;
  void Serialize(pugi::xml_node xml) override;
  void Deserialize(pugi::xml_node xml, SlotContent& info) override;
  bool CanItContainChip() override { return true; }
  int GetLayerCount() const override { return 99; }
  int layer() const override { return _layer; }
  void SetLayer(int value) override { _layer = value; }
  void OnChangeLayer(int layer) override;
  int destroyLayerReward() const override { return 1; }
  ItemColor color() const override { return _color; }
  void SetColor(ItemColor value) override { _color = value; }
  host::Routine Destroying() override;
  int destroyReward() const override { return 1; }
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  void OnSetup(Slot* slot) override { (void)slot; }

  // Writes the number into both labels, where set.
  void SetCounterValue(int value);
  void OnReleaseStack(const std::vector<Slot*>& chain);
  void OnStackCountChanged();

 private:
  // The plain chips among the slots (their current content exactly a plain chip).
  static int PlainChips(const std::vector<Slot*>& slots);
  void ShowLabels(bool visible);
  void StopListening();

  host::ScopedConnection stackChanged_;
  host::ScopedConnection released_;
};

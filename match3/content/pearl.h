#pragma once

#include "framework/toolkit/min_max_range.h"
#include "framework/visuals/any_sprite.h"
#include "host/core/event.h"
#include "host/core/ref.h"
#include "match3/field/generated_chip_controller.h"
#include "match3/field/i_chip.h"
#include "match3/field/i_slot_content.h"
#include "match3/session/i_shuffled.h"

// A universal chip: it matches every colour. While it is pressed on a chain
// level it shows the colour of the chain being drawn; its colour stays
// Universal throughout.
class Pearl : public IChip, public IColored, public IDestroyable, public IGeneratedWithProbability, public IShuffled {
 public:
  // Base show, then follows the chain's colour until released.
  void OnPress() override;
  // Base show, stops following and shows the universal look again.
  void OnUnpress() override;
  void Serialize(pugi::xml_node xml) override { (void)xml; }
  void Deserialize(pugi::xml_node xml, SlotContent& info) override {
    (void)xml;
    (void)info;
  }

  ItemColor color() const override { return ItemColor::Universal; }
  // The colour of a pearl never changes.
  void SetColor(ItemColor value) override { (void)value; }

  // Released first, then the "Destroying" sound and clip; no score point.
  host::Routine Destroying() override;
  int destroyReward() const override { return 1; }

  // On a chain level: shows the chain's current colour. Nothing with any
  // other rule.
  void UpdateColor();
  bool listening() const { return stackListener_.Connected(); }

 private:
  host::ScopedConnection stackListener_;
};

// A pearl with a glow that pulses, out of step with its neighbours, and
// fades out once it is being destroyed.
class FlashingPearl : public Pearl, public INeedToBeSetup {
 public:
  // Its own transparency pulses; a glow whose parent fades fades with it.
  host::Ref<Zelvo::Visuals::AnySprite> GlowingSprite;
  // Seconds of one pulse.
  float GlowingTime = 1.0f;
  // The glow's transparency over a pulse.
  Zelvo::Common::MinMaxRange GlowingT = Zelvo::Common::MinMaxRange(0.0f, 1.0f);
  // Seconds into the pulse; below 0 the glow fades out.
  float glowingTimer = 0.0f;

  void OnStartDestroying() override;
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  void OnSetup(Slot* slot) override;
  void Update() override;

 private:
  void StartGlowing();
};

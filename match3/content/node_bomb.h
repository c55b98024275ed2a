#pragma once

#include <string>
#include <vector>

#include "core/int2.h"
#include "framework/visuals/any_sprite.h"
#include "host/core/ref.h"
#include "host/math/vector2.h"
#include "match3/field/hit_context.h"
#include "match3/field/i_chip.h"
#include "match3/field/i_slot_content.h"
#include "match3/rules/i_bomb.h"

class StrikeEffect;

// The colour bomb: gone off, it sends a strike to every slot of one colour
// and hits it there; combined with another bomb the strikes first turn the
// plain chips of that colour into copies of that bomb and set them off.
// Without a colour of its own it strikes a colour of the level's mask.
class NodeBomb : public IChip, public IBomb, public IMixable {
 public:
  // Its claim to run a combination (set on the template).
  int mixingPriority = 0;
  // The strike that flies to each target.
  host::Ref<StrikeEffect> rocketEffect;
  // The colour of the current blast, chosen anew by every blast.
  ItemColor targetColor = ItemColor::Unknown;

  // How long a strike waits after turning a chip into a bomb before it sets
  // that bomb off, in seconds.
  static constexpr float kEmitDelay = 0.3f;

  void Serialize(pugi::xml_node) override {}
  void Deserialize(pugi::xml_node, SlotContent&) override {}
  std::vector<Kestav::GameCore::int2> GetExplodingSlots() override { return {}; }
  // The blast alone, then the wait while any clip of the bomb plays.
  host::Routine Destroying() override;
  int destroyReward() const override { return 5; }

  int GetMixingLogicPriority() override { return mixingPriority; }
  // Sends every strike in its first step and ends; the strikes land later.
  host::Routine Mixing(IChip* secondChip) override;
  // With another colour bomb every slot whose content can be destroyed,
  // else every slot of the target colour; in the order of the active slots.
  virtual std::vector<Slot*> GetTargets(IChip* secondChip);

  // The landing of a strike that carries a bomb.
  static host::Routine EmitBomb(Slot* slot, IChip* bombReference, ItemColor color, HitContext context);
};

// A colour bomb with a colour of its own, which it strikes; it matches with
// chips of that colour.
class ColoredNodeBomb : public NodeBomb, public IColored, public INeedToBeSetup {
 public:
  ItemColor _color = ItemColor::Unknown;

  void Serialize(pugi::xml_node xml) override;
  void Deserialize(pugi::xml_node xml, SlotContent& info) override;
  ItemColor color() const override { return _color; }
  void SetColor(ItemColor value) override { _color = value; }

  // The record's colour.
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  // A real colour stays; any other is drawn from the level's colour mask.
  void OnSetup(Slot* slot) override;
};

// A coloured colour bomb the player taps, showing an icon of the level's
// icon set.
class ClickableColoredNodeBomb : public ColoredNodeBomb, public IClickableChip {
 public:
  // One icon template per icon set.
  std::vector<host::Ref<Zelvo::Visuals::AnySprite>> Icons;
  host::Vector2 IconOffset = host::Vector2(0.0f, 0.0f);
  float IconScale = 1.0f;
  // Holds the icon shown; made on first need.
  host::Ref<Zelvo::Visuals::AnySprite> IconContainer;
  host::Ref<Zelvo::Visuals::AnySprite> icon;

  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  void OnSetup(Slot* slot) override;
  bool IsClickable() override { return true; }
  int GetPotential() override { return 10; }

  // Shows the icon of the level's icon set (none while no set is chosen).
  void LoadIcon();
  // A copy of the icon container under the parent; with a sorting layer
  // name and an order of 0 or more, drawn on them.
  void CopyIcon(host::Transform* parent, const std::string& sortingLayerName, int sortingOrder);
  Zelvo::Visuals::AnySprite* GetIcon() const { return icon.get(); }
};

// A colour bomb variant that keeps its colour in a field of its own.
class NodeGrayBomb : public NodeBomb, public IColored, public INeedToBeSetup {
 public:
  // Its colour (the base's field of that name is the colour of a blast).
  ItemColor targetColor = ItemColor::Unknown;

  void Serialize(pugi::xml_node xml) override;
  void Deserialize(pugi::xml_node xml, SlotContent& info) override;
  std::vector<Slot*> GetTargets(IChip* secondChip) override;
  ItemColor color() const override { return targetColor; }
  void SetColor(ItemColor value) override { targetColor = value; }

  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  // Left as it is with a real colour; else painted with one of the mask.
  void OnSetup(Slot* slot) override;
};

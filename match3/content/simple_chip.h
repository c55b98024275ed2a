#pragma once

#include <string>
#include <vector>

#include "framework/visuals/any_sprite.h"
#include "host/core/ref.h"
#include "host/math/vector2.h"
#include "match3/content/i_default_slot_content.h"
#include "match3/field/i_chip.h"
#include "match3/field/i_slot_content.h"
#include "match3/session/i_shuffled.h"

// The plain coloured chip: the default content of a slot and what generators
// drop unless a special kind comes out.
class SimpleChip : public IChip,
                   public IColored,
                   public IDestroyable,
                   public IDefaultSlotContent,
                   public INeedToBeSetup,
                   public IShuffled {
 public:
  ItemColor _color = ItemColor::Unknown;

  void Serialize(pugi::xml_node xml) override;
  void Deserialize(pugi::xml_node xml, SlotContent& info) override;

  ItemColor color() const override { return _color; }
  void SetColor(ItemColor value) override { _color = value; }

  // One score point, then the "Destroying" sound and clip.
  host::Routine Destroying() override;
  int destroyReward() const override { return 1; }

  // Never on a pair-evolve level.
  bool CanBeSetInNewSlot(const LevelDesign& design, const SlotSettings& slot) const override;

  // The record's colour.
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  // A colour of the level's mask, drawn anew.
  void OnSetup(Slot* slot) override;
};

// A plain chip that shows an icon of the level's icon set on top.
class MultiIconSimpleChip : public SimpleChip {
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

  // Shows the icon of the level's icon set (none while no set is chosen).
  void LoadIcon();
  // A copy of the icon container under the parent, drawn opaque; with a
  // sorting layer name and an order of 0 or more, drawn on them.
  void CopyIcon(host::Transform* parent, const std::string& sortingLayerName, int sortingOrder);
  Zelvo::Visuals::AnySprite* GetIcon() const { return icon.get(); }
};

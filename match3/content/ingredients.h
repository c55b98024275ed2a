#pragma once

#include <string>
#include <vector>

#include "framework/visuals/any_sprite.h"
#include "host/core/ref.h"
#include "host/math/vector2.h"
#include "match3/content/i_goal_exclusive.h"
#include "match3/content/region_renderer.h"
#include "match3/field/chip_physic.h"
#include "match3/field/collection_effect.h"
#include "match3/field/generated_chip_controller.h"
#include "match3/field/i_chip.h"
#include "match3/field/i_slot_content.h"
#include "match3/session/reaction.h"

class SlotSettings;

// The chip an ingredient level asks to bring down to a holder cell. It has
// no colour, so no rule matches it, and only a hit on a holder cell reaches
// it.
class IngredientChip : public IChip,
                       public IDestroyable,
                       public IGeneratedWithCondition,
                       public IGoalExclusive {
 public:
  // A generator drops one only on a draw above this.
  static constexpr float kGenerationDraw = 0.4f;
  // The rule's match counter when the last ingredient began to break; the
  // ingredient reaction sets it back. Held per board, so a new level starts
  // without an old level's stamp.
  static inline BoardLocal<int> lastDestroyDate;

  int Hit(const HitContext* hitContext) override;
  void Serialize(pugi::xml_node xml) override { (void)xml; }
  void Deserialize(pugi::xml_node xml, SlotContent& info) override {
    (void)xml;
    (void)info;
  }
  host::Routine Destroying() override;
  int destroyReward() const override { return 1; }
  // The level's ingredients goal is not complete, fewer ingredients than
  // its active limit are on the board, none began to break in this match,
  // and the draw succeeds.
  bool GenerationCondition() override;
  bool IsCompatibleWithGoal(const ILevelGoal* goal) const override;

  // For design tools: whether the slot's generator may drop ingredients.
  static bool IsTagVisible(const SlotSettings& slot);
};

// An ingredient showing one picture of a set: the goal's, or one at random.
class MultiIconIngredientChip : public IngredientChip, public INeedToBeSetup {
 public:
  std::vector<host::Ref<Zelvo::Visuals::AnySprite>> Icons;
  host::Vector2 IconOffset = host::Vector2(0.0f, 0.0f);
  float IconScale = 1.0f;
  host::Ref<Zelvo::Visuals::AnySprite> IconContainer;
  host::Ref<Zelvo::Visuals::AnySprite> icon;

  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  void OnSetup(Slot* slot) override;
  void LoadIcon();
  // A copy of the picture under the parent, for a flight.
  void CopyIcon(host::Transform* parent, const std::string& sortingLayerName, int sortingOrder);
  Zelvo::Visuals::AnySprite* GetIcon() const { return icon.get(); }
};

// A collection cell: the ingredient reaction collects the ingredients on it.
class IngredientHolder : public ISlotModifier, public IGoalExclusive {
 public:
  void Serialize(pugi::xml_node xml) override { (void)xml; }
  void Deserialize(pugi::xml_node xml, SlotContent& info) override {
    (void)xml;
    (void)info;
  }
  bool IsCompatibleWithGoal(const ILevelGoal* goal) const override;

  // The slot carries a holder.
  static bool In(const Slot* slot);
  static bool IsTagVisible(const SlotSettings& slot);
};

// A holder that, once set up, gives every path cell its distance to the
// nearest such holder.
class MultiIconIngredientHolder : public IngredientHolder, public INeedToBeSetup {
 public:
  bool IsCompatibleWithGoal(const ILevelGoal* goal) const override;
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  void OnSetup(Slot* slot) override;

  // Walks the path cells from the slot, lowering each one's distance where
  // this way is shorter.
  static void SetupPathDistanceToHolder(Slot* slot, int distance);
  static bool IsTagVisible(const SlotSettings& slot);
};

// A cell an ingredient may travel through; all of them are drawn as one
// region mesh.
class IngredientPath : public ISlotModifier, public INeedToBeSetup {
 public:
  static constexpr int DistanceToHolderNotInitialized = 10000;

  int DistanceToHolder = DistanceToHolderNotInitialized;
  host::Ref<SlotRenderer> slotRenderer;
  static inline BoardLocal<host::Ref<SlotRenderer>> renderer;

  void Serialize(pugi::xml_node xml) override { (void)xml; }
  void Deserialize(pugi::xml_node xml, SlotContent& info) override {
    (void)xml;
    (void)info;
  }
  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  void OnSetup(Slot* slot) override;
  void EmitRenderer();
  void Rebuild();

  // The slot's path, or nullptr.
  static IngredientPath* In(const Slot* slot);
  static bool IsTagVisible(const SlotSettings& slot);

 private:
  host::Routine Creating();
};

// The flight of a collected ingredient carrying its own picture.
class MultiIconIngredientCollectionEffect : public CollectionEffect {
 public:
  void SetItem(ISlotContent* item, ItemColor color) override;
};

// The falling strategy of ingredient levels: ingredients walk their paths
// downhill to a holder, one cell at a time and sideways too; other chips
// fall straight and keep out of holders and of path cells an ingredient
// still has to pass.
class IngredientStraightChipPhysic : public IChipPhysic, public IDefault {
 public:
  Slot* GetFallingSlot(Slot* currentSlot) override;
  // The cells the slot's chip may move into now.
  static std::vector<Slot*> Candidates(Slot* currentSlot);
};

// Collects the ingredients standing on holders, again after the field
// settles until none stands there.
class IngredientReaction : public Reaction {
 public:
  int GetPriority() override { return -100; }
  host::Routine React() override;
  ReactionType GetReactionType() override { return ReactionType::Match; }
};

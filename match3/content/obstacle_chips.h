#pragma once

#include <string>
#include <vector>

#include "core/int_range.h"
#include "host/core/event.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"
#include "host/render/text_mesh.h"
#include "match3/content/region_renderer.h"
#include "match3/field/generated_chip_controller.h"
#include "match3/field/i_chip.h"
#include "match3/field/i_slot_content.h"
#include "match3/rules/i_bomb.h"

class StrikeEffect;

// A colourless chip no rule matches: a chip matched straight beside it
// breaks it, unless a block covers it or that chip is a stone as well.
class StoneChip : public IChip, public IDestroyable, public IGeneratedWithProbability {
 public:
  void Initialize() override;
  void OnKill() override;
  int GetAssessOnSideOf(Slot* slot) override {
    (void)slot;
    return 100;
  }
  void Serialize(pugi::xml_node xml) override { (void)xml; }
  void Deserialize(pugi::xml_node xml, SlotContent& info) override {
    (void)xml;
    (void)info;
  }
  host::Routine Destroying() override;
  int destroyReward() const override { return 1; }

  void OnChipDestroyed(ISlotContent* content);

 private:
  host::ScopedConnection destroyed_;
};

// A stone that spreads over the board after each move that broke no lava
// (the lava reaction), and that a mix sets off: it hits its ring and sends
// burning strikes that turn chips into lava.
class LavaChip : public StoneChip, public IMixable {
 public:
  static constexpr float kPushRadius = 5.0f;
  static constexpr float kPushForce = 60.0f;
  static constexpr int kMinStrikes = 3;
  static constexpr int kMaxStrikes = 8;

  host::Ref<StrikeEffect> rocketEffect;
  // Whether some lava broke since the lava reaction last looked; the
  // reaction clears it. Held per board, so a new level starts without it.
  static inline BoardLocal<bool> crushed;

  void OnEndDestroying() override;
  int GetMixingLogicPriority() override { return 10; }
  // Does all its work in the frame it starts; the strikes land later.
  host::Routine Mixing(IChip* secondChip) override;

  // The slots a mix may turn into lava: active, without a block, holding a
  // destroyable chip that is no lava, other than the lava's and the partner's.
  static std::vector<Slot*> StrikeCandidates(const Slot* own, const Slot* partner);
};

// A coloured chip counting down the moves on its label; any hit defuses it.
// At zero (the dynamite reaction) it burns the level's remaining moves and
// explodes, once: it then leaves the board.
class Dynamite : public IChip,
                 public IColored,
                 public ILayered,
                 public IDestroyable,
                 public INeedToBeSetup,
                 public IGeneratedWithProbability {
 public:
  static constexpr float kPushRadius = 10.0f;
  static constexpr float kPushForce = 60.0f;
  // Below this count the warning shows.
  static constexpr int kWarningBelow = 4;

  host::Ref<host::GameObject> explosionEffect;
  host::Ref<host::TextMesh> counter;
  Kestav::GameCore::IntRange randomLayerRange{5, 10};
  host::Ref<host::GameObject> warningObject;
  ItemColor _color = ItemColor::Unknown;
  int _layer = 0;

  std::vector<std::string> GetAnimationNames() override;
  int Hit(const HitContext* hitContext) override;
  void Serialize(pugi::xml_node xml) override;
  void Deserialize(pugi::xml_node xml, SlotContent& info) override;

  ItemColor color() const override { return _color; }
  void SetColor(ItemColor value) override { _color = value; }
  int GetLayerCount() const override { return 99; }
  int layer() const override { return _layer; }
  void SetLayer(int value) override { _layer = value; }
  void OnChangeLayer(int layer) override;
  int destroyLayerReward() const override { return 0; }

  host::Routine Destroying() override;
  int destroyReward() const override { return 1; }

  void OnSetupByContentInfo(Slot* slot, SlotContent& info) override;
  void OnSetup(Slot* slot) override;

  // The clip, a push of the chips around and the effect; the dynamite stays.
  void Explosion();
};

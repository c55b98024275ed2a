#pragma once

#include <optional>
#include <vector>

#include "core/int2.h"
#include "core/live_content.h"
#include "core/side.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"
#include "host/core/routine.h"
#include "match3/field/item_color.h"

class ContentAnimator;
class ContentSound;
class IChip;
class IEffect;

// What two special chips combined play instead of their own blasts: a
// template of the rule's bomb-mix table, emitted where the two meet,
// prepared while both still stand in their slots, then activated; it holds
// gravity until its sequence has ended.
class IChipMix : public Kestav::GameCore::ILiveContent {
 public:
  host::Ref<ContentAnimator> animator;
  host::Ref<ContentSound> sound;
  // Shown where the mix starts; may be empty.
  host::Ref<host::GameObject> mixEffect;

  // Finds the mix object's animator and sound.
  void Initialize() override;
  void OnKill() override;
  // Lets the mix dress its effect before it plays.
  virtual void OnCreateDestroyingEffect(IEffect* effect) { (void)effect; }
  virtual void Prepare(IChip* firstChip, IChip* secondChip) = 0;
  // The mix's own sequence.
  virtual host::Routine Destroying() = 0;

  // Starts Process; its first step runs before this returns.
  void Activate();
  // Holds gravity, shows the effect, runs the sequence, then kills the mix.
  host::Routine Process();
};

// One chip's own combination logic: the chip with the higher claim drives
// (equal claims: the second chip), the other is its partner.
class IMixableChipMix : public IChipMix {
 public:
  static constexpr const char* kNoMixable = "IMixableChipMix: one of mixed chips must implement IMixable interface";

  void Prepare(IChip* firstChip, IChip* secondChip) override;
  host::Routine Destroying() override;

 private:
  // Empty when neither chip had logic of its own (the row is damaged).
  std::optional<host::Routine> logic;
};

// Two rings of hits around the second chip's slot, 0.1 s apart, then the
// pair's rewards shown at double size.
class BigExplosionMix : public IChipMix {
 public:
  Kestav::GameCore::int2 position;
  ItemColor color = ItemColor::Unknown;
  int score = 0;

  // A chip without a reward counts 0, with a warning: the row is damaged.
  void Prepare(IChip* firstChip, IChip* secondChip) override;
  host::Routine Destroying() override;
};

// The waves of a line bomb from the spot where the two chips meet: the
// first wave hits that spot itself.
class CrossExplosionMix : public IChipMix {
 public:
  int offset = 0;
  bool top = false;
  bool topRight = false;
  bool right = false;
  bool bottomRight = false;
  bool bottom = false;
  bool bottomLeft = false;
  bool left = false;
  bool topLeft = false;
  Kestav::GameCore::int2 position;
  ItemColor color = ItemColor::Unknown;

  std::vector<Kestav::GameCore::Side> Sides() const;
  // A line explosion effect shows one line per direction, in the mix's colour.
  void OnCreateDestroyingEffect(IEffect* effect) override;
  void Prepare(IChip* firstChip, IChip* secondChip) override;
  host::Routine Destroying() override;
};

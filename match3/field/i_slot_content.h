#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/live_content.h"
#include "host/core/event.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"
#include "host/core/routine.h"
#include "match3/field/hit_context.h"
#include "match3/field/item_color.h"

class Slot;
class SlotContent;
class IEffect;

// ---- Capabilities a content kind may have (tested with dynamic_cast) -------

// Has a match colour.
class IColored {
 public:
  virtual ~IColored() = default;
  virtual ItemColor color() const = 0;
  virtual void SetColor(ItemColor value) = 0;
};

// Loses one layer per hit before it can be destroyed.
class ILayered {
 public:
  virtual ~ILayered() = default;
  virtual int GetLayerCount() const = 0;
  // Layers left.
  virtual int layer() const = 0;
  virtual void SetLayer(int value) = 0;
  // After a layer was peeled, with the layers left.
  virtual void OnChangeLayer(int layer) = 0;
  virtual int destroyLayerReward() const = 0;
};

// Is destroyed with a show and a reward. Whether the destruction is under
// way is ISlotContent::destroying(), shared by every content.
class IDestroyable {
 public:
  virtual ~IDestroyable() = default;
  // The kind's own destruction show; the content waits for it to end.
  virtual host::Routine Destroying() = 0;
  virtual int destroyReward() const = 0;
};

// Reads its design record once the field is built, or is set up when made
// during play.
class INeedToBeSetup {
 public:
  virtual ~INeedToBeSetup() = default;
  virtual void OnSetupByContentInfo(Slot* slot, SlotContent& info) = 0;
  virtual void OnSetup(Slot* slot) = 0;
};

// The clip and sound names a kind uses, for authoring tools.
class IAnimated {
 public:
  virtual ~IAnimated() = default;
  virtual std::vector<std::string> GetAnimationNames() = 0;
};
class ISounded {
 public:
  virtual ~ISounded() = default;
  virtual std::vector<std::string> GetSoundNames() = 0;
};

// ---- The base of everything a slot holds ------------------------------------

// A content made from a template and put into a slot. It is hit through its
// slot; a destroyable content then runs its destruction over several frames
// (a step routine of this component) and is killed at the end of it.
class ISlotContent : public Kestav::GameCore::ILiveContent, public ISounded, public IAnimated {
 public:
  // Short code of the kind, set in the template.
  std::string shortName;
  // The matching step the content was made in; -1 when it was not made in one.
  int birthDate = -1;
  // The effect template shown when the content is destroyed, or none.
  host::Ref<host::GameObject> destroyingEffect;
  // The last hit that reached the content.
  std::optional<HitContext> context;

  // Live objects that must finish before chips may fall or be generated.
  // Destroyed entries stay until the playing-mode machine drops them.
  static std::vector<host::Ref<Kestav::GameCore::ILiveContent>> gravityLockers;

  // The slot the content belongs to, or nullptr. Asked by every resting
  // chip every frame: inline.
  Slot* slot() const { return slot_.get(); }
  void SetSlot(Slot* value);

  void Initialize() override;
  void OnKill() override;

  std::vector<std::string> GetSoundNames() override;
  std::vector<std::string> GetAnimationNames() override;
  // Weight this content adds to a move next to it.
  virtual int GetAssessOnSideOf(Slot* slot);
  virtual void OnPress();
  virtual void OnUnpress();
  virtual void OnStartDestroying() {}
  virtual void OnEndDestroying() {}
  // The hit protocol; returns the reward. A null context is a hit without one.
  virtual int Hit(const HitContext* hitContext);
  // Not overridable: the move search keeps the flag while the content's
  // state version stands (see stateVersion).
  bool destroying() const { return _destroying; }
  // Moves whenever a flag the move search reads of the content changes (its
  // destroying flag, a chip's falling flag); the search reads them again
  // only then.
  std::uint32_t stateVersion() const { return stateVersion_; }
  // Lets a kind adjust its destruction effect before it starts.
  virtual void OnCreateDestroyingEffect(IEffect* effect) { (void)effect; }
  // Writes the content's state into an element of the saved level.
  virtual void Serialize(pugi::xml_node xml) = 0;
  // Called on the template: turns a saved element back into the parameters
  // of a design record.
  virtual void Deserialize(pugi::xml_node xml, SlotContent& info) = 0;

  // Has a slot, and that slot is in play.
  bool isActiveContent() const;
  // Remembered casts: asked for every cell the move search, the goals and
  // the AI player visit.
  ILayered* layered() { return host::ComponentCast<ILayered>(this); }
  IDestroyable* destroyable() { return host::ComponentCast<IDestroyable>(this); }
  IColored* colored() { return host::ComponentCast<IColored>(this); }

  // Puts a content made from a template into the slot: under the slot's
  // object at its centre, unscaled, attached by the slot.
  void Setup(Slot* slot);
  // Silent removal: no event, no reward, no effect. The slot is not told.
  void Hide();
  // The hint show, until the next successful swap.
  void Flashing();
  void StopFlashing();

  // Paints a coloured object and every colour setter below it; nothing for
  // an object without a colour.
  static void Repaint(host::Component* coloredObject, ItemColor color);

 protected:
  ISlotContent() = default;
  // Every change of the destroying flag goes through here.
  void SetDestroying(bool value) {
    if (value != _destroying) NoteStateChanged();
    _destroying = value;
  }
  void NoteStateChanged() { ++stateVersion_; }
  // The content was given another slot (or none).
  virtual void OnSlotSet() {}

 private:
  host::Routine _Destroying();

  host::Ref<Slot> slot_;
  host::ScopedConnection flashing_;
  bool _destroying = false;
  std::uint32_t stateVersion_ = 0;
};

// A content that covers a slot and shields its chip and modifiers.
class IBlock : public ISlotContent {
 public:
  // Whether a chip may stand under this block.
  virtual bool CanItContainChip() = 0;

 protected:
  IBlock() = default;
};

// A content lying on a slot beside the chip; a slot holds any number.
class ISlotModifier : public ISlotContent {
 protected:
  ISlotModifier() = default;
};

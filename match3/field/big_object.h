#pragma once

#include <vector>

#include "core/int2.h"
#include "host/core/ref.h"
#include "host/math/color.h"
#include "match3/field/i_slot_content.h"

// A content covering several slots: one object that every covered slot holds
// (as its block or as one of its modifiers), so a hit of any of them reaches
// it. Its scene object sits at its home slot, the only slot it names.
class IBigObject {
 public:
  virtual ~IBigObject() = default;
  // The covered slots, in the order the shape laid them out.
  virtual std::vector<host::Ref<Slot>>& GetSlots() = 0;
  // Places the object with `slot` as its home slot.
  virtual void BigSetup(Slot* slot) = 0;
  // Offsets from the home slot; must contain (0, 0).
  virtual std::vector<Kestav::GameCore::int2> Shape() = 0;
  virtual host::Color GetEditorColor() = 0;
};

// Lays a big object's shape out over the slots around its home slot.
class BigObjectHelper {
 public:
  static constexpr const char* kNoSlot = "The big object is located in the place without slot";
  static constexpr const char* kNotCentered =
      "The shape is not centered. It must contain a zero coordinate";

  // Two by two slots with the home slot at the lower left.
  static std::vector<Kestav::GameCore::int2> DefaultShape();
  // Attaches `obj` to every slot of its shape not yet in `slots`, appending
  // them. Throws NullReferenceError (kNoSlot) at the first offset without a
  // slot and InvalidOperationError (kNotCentered) after laying out a shape
  // without (0, 0). Nothing for an object that is not big.
  static void Setup(Slot* slot, std::vector<host::Ref<Slot>>& slots, ISlotContent* obj);
};

// A big block (a shell of two by two slots).
class IBigBlock : public IBlock, public IBigObject {
 public:
  host::Color editorColor = host::Color(1.0f, 1.0f, 1.0f, 1.0f);
  std::vector<host::Ref<Slot>> slots;

  std::vector<host::Ref<Slot>>& GetSlots() override { return slots; }
  void BigSetup(Slot* slot) override;
  std::vector<Kestav::GameCore::int2> Shape() override { return BigObjectHelper::DefaultShape(); }
  host::Color GetEditorColor() override { return editorColor; }

 protected:
  IBigBlock() = default;
};

// A big modifier (a gummy under dirt).
class IBigModifier : public ISlotModifier, public IBigObject {
 public:
  host::Color editorColor = host::Color(1.0f, 1.0f, 1.0f, 1.0f);
  std::vector<host::Ref<Slot>> slots;

  std::vector<host::Ref<Slot>>& GetSlots() override { return slots; }
  void BigSetup(Slot* slot) override;
  std::vector<Kestav::GameCore::int2> Shape() override { return BigObjectHelper::DefaultShape(); }
  host::Color GetEditorColor() override { return editorColor; }

 protected:
  IBigModifier() = default;
};

#pragma once

class LevelDesign;
class SlotSettings;

// Marker of the plain contents: the plain chip and the generators. Adding a
// content to a random slot replaces only a plain chip.
class IDefaultSlotContent {
 public:
  virtual ~IDefaultSlotContent() = default;
  // Whether the kind may be the default content of a slot newly added to the
  // design. Kinds without a rule of their own may always be.
  virtual bool CanBeSetInNewSlot(const LevelDesign& design, const SlotSettings& slot) const {
    (void)design;
    (void)slot;
    return true;
  }
};

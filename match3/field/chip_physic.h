#pragma once

class Slot;

// A level's falling strategy: which slot the chip of a slot may move into
// now. One instance per kind serves every level; the session holds the
// level's one.
class IChipPhysic {
 public:
  virtual ~IChipPhysic() = default;
  // The slot the chip of `currentSlot` may move into now, or nullptr.
  virtual Slot* GetFallingSlot(Slot* currentSlot) = 0;
  // Once per level, after the active slots are known.
  virtual void Initialize() {}
};

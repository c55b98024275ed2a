#pragma once

#include "match3/field/chip_physic.h"

// A chip falls into one of its slot's falling targets that is free, picked
// at random when several are.
class StraightChipPhysic : public IChipPhysic, public IDefault {
 public:
  Slot* GetFallingSlot(Slot* currentSlot) override;
  bool RefusesByNeighbourhood() const override { return true; }
};

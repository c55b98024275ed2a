#pragma once

#include "match3/field/chip_physic.h"

// Chips never change slot: the default of levels that name no strategy.
class StaticChipPhysics : public IChipPhysic, public IDefault {
 public:
  Slot* GetFallingSlot(Slot* currentSlot) override {
    (void)currentSlot;
    return nullptr;
  }
};

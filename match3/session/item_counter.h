#pragma once

#include "host/core/event.h"

// The shared refresh of everything on screen that shows an inventory count
// or a phrase: every subscriber re-reads its value when RefreshAll runs.
class ItemCounter {
 public:
  static inline host::Event<> refresh;
  // Nothing when nobody is subscribed.
  static void RefreshAll() { refresh.Raise(); }
};

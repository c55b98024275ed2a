#pragma once

#include <functional>
#include <optional>

#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"

class LevelRule;

// What the field area and its root ask of parts of the game not built yet.
// An empty seam answers "none": a layout that needs no rebuilding.
struct FieldAreaSeams {
  // Recalculates and rebuilds the layout group at once. Goes when the
  // platform's canvas layer has layout groups.
  static inline std::function<void(host::Component& layout)> rebuildLayout;

  static void Reset() {
    rebuildLayout = nullptr;
  }
};

#pragma once

#include <functional>
#include <optional>

#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"

class LevelRule;

// What the field area and its root ask of parts of the game not built yet.
// An empty seam answers "none": a rule with no background of its own and a
// layout that needs no rebuilding.
struct FieldAreaSeams {
  // For a story rule, its own background template (may be empty); nullopt
  // for any other rule. Goes when the story rule arrives (its ContentBG).
  static inline std::function<std::optional<host::Ref<host::GameObject>>(LevelRule&)> storyBackground;
  // Recalculates and rebuilds the layout group at once. Goes when the
  // platform's canvas layer has layout groups.
  static inline std::function<void(host::Component& layout)> rebuildLayout;

  static void Reset() {
    storyBackground = nullptr;
    rebuildLayout = nullptr;
  }
};

#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"

class LevelRule;

// What the field area and its root ask of parts of the game that are built
// elsewhere: the kinds of board rule, the dialogues and the screen layout.
// An empty seam answers "none": a normal rule that answers no filters, no
// dialogue, no layout to rebuild.
struct FieldAreaSeams {
  // For a pair-evolve rule, whether it is in its evolving variant; nullopt
  // for any other rule.
  static inline std::function<std::optional<bool>(LevelRule&)> pairEvolving;
  // For a story rule, its own background template (may be empty); nullopt
  // for any other rule.
  static inline std::function<std::optional<host::Ref<host::GameObject>>(LevelRule&)> storyBackground;
  // For a rule that switches screen parts by filter names, its answer for
  // the filter; nullopt for a rule that answers no filters.
  static inline std::function<std::optional<bool>(LevelRule&, std::string_view filter)> checkFilter;
  // A dialogue is on screen.
  static inline std::function<bool()> dialogueIsShowing;
  // Recalculates and rebuilds the layout group at once.
  static inline std::function<void(host::Component& layout)> rebuildLayout;

  static void Reset() {
    pairEvolving = nullptr;
    storyBackground = nullptr;
    checkFilter = nullptr;
    dialogueIsShowing = nullptr;
    rebuildLayout = nullptr;
  }
};

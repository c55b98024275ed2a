#pragma once

#include <functional>
#include <optional>
#include <string>

#include "host/math/vector2.h"

namespace host {
class Component;
class GameObject;
}  // namespace host

class ISlotContent;
class LevelRule;

namespace Qv {

// What the game service asks of kinds this build does not have yet. Each
// entry names what will replace it; until then the stated default holds, and
// the running game leaves the entry empty.
struct ZQKServiceSeams {
  // ---- the catalogue's stone chips, glass and sandwiches ----
  // How a collection goal's unfinished piece weighs in the benefit's
  // measurement: a stone chip, a glass or a sandwich with its layer count.
  struct Piece {
    enum class Kinds { Stone, Glass, Sandwich, Some };
    Kinds kind = Kinds::Some;
    int layer = 1;  // glass and sandwich layers
  };
  // Unset: every piece is Some.
  static inline std::function<Piece(const ISlotContent& content)> CollectionPiece;

  // ---- the tester code panel's text input (no input field on the platform yet) ----
  // The text of the panel's text input; nullptr when it has none.
  static inline std::function<std::string*(host::GameObject& panel)> TesterLoginInput;

  // Empties every entry (tests).
  static void ResetForTests();
};

}  // namespace Qv

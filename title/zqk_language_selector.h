#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/core/component.h"
#include "host/core/ref.h"

namespace host::ui {
class Button;
}

namespace Qv {

// Two buttons that step the player's language forwards and backwards
// through the available languages.
class ZQKLanguageSelector : public host::Component {
 public:
  host::Ref<host::ui::Button> next;
  host::Ref<host::ui::Button> previous;

  void Awake() override;
  // Stores the next (direction above 0) or previous language as the
  // player's and applies it; then every item counter reads again.
  void Select(int direction);

  // The code after (direction above 0) or before the current one, wrapping
  // round; none with fewer than two codes. A current code not in the list
  // has no next code, and the last of the list before it.
  static std::optional<std::string> ChooseCode(const std::string& current, const std::vector<std::string>& codes,
                                               int direction);
};

}  // namespace Qv

#include "match3/session/moves_counter.h"

#include <algorithm>

#include "host/text/number_format.h"
#include "host/ui/widgets.h"
#include "match3/session/session_info.h"

void MovesCounter::Awake() { label = host::Ref<host::ui::Text>(GetComponent<host::ui::Text>()); }

void MovesCounter::Update() {
  const SessionInfo* session = SessionInfo::current();
  host::ui::Text* text = label.get();
  if (session == nullptr || text == nullptr) return;
  // A level never shows fewer than no moves, whatever the count went through.
  text->text = host::text::ToString(std::max(0, session->GetMovesCount()));
}

/*
 * Awake looks up the label and joins the shared event; Refresh then rewrites the text, and does
 * nothing on an object without a Text.
 */
#include "match3/session/item_counter.h"

#include "host/text/number_format.h"
#include "host/ui/widgets.h"
#include "match3/meta/current_user.h"

void ItemCounter::Awake() {
  label = host::Ref<host::ui::Text>(GetComponent<host::ui::Text>());
  refresh.Add(*this, [this] { Refresh(); });
}

void ItemCounter::Refresh() {
  host::ui::Text* text = label.get();
  if (text == nullptr) return;
  CurrentUser* user = CurrentUser::main();
  text->text = user == nullptr ? std::string("0") : host::text::ToString(user->GetItemCount(itemID));
}

/*
 * Names the inventory item kinds and finds a kind again by its name. The switch in ToString is the
 * one table of names: the reverse lookup and the phrase keys both walk the member list and call
 * it, so a new kind needs a case there and an entry in the list.
 */
#include "match3/meta/item_id.h"

#include "host/text/number_format.h"

std::string ToString(ItemID id) {
  switch (id) {
    case ItemID::coin: return "coin";
    case ItemID::life: return "life";
    case ItemID::lifeslot: return "lifeslot";
    case ItemID::extramoves: return "extramoves";
    case ItemID::paint: return "paint";
    case ItemID::surprise: return "surprise";
    case ItemID::pearl: return "pearl";
    case ItemID::spin: return "spin";
    case ItemID::store: return "store";
    case ItemID::glove: return "glove";
    case ItemID::firework: return "firework";
    case ItemID::tornado: return "tornado";
  }
  return host::text::ToString(static_cast<int32_t>(id));
}

const std::vector<ItemID>& ItemIDMembers() {
  static const std::vector<ItemID> members = {ItemID::coin,     ItemID::life,     ItemID::lifeslot, ItemID::extramoves,
                                              ItemID::paint,    ItemID::surprise, ItemID::pearl,    ItemID::spin,
                                              ItemID::store,    ItemID::glove,    ItemID::firework, ItemID::tornado};
  return members;
}

std::optional<ItemID> ItemIDFromName(std::string_view name) {
  // Only listed members are compared, so a number that ToString gives for an unlisted kind, such
  // as "7", finds nothing here.
  for (ItemID id : ItemIDMembers())
    if (ToString(id) == name) return id;
  return std::nullopt;
}

std::vector<std::string> ItemPhraseKeys(std::string_view format) {
  std::vector<std::string> keys;
  for (ItemID id : ItemIDMembers()) keys.push_back(host::text::FormatComposite(format, ToString(id)));
  return keys;
}

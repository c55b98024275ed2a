#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The inventory item kinds. Counts of kinds outside this list (the title's own
// items) are kept and saved like any other.
enum class ItemID : int32_t {
  coin = 0,
  life = 1,
  lifeslot = 2,
  extramoves = 10,
  paint = 11,
  surprise = 12,
  pearl = 13,
  spin = 14,
  store = 50,
  glove = 100,
  firework = 101,
  tornado = 102,
};

// The member name ("coin", "spin" ...); the decimal value for a kind outside the list.
std::string ToString(ItemID id);
// Every member, in enumeration order.
const std::vector<ItemID>& ItemIDMembers();
// The phrase keys of every member: the format ("id/{0}") filled with each
// member name, in enumeration order.
std::vector<std::string> ItemPhraseKeys(std::string_view format);
// The member of that exact name; none for any other text.
std::optional<ItemID> ItemIDFromName(std::string_view name);

// One entry of the inventory a new profile starts with.
struct InitialItem {
  ItemID type = ItemID::coin;
  int initialCount = 0;
};

/*
 * Finds the tint of a colour in a table that is built on the first call and then shared.
 */
#include "match3/field/item_color.h"

const std::map<ItemColor, host::Color>& RealColors::colors() {
  static const std::map<ItemColor, host::Color> table = {
      {ItemColor::Red, host::Color(0.85f, 0.11f, 0.0f, 1.0f)},
      {ItemColor::Green, host::Color(0.59f, 0.9f, 0.09f, 1.0f)},
      {ItemColor::Blue, host::Color(0.04f, 0.41f, 0.99f, 1.0f)},
      {ItemColor::Yellow, host::Color(1.0f, 0.84f, 0.0f, 1.0f)},
      {ItemColor::Purple, host::Color(0.95f, 0.09f, 0.98f, 1.0f)},
      {ItemColor::Orange, host::Color(1.0f, 0.39f, 0.0f, 1.0f)},
      {ItemColor::Black, host::Color(0.05f, 0.89f, 0.78f, 1.0f)},
  };
  return table;
}

host::Color RealColors::Get(ItemColor color) {
  // An unnamed value such as 42 passes this test without having an entry, so the lookup result is
  // checked and falls through to white.
  if (ItemColorUtils::IsPhysicalColor(color)) {
    auto it = colors().find(color);
    if (it != colors().end()) return it->second;
  }
  return host::Color(1.0f, 1.0f, 1.0f, 1.0f);
}

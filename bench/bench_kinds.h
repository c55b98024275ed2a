#pragma once

#include <string>

#include <pugixml.hpp>

#include "host/core/game_object.h"
#include "match3/field/i_chip.h"
#include "match3/field/item_color.h"

// The plainest coloured chip, for boards the benchmarks build by hand.
class BenchChip : public IChip, public IColored {
 public:
  ItemColor value = ItemColor::Red;
  ItemColor color() const override { return value; }
  void SetColor(ItemColor c) override { value = c; }
  void Serialize(pugi::xml_node) override {}
  void Deserialize(pugi::xml_node, SlotContent&) override {}
};

// An inactive object with one component of T: a template for the registry.
template <class T>
host::GameObject& Template(const std::string& name) {
  host::GameObject& t = host::GameObject::Create(name);
  t.SetActive(false);
  t.AddComponent<T>();
  return t;
}

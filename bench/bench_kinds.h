#pragma once

#include <string>

#include <pugixml.hpp>

#include "core/int2.h"
#include "core/live_content.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"
#include "host/core/transform.h"
#include "match3/field/i_chip.h"
#include "match3/field/item_color.h"
#include "match3/field/slot.h"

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

// The slots of a width x height board where field creation puts them, in
// place of any board before, initialised.
inline void MakeSlots(int width, int height) {
  Slot::all = {};
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) {
      Slot& slot = host::GameObject::Create("Slot").AddComponent<Slot>();
      Kestav::GameCore::ILiveContent::Add(slot);
      slot.transform().SetPosition(host::Vector3((x + 0.5f) * 0.7f, (y + 0.5f) * 0.7f, 0.0f));
      slot.position = Kestav::GameCore::int2(x, y);
      Slot::all.emplace(slot.position, host::Ref<Slot>(&slot));
    }
  Slot::InitializeAll();
}

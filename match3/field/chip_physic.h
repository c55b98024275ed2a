#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/ordered_map.h"
#include "match3/session/level_goal.h"  // IDefault: the kinds that may serve as the default

class Slot;
namespace host {
template <class Base>
class KindList;
}

// A level's falling strategy: which slot the chip of a slot may move into
// now. One instance per kind serves every level; the session holds the
// level's one.
class IChipPhysic {
 public:
  using Registry = Kestav::GameCore::OrderedMap<std::string, std::shared_ptr<IChipPhysic>>;

  virtual ~IChipPhysic() = default;
  // The slot the chip of `currentSlot` may move into now, or nullptr.
  virtual Slot* GetFallingSlot(Slot* currentSlot) = 0;
  // Once per level, after the active slots are known.
  virtual void Initialize() {}
  // Whether a refusal (nullptr) depends on nothing but the contents of the
  // slot and its eight neighbours, their chips' falling flags, and state the
  // strategy rebuilds only through Slot::ForgetRefusals; and not on the
  // values it draws, though it may draw. A slot then keeps a refusal until
  // one of those changes, taking the same draws each time it asks again.
  virtual bool RefusesByNeighbourhood() const { return false; }

  // One instance of every kind registered with the host's type registry
  // (Kinds<IChipPhysic>), keyed by GetName, in registration order. Kinds
  // registered after the first use are added at the next use; an instance,
  // once made, serves for the whole run.
  static const Registry& physics();
  // The first registered kind marked IDefault, else the first kind; nullptr
  // while no kind is registered.
  static std::shared_ptr<IChipPhysic> defaultPhysic();
  // The strategy of a level's "physic" text: the kind of that registry key,
  // else (empty or unknown name) defaultPhysic.
  static std::shared_ptr<IChipPhysic> Get(std::string_view name);

  // The slot exists and holds neither a chip nor a block.
  static bool IsAvailableForFalling(const Slot* slot);
  // The registry key of a kind's type name: a trailing "ChipPhysic" is
  // dropped, then a blank goes before every capital but the first.
  static std::string GetName(std::string_view typeName);
  // The registry key of a registered instance's kind; empty for an instance
  // of an unregistered kind.
  static std::string GetName(const IChipPhysic* physic);
};

// Adds the field's falling strategies to the kind list, in their order.
void RegisterChipPhysics(host::KindList<IChipPhysic>& kinds);

#pragma once

#include <optional>
#include <string>

#include "framework/common/loadable_component.h"
#include "framework/toolkit/stack_list.h"
#include "host/core/ref.h"

namespace Zelvo::Common {

// Turns a scene object into a pool of copies of itself. Every copy carries a
// Recycler of its own that remembers the pool; a finished copy is parked
// under the pool, switched off, and handed out again instead of being
// destroyed and cloned anew. The components of a copy hear about its life by
// message name ("OnRecyclerIsCreated", "OnRecyclerIsReused",
// "OnRecyclerIsRecycled"; see host::Component::ReceiveMessage); components
// that do not receive them are skipped.
class Recycler : public LoadableComponent {
 public:
  bool IsRecyclingStart = true;
  bool IsReusingAsActive = true;

  bool IsRecycling() const { return mIsRecycling; }
  // On a copy: the pool it belongs to; empty on a pool.
  Recycler* Pool() const { return recycler.get(); }

  void AwakeRecycling() { mIsRecycling = IsRecyclingStart; }

  // A copy ready for use: a parked one or a new clone. Called on a copy, it
  // serves from the copy's pool.
  Recycler* ReuseInstance();
  // Takes a copy back: parked when it is this pool's own, destroyed otherwise.
  void RecycleInstance(Recycler* instance);
  // Hands this copy back to its pool, or destroys it when it has none.
  void RecycleIt();
  void SetAsReused(Recycler* pool);

  void SendRecyclerIsCreated();
  void SendRecyclerIsReused();
  void SendRecyclerIsRecycled();

  // On a pool: stops recycling and destroys the parked copies. On a copy:
  // takes it out of its pool's stack.
  void DestroyAllRecycled();

  // The parked copies, last parked on top; none before the first park.
  const StackList<host::Ref<Recycler>>* RecycledInstances() const {
    return recycledInstances.has_value() ? &*recycledInstances : nullptr;
  }

 protected:
  void OnComponentIsAwaking() override;

 private:
  void PlaceOn(const Recycler& pool);
  void DestroyOwnObject();

  bool mIsRecycling = true;
  host::Ref<Recycler> recycler;
  std::optional<StackList<host::Ref<Recycler>>> recycledInstances;
};

}  // namespace Zelvo::Common

#include "framework/toolkit/recycler.h"

#include <algorithm>

#include "framework/toolkit/toolkit_objects.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/data/clone.h"

namespace Zelvo::Common {

namespace {
constexpr const char* kIsCreated = "OnRecyclerIsCreated";
constexpr const char* kIsReused = "OnRecyclerIsReused";
constexpr const char* kIsRecycled = "OnRecyclerIsRecycled";
}  // namespace

void Recycler::OnComponentIsAwaking() {
  LoadableComponent::OnComponentIsAwaking();
  AwakeRecycling();
}

void Recycler::PlaceOn(const Recycler& pool) {
  host::Transform& t = transform();
  const host::Transform& p = pool.transform();
  t.SetPosition(p.position());
  t.SetLocalScale(p.lossyScale());
  t.SetLocalRotation(p.localRotation());
}

Recycler* Recycler::ReuseInstance() {
  Recycler* current = this;
  while (current->mIsRecycling && current->recycler) current = current->recycler.get();

  if (current->mIsRecycling && current->recycledInstances.has_value()) {
    // One pop only: a parked copy destroyed meanwhile is dropped and a new one made.
    if (Recycler* instance = current->recycledInstances->Pop().get()) {
      instance->transform().SetParent(nullptr);
      instance->PlaceOn(*current);
      instance->SendRecyclerIsReused();
      return instance;
    }
  }

  host::Ref<Recycler> pool(current);
  host::GameObject& clone = host::Instantiate(current->gameObject());
  host::Ref<Recycler> instance(LoadableComponent::LoadComponent<Recycler>(&clone));
  if (!instance || !pool) return nullptr;
  if (pool->mIsRecycling) instance->SetAsReused(pool.get());
  instance->PlaceOn(*pool);
  instance->SendRecyclerIsCreated();
  return instance.get();
}

void Recycler::RecycleInstance(Recycler* instance) {
  if (!instance) return;
  if (mIsRecycling && instance->recycler.get() == this) {
    if (!recycledInstances.has_value()) recycledInstances.emplace();
    instance->transform().SetParent(&transform());
    recycledInstances->Push(host::Ref<Recycler>(instance));
    instance->SendRecyclerIsRecycled();
    return;
  }
  host::Ref<Recycler> keep(instance);
  instance->SendRecyclerIsRecycled();
  if (keep) keep->DestroyOwnObject();
}

void Recycler::RecycleIt() {
  if (mIsRecycling && recycler) {
    recycler->RecycleInstance(this);
    return;
  }
  host::Ref<Recycler> self(this);
  SendRecyclerIsRecycled();
  if (self) DestroyOwnObject();
}

void Recycler::SetAsReused(Recycler* pool) {
  gameObject().SetName("(Re)" + (pool ? pool->gameObject().name() : std::string()));
  recycler = pool;
  mIsRecycling = true;
}

void Recycler::SendRecyclerIsCreated() {
  host::GameObject& object = gameObject();
  object.SetActive(IsReusingAsActive);
  object.SendMessage(kIsCreated);
}

void Recycler::SendRecyclerIsReused() {
  // Active while the message goes out, so that switched-off components and
  // routines of the copy can react.
  host::Ref<host::GameObject> object(&gameObject());
  object->SetActive(true);
  object->SendMessage(kIsReused);
  if (object) object->SetActive(IsReusingAsActive);
}

void Recycler::SendRecyclerIsRecycled() {
  host::Ref<host::GameObject> object(&gameObject());
  object->SetActive(true);
  object->SendMessage(kIsRecycled);
  if (object) object->SetActive(false);
}

void Recycler::DestroyOwnObject() {
  transform().SetParent(nullptr);
  Toolkit::Destroy(&gameObject());
}

void Recycler::DestroyAllRecycled() {
  transform().SetParent(nullptr);
  if (!recycler) {
    mIsRecycling = false;
    if (!recycledInstances.has_value()) return;
    while (!recycledInstances->empty()) {
      Recycler* instance = recycledInstances->Pop().get();
      if (!instance) break;
      instance->DestroyOwnObject();
    }
    return;
  }
  if (recycler->recycledInstances.has_value()) {
    auto& stack = *recycler->recycledInstances;
    stack.erase(std::remove_if(stack.begin(), stack.end(),
                               [this](const host::Ref<Recycler>& r) { return r.get() == this; }),
                stack.end());
  }
}

}  // namespace Zelvo::Common

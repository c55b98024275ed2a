/*
 * Keeps a fixed set of particle systems and hands them out again instead of creating one for each
 * effect. LoadPooling fills the free list, NewPx moves a system to the used list and places it,
 * and DeletePx passes it to the reusing list. UpdatePooling frees it once its last particles are
 * gone, so without regular updates the pool runs dry and NewPx returns null. A separate small
 * component destroys its own object when its system is no longer alive.
 */
#include "framework/visuals/particle_pool.h"

#include <stdexcept>

#include "framework/toolkit/toolkit_objects.h"
#include "framework/visuals/pool_lists.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/data/clone.h"

namespace Zelvo::Visuals {

void ParticlePool::LoadPooling() {
  host::ParticleSystem* source = SourcePx.get();
  if (!source || Number <= 0) return;
  allPxs.assign(static_cast<std::size_t>(Number), host::Ref<host::ParticleSystem>());
  // From the last slot down, so the free list ends with the template itself.
  for (int i = Number - 1; i >= 0; --i) {
    // Slot 0 is the template itself. Coming last, it is cloned before being stopped, moved and
    // deactivated: with Number 3, slots 2 and 1 are clones.
    host::ParticleSystem* px = i == 0 ? source : host::Instantiate(*source);
    if (!px) continue;
    allPxs[static_cast<std::size_t>(i)] = host::Ref<host::ParticleSystem>(px);
    freePxs.push_back(allPxs[static_cast<std::size_t>(i)]);
    px->Stop();
    px->Clear();
    px->transform().SetPosition(notUsedPosition);
    px->transform().SetParent(&transform());
    px->gameObject().SetActive(false);
  }
}

void ParticlePool::DestroyPooling() {
  freePxs.clear();
  usedPxs.clear();
  for (std::size_t i = allPxs.size(); i-- > 0;) {
    host::ParticleSystem* px = allPxs[i].get();
    allPxs[i] = host::Ref<host::ParticleSystem>();
    if (!px) continue;
    px->transform().SetPosition(notUsedPosition);
    px->Stop();
    px->Clear();
    // The template in slot 0 was not created by the pool, so it is reset but not destroyed.
    if (i > 0) Common::Toolkit::Destroy(px);
  }
}

void ParticlePool::UpdatePooling() {
  detail::ReturnFinished(
      reusingPxs, freePxs, [](host::ParticleSystem& px) { return !px.IsAlive(); },
      [this](host::ParticleSystem& px) {
        px.Stop();
        px.Clear();
        px.transform().SetParent(&transform());
        px.transform().SetPosition(notUsedPosition);
      });
}

host::ParticleSystem* ParticlePool::NewPxInner() {
  host::ParticleSystem* px = detail::TakeLast(freePxs, usedPxs);
  if (px) px->gameObject().SetActive(true);
  return px;
}

host::ParticleSystem* ParticlePool::NewPxOrLog() {
  host::ParticleSystem* px = NewPxInner();
  if (!px)
    host::Log::Info("ParticlePool: NewPx: " + detail::ExhaustedText("particle", ToString(), reusingPxs, usedPxs));
  return px;
}

host::ParticleSystem* ParticlePool::NewPx(host::Transform* parentT, const host::Vector3& offset, float zoom,
                                          const host::Quaternion& rotation) {
  host::ParticleSystem* px = NewPxOrLog();
  if (!px) return nullptr;
  host::Transform& t = px->transform();
  if (parentT) t.SetParent(parentT);
  // Set after the parent, so the offset counts from parentT; with a null parentT the system keeps
  // its current parent.
  t.SetLocalPosition(offset + Offset);
  t.SetLocalRotation(rotation);
  t.SetLocalScale(host::Vector3(zoom, zoom, zoom));
  return px;
}

host::ParticleSystem* ParticlePool::NewPx(const host::Vector3& position, const host::Vector3& scale,
                                          const host::Quaternion& rotation) {
  host::ParticleSystem* px = NewPxOrLog();
  if (!px) return nullptr;
  host::Transform& t = px->transform();
  t.SetPosition(position + Offset);
  t.SetRotation(rotation);
  // A zero scale stands for "not given" and becomes 1.
  t.SetLocalScale(scale == host::Vector3() ? host::Vector3(1.0f, 1.0f, 1.0f) : scale);
  return px;
}

void ParticlePool::DeletePx(host::ParticleSystem* px, bool isStopping, bool isKeepingInParentTillActive) {
  if (!px) return;
  // A system deleted twice is no longer in the used list, so it throws just as a foreign one does.
  if (!detail::MoveTo(px, usedPxs, reusingPxs)) throw std::logic_error("This particle is not allocated here!");
  if (isStopping) px->Stop();
  if (!isKeepingInParentTillActive) px->transform().SetParent(&transform());
}

void ParticlePool::Flash(host::ParticleSystem* px) {
  // An exhausted pool gives null, which NewPxOrLog has logged; the flash is dropped.
  if (!px) return;
  px->Play();
  // Not stopped, so the effect plays out while it waits on the reusing list. It moves under the
  // pool at once and no longer depends on the parent it was shown on.
  DeletePx(px, false, false);
}

void ParticlePool::FlashPx(host::Transform* parentT, const host::Vector3& offset, float zoom,
                           const host::Quaternion& rotation) {
  Flash(NewPx(parentT, offset, zoom, rotation));
}

void ParticlePool::FlashPx(const host::Vector3& position, const host::Vector3& scale,
                           const host::Quaternion& rotation) {
  Flash(NewPx(position, scale, rotation));
}

void ParticleSystemAutoDestroy::OnComponentIsLoading() {
  LoadableComponent::OnComponentIsLoading();
  // A system assigned beforehand takes precedence over the one on this object.
  if (!ParticleSystem) ParticleSystem = host::Ref<host::ParticleSystem>(gameObject().GetComponent<host::ParticleSystem>());
}

void ParticleSystemAutoDestroy::Update() {
  host::ParticleSystem* px = ParticleSystem.get();
  if (px && IsAutoDestroying && !px->IsAlive()) Common::Toolkit::Destroy(&gameObject());
}

}  // namespace Zelvo::Visuals

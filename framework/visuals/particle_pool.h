#pragma once

#include <vector>

#include "framework/common/loadable_component.h"
#include "framework/visuals/pool_lists.h"
#include "host/core/ref.h"
#include "host/core/transform.h"
#include "host/math/quaternion.h"
#include "host/math/vector3.h"
#include "host/render/particles.h"

namespace Zelvo::Visuals {

// Ready-made copies of one particle system. Free systems wait parked at
// notUsedPosition under the pool; slot 0 is the template itself and is
// handed out first.
class ParticlePool : public detail::PoolingComponent {
 public:
  static inline const host::Vector3 notUsedPosition{-1000.0f, -1000.0f, 1000.0f};

  host::Ref<host::ParticleSystem> SourcePx;
  int Number = 0;
  // Added to every placement.
  host::Vector3 Offset;

  std::vector<host::Ref<host::ParticleSystem>> allPxs;
  std::vector<host::Ref<host::ParticleSystem>> freePxs;
  std::vector<host::Ref<host::ParticleSystem>> usedPxs;
  std::vector<host::Ref<host::ParticleSystem>> reusingPxs;

  // Under parentT (when given) at offset + Offset, rotated, scaled by zoom;
  // null with a log line when none is free.
  host::ParticleSystem* NewPx(host::Transform* parentT, const host::Vector3& offset, float zoom,
                              const host::Quaternion& rotation);
  // At the world position + Offset; a zero scale counts as (1, 1, 1).
  host::ParticleSystem* NewPx(const host::Vector3& position, const host::Vector3& scale,
                              const host::Quaternion& rotation);
  // Takes back a system NewPx handed out (null is ignored; any other throws
  // "This particle is not allocated here!").
  void DeletePx(host::ParticleSystem* px, bool isStopping = true, bool isKeepingInParentTillActive = false);
  // Plays a free system once and hands it straight back.
  void FlashPx(host::Transform* parentT, const host::Vector3& offset, float zoom, const host::Quaternion& rotation);
  void FlashPx(const host::Vector3& position, const host::Vector3& scale, const host::Quaternion& rotation);

  host::ParticleSystem* NewPxInner();
  void LoadPooling() override;
  void DestroyPooling() override;
  void UpdatePooling() override;

 private:
  host::ParticleSystem* NewPxOrLog();
  void Flash(host::ParticleSystem* px);
};

// Destroys its object once its particle system has finished, when asked to.
class ParticleSystemAutoDestroy : public Common::LoadableComponent {
 public:
  bool IsAutoDestroying = false;
  host::Ref<host::ParticleSystem> ParticleSystem;

  void Update() override;

 protected:
  void OnComponentIsLoading() override;
};

}  // namespace Zelvo::Visuals

#pragma once

#include <cstdint>

#include "framework/visuals/collider_interactor.h"
#include "host/core/ref.h"

namespace Qv {

class QvGameScene;

// A scene button of the title: touches go to the play scene above it first,
// then to the collider target's own behaviour.
class QvInteractor : public Zelvo::Visuals::ColliderInteractor {
 public:
  enum class Functions : std::int32_t {
    None = 0,
    Background = 1,
    Box = 2,
    Home = 3,
    Rules = 4,
    Facebook = 5,
    Exit = 6,
    Continue = 7,
    TooltipReady = 8,
  };

  Functions Function = Functions::None;
  host::Ref<QvGameScene> tpGameScene;

  // The play scene it reports to: the first one among its parents, kept.
  QvGameScene* Scene();

  bool OnColliderInteractorIsKeyDown(host::KeyCode key) override;
  bool OnColliderInteractorIsPressedOn(const host::Vector3& pos) override;
  bool OnColliderInteractorIsDraggingOn(const host::Vector3& pos, bool isInside) override;
  bool OnColliderInteractorIsReleasedOn(const host::Vector3& pos, bool isInside) override;
  void OnColliderInteractorIsBeforeOverChecking() override;
  void OnColliderInteractorIsAfterOverChecking() override;
  bool OnColliderInteractorIsOverOn(const host::Vector3& pos, bool isOver, int level) override;
  void OnColliderInteractorIsCancelledOn() override;
};

}  // namespace Qv

#pragma once

#include "framework/visuals/collider_interactor.h"
#include "host/core/ref.h"
#include "host/input/input.h"
#include "host/math/vector3.h"

namespace Zelvo::Session {

class SessionItem;

// Turns the touch and key callbacks of a collider interactor into
// interactions of its session item, keeping the previous one for the item
// to compare with.
class SessionItemInteractor : public Visuals::ColliderInteractor {
 public:
  enum class Interactions { None = 0, KeyDown = 1, Pressed = 2, Released = 3, Cancelled = 4, Dragging = 5, Over = 6 };

  bool IsTouch1Pressed = true;
  bool IsTouch1Released = true;
  bool IsTouch1Dragged = false;
  bool IsTouch1Over = false;
  bool IsKeyPressed = false;

  Interactions LastInteractions = Interactions::None;
  host::Vector3 LastTouch1Pos{};
  bool LastTouch1IsInside = false;
  int LastTouch1Level = 0;
  host::Vector3 LastTouch1PosInside{};
  Interactions CurrentInteractions = Interactions::None;
  host::Vector3 CurrentTouch1Pos{};
  bool CurrentTouch1IsInside = false;
  int CurrentTouch1Level = 0;
  host::KeyCode CurrentKeyCode{};

  SessionItemInteractor();

  // The item of the own object, else the nearest loaded one above.
  SessionItem* Item();
  host::Vector3 CurrentTouch1PosInside() const {
    return CurrentTouch1IsInside ? CurrentTouch1Pos : LastTouch1PosInside;
  }
  void SetLastByCurrent();

  void OnColliderInteractorIsPreparingToNextInteraction() override { SetLastByCurrent(); }
  bool OnColliderInteractorIsKeyDown(host::KeyCode key) override;
  bool OnColliderInteractorIsPressedOn(const host::Vector3& pos) override;
  bool OnColliderInteractorIsDraggingOn(const host::Vector3& pos, bool isInside) override;
  bool OnColliderInteractorIsReleasedOn(const host::Vector3& pos, bool isInside) override;
  void OnColliderInteractorIsBeforeOverChecking() override;
  void OnColliderInteractorIsAfterOverChecking() override;
  bool OnColliderInteractorIsOverOn(const host::Vector3& pos, bool isOver, int level) override;
  void OnColliderInteractorIsCancelledOn() override;

 private:
  // Asks the item first, then tells it; false when it is missing or refuses.
  bool TellItem(Interactions interaction);

  host::Ref<SessionItem> tpItem;
};

}  // namespace Zelvo::Session

/*
 * Passes each key and pointer event of a button to the play scene among its parents and to the
 * collider's own behaviour. For key, press, drag and release the scene goes first, and its true
 * ends the event before the base sees it. The checking and cancel calls reach both, scene first,
 * while the over event runs the base first.
 */
#include "title/qv_interactor.h"

#include "framework/toolkit/toolkit_objects.h"
#include "title/qv_game_scene.h"

namespace Qv {

using Base = Zelvo::Visuals::ColliderInteractor;

QvGameScene* QvInteractor::Scene() {
  // Only a found scene ends the search. While there is none, each event looks again, so a button
  // placed under a scene later still finds it.
  if (!tpGameScene) tpGameScene = host::Ref<QvGameScene>(Zelvo::Common::Toolkit::GetAnyParent<QvGameScene>(this));
  return tpGameScene.get();
}

bool QvInteractor::OnColliderInteractorIsKeyDown(host::KeyCode key) {
  if (QvGameScene* scene = Scene(); scene != nullptr && scene->OnButtonIsKeyDown(*this, key)) return true;
  return Base::OnColliderInteractorIsKeyDown(key);
}

bool QvInteractor::OnColliderInteractorIsPressedOn(const host::Vector3& pos) {
  if (QvGameScene* scene = Scene(); scene != nullptr && scene->OnButtonIsPressedOn(*this, pos)) return true;
  return Base::OnColliderInteractorIsPressedOn(pos);
}

bool QvInteractor::OnColliderInteractorIsDraggingOn(const host::Vector3& pos, bool isInside) {
  if (QvGameScene* scene = Scene(); scene != nullptr && scene->OnButtonIsDraggingOn(*this, pos, isInside))
    return true;
  return Base::OnColliderInteractorIsDraggingOn(pos, isInside);
}

bool QvInteractor::OnColliderInteractorIsReleasedOn(const host::Vector3& pos, bool isInside) {
  if (QvGameScene* scene = Scene(); scene != nullptr && scene->OnButtonIsReleasedOn(*this, pos, isInside))
    return true;
  return Base::OnColliderInteractorIsReleasedOn(pos, isInside);
}

void QvInteractor::OnColliderInteractorIsBeforeOverChecking() {
  if (QvGameScene* scene = Scene()) scene->OnButtonIsBeforeOverChecking(*this);
  Base::OnColliderInteractorIsBeforeOverChecking();
}

void QvInteractor::OnColliderInteractorIsAfterOverChecking() {
  if (QvGameScene* scene = Scene()) scene->OnButtonIsQvterOverChecking(*this);
  Base::OnColliderInteractorIsAfterOverChecking();
}

// The base always runs, but its answer counts only without a scene; with one the event is reported
// as handled, for entering and leaving alike.
bool QvInteractor::OnColliderInteractorIsOverOn(const host::Vector3& pos, bool isOver, int level) {
  const bool handled = Base::OnColliderInteractorIsOverOn(pos, isOver, level);
  if (QvGameScene* scene = Scene()) {
    scene->OnButtonIsOverOn(*this, pos, isOver);
    return true;
  }
  return handled;
}

void QvInteractor::OnColliderInteractorIsCancelledOn() {
  if (QvGameScene* scene = Scene()) scene->OnButtonIsCancelledOn(*this);
  Base::OnColliderInteractorIsCancelledOn();
}

}  // namespace Qv

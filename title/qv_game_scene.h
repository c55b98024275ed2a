#pragma once

#include <string>

#include "framework/session/session_scene.h"
#include "host/input/input.h"
#include "host/math/vector3.h"
#include "title/qv_interactor.h"

namespace Qv {

// The title's play scene: the session scene with the title's buttons. It
// remembers the button pressed and the one clicked; a release on the board's
// background or a box counts as a click of the scene.
class QvGameScene : public Zelvo::Session::SessionScene {
 public:
  int Score = 0;
  QvInteractor::Functions lastClickedButtonFunction = QvInteractor::Functions::None;
  QvInteractor::Functions lastPressedButtonFunction = QvInteractor::Functions::None;
  host::Vector3 lastPressedButtonPos;

  virtual bool OnButtonIsKeyDown(QvInteractor& interactor, host::KeyCode keyCode);
  virtual bool OnButtonIsPressedOn(QvInteractor& interactor, const host::Vector3& pos);
  virtual bool OnButtonIsDraggingOn(QvInteractor& interactor, const host::Vector3& pos, bool isInside);
  virtual bool OnButtonIsReleasedOn(QvInteractor& interactor, const host::Vector3& pos, bool isInside);
  virtual void OnButtonIsBeforeOverChecking(QvInteractor& interactor) { (void)interactor; }
  virtual void OnButtonIsQvterOverChecking(QvInteractor& interactor) { (void)interactor; }
  virtual void OnButtonIsOverOn(QvInteractor& interactor, const host::Vector3& pos, bool isOver) {
    (void)interactor, (void)pos, (void)isOver;
  }
  virtual bool OnButtonIsCancelledOn(QvInteractor& interactor) {
    (void)interactor;
    return true;
  }
  void SetButtonIsOver(QvInteractor& interactor, bool isOver) { (void)interactor, (void)isOver; }

  void LoadMap() {}
  void StartMap() {}
  void UpdateMap() {}

 protected:
  void OnSceneIsBeginingOnStart() override { SessionScene::OnSceneIsBeginingOnStart(); }
  void OnSceneIsLoadingOnStart() override { SessionScene::OnSceneIsLoadingOnStart(); }
  void OnSceneIsStarted() override { SessionScene::OnSceneIsStarted(); }
  void OnSceneIsUpdating() override { SessionScene::OnSceneIsUpdating(); }
};

}  // namespace Qv

/*
 * Turns presses and releases into clicks by remembering the pressed function until the release. A
 * board release runs the scene's click, while another button becomes the last clicked one only if
 * its function matches the press.
 */
#include "title/qv_game_scene.h"

namespace Qv {

using Functions = QvInteractor::Functions;

namespace {
bool IsBoardButton(Functions f) { return f == Functions::Box || f == Functions::Background; }
}  // namespace

bool QvGameScene::OnButtonIsKeyDown(QvInteractor& interactor, host::KeyCode keyCode) {
  (void)interactor, (void)keyCode;
  return false;
}

bool QvGameScene::OnButtonIsPressedOn(QvInteractor& interactor, const host::Vector3& pos) {
  lastClickedButtonFunction = Functions::None;
  lastPressedButtonFunction = Functions::None;
  // A TooltipReady press still clears both records, so a board release after it makes no click.
  if (interactor.Function != Functions::TooltipReady) {
    lastPressedButtonFunction = interactor.Function;
    lastPressedButtonPos = pos;
  }
  return true;
}

bool QvGameScene::OnButtonIsDraggingOn(QvInteractor& interactor, const host::Vector3& pos, bool isInside) {
  (void)isInside;
  if (IsBoardButton(interactor.Function) && lastPressedButtonFunction == interactor.Function)
    lastPressedButtonPos = pos;
  return true;
}

bool QvGameScene::OnButtonIsReleasedOn(QvInteractor& interactor, const host::Vector3& pos, bool isInside) {
  (void)isInside;
  if (IsBoardButton(interactor.Function)) {
    // Any recorded press is enough here; its function need not match the one released.
    if (lastPressedButtonFunction != Functions::None) {
      lastPressedButtonPos = pos;
      ClickJustHappened();
    }
  } else if (interactor.Function == lastPressedButtonFunction) {
    lastClickedButtonFunction = interactor.Function;
  }
  // Cleared last, since both branches above compare against it.
  lastPressedButtonFunction = Functions::None;
  return true;
}

}  // namespace Qv

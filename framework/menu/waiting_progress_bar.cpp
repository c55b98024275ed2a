/*
 * Pairs a waiting flag with a countdown while the menu's progress bar is up. OnMenuIsUpdating runs
 * the actions before the countdown, so waiting that an action has just stopped no longer counts
 * down in that update.
 */
#include "framework/menu/waiting_progress_bar.h"

#include <algorithm>

#include "framework/menu/menu.h"
#include "host/core/time.h"

namespace Zelvo::Menu::Proto {

void WaitingProgressBar::SetIsWaiting(bool value) {
  if (value == mIsWaiting) return;
  if (value) {
    StartWaiting();
  } else {
    StopWaiting();
  }
}

void WaitingProgressBar::StartWaiting() {
  if (Zelvo::Menu::Menu* menu = Menu()) menu->ShowProgressBar({});
  mIsWaiting = true;
  waitingTimer = WaitingTimeout;
}

void WaitingProgressBar::StopWaiting() {
  if (!mIsWaiting) return;
  waitingTimer = 0.0f;
  mIsWaiting = false;
  if (Zelvo::Menu::Menu* menu = Menu()) menu->HideProgressBar();
}

void WaitingProgressBar::RefreshWaiting() {
  mIsWaiting = false;
  waitingTimer = 0.0f;
}

void WaitingProgressBar::UpdateWaiting() {
  if (!mIsWaiting) return;
  if (waitingTimer <= 0.0f) {
    StopWaiting();
    return;
  }
  // Tested on the next update: with 0.02 s left, a 0.05 s frame gives 0.
  waitingTimer = std::max(0.0f, waitingTimer - host::Time::DeltaTime());
}

void WaitingProgressBar::OnMenuIsUpdating() {
  UpdateActions();
  UpdateWaiting();
}

}  // namespace Zelvo::Menu::Proto

#pragma once

#include "framework/menu/message_box.h"

namespace Zelvo::Menu::Proto {

// A progress bar shown while waiting for an answer: if nobody stops the
// waiting, the bar is taken down in the frame after its time-out ran out.
class WaitingProgressBar : public ProgressBar {
 public:
  float WaitingTimeout = 30.0f;

  bool IsWaiting() const { return mIsWaiting; }
  // Starts or stops waiting on a change.
  void SetIsWaiting(bool value);
  float WaitingTimer() const { return waitingTimer; }

  // Shows the menu's bar and starts the time-out.
  void StartWaiting();
  // Takes the menu's bar down (cancelled) when waiting.
  void StopWaiting();
  // Forgets the waiting without touching the bar.
  void RefreshWaiting();
  void UpdateWaiting();

  void OnMenuIsUpdating() override;
  void OnMenuIsEnabled() override { RefreshWaiting(); }

 private:
  bool mIsWaiting = false;
  float waitingTimer = 0.0f;
};

}  // namespace Zelvo::Menu::Proto

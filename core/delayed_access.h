#pragma once

#include <chrono>

#include "host/core/time.h"

namespace Kestav::GameCore {

// Wall-clock throttle: access at most once per delay.
class DelayedAccess {
 public:
  // The delay in seconds, rounded to whole milliseconds. With fromThisMoment
  // the first access waits a full delay; otherwise it is granted at once.
  DelayedAccess(float delay, bool fromThisMoment);

  // True when the clock has reached the next allowed time, which then moves to
  // now plus the delay.
  bool GetAccess();
  void ResetTimer();
  // The next access is granted.
  void Break() { nextTime = host::UtcTime::min(); }

  host::UtcTime nextTime = host::UtcTime::min();
  std::chrono::milliseconds timeSpan{0};
};

}  // namespace Kestav::GameCore

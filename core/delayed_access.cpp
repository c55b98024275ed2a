/*
 * Grants access by comparing the host's UTC clock with a stored next time, which a granted call
 * moves one delay ahead.
 */
#include "core/delayed_access.h"

#include <cmath>

namespace Kestav::GameCore {

// A delay of 0.25 becomes 250 ms.
DelayedAccess::DelayedAccess(float delay, bool fromThisMoment)
    : timeSpan(static_cast<long long>(std::llround(static_cast<double>(delay) * 1000.0))) {
  if (fromThisMoment) ResetTimer();
}

bool DelayedAccess::GetAccess() {
  if (host::Time::GetClock().UtcNow() < nextTime) return false;
  ResetTimer();
  return true;
}

void DelayedAccess::ResetTimer() { nextTime = host::Time::GetClock().UtcNow() + timeSpan; }

}  // namespace Kestav::GameCore

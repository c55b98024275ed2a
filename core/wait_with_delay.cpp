/*
 * Each poll without a true predicate, an empty one included, clears the start time, restarting the
 * delay.
 */
#include "core/wait_with_delay.h"

#include "host/core/time.h"

namespace Kestav::GameCore {

bool WaitWithDelay::keepWaiting() {
  if (!predicate || !predicate()) {
    lastTrue.reset();
    return true;
  }
  float now = host::Time::TimeSinceStart();
  if (!lastTrue) lastTrue = now;
  return !(*lastTrue + delay < now);
}

}  // namespace Kestav::GameCore

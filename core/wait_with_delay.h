#pragma once

#include <functional>
#include <optional>

#include "host/core/routine.h"

namespace Kestav::GameCore {

// A wait that ends once its predicate has held, without a break, for more than
// `delay` seconds of game time.
class WaitWithDelay : public host::CustomYield {
 public:
  WaitWithDelay(std::function<bool()> predicate, float delay)
      : delay(delay), predicate(std::move(predicate)) {}

  bool keepWaiting() override;

  std::optional<float> lastTrue;
  float delay;
  std::function<bool()> predicate;
};

}  // namespace Kestav::GameCore

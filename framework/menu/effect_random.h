#pragma once

#include <optional>

#include "host/core/random.h"

namespace Zelvo::Effects {

// Scene decoration draws the host's random numbers from a stream of its own:
// while a scope lives, the host's generator runs on the decoration stream,
// and the play's stream is put back when it ends. A drifting shape or a
// flickering candle thus never shifts the numbers the play draws, and a run
// still follows its seed. The stream starts from the play's state the first
// time a scope opens (read, not drawn) and goes on from there.
class EffectRandomScope {
 public:
  EffectRandomScope();
  ~EffectRandomScope();
  EffectRandomScope(const EffectRandomScope&) = delete;
  EffectRandomScope& operator=(const EffectRandomScope&) = delete;

  // Forgets the decoration stream; the next scope starts it again from the
  // play's state. A run seeding the play calls it, so its decoration follows
  // the seed too, whatever ran in the process before.
  static void Restart();
  // Restart, and no scope counted as open.
  static void ResetForTests();

 private:
  static inline std::optional<host::Random::State> stream_;
  static inline int depth_ = 0;
  host::Random::State play_;
};

}  // namespace Zelvo::Effects

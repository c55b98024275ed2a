#pragma once

// What the tests that play a tutorial by hand look for on the screen: the
// speech bubble whose line is up, and where a dealt chip shows.

#include <limits>
#include <optional>

#include "host/core/game_object.h"
#include "host/core/object.h"
#include "host/math/vector3.h"
#include "host/ui/controls.h"
#include "match3/rules/evolve_chip.h"
#include "match3/rules/match_pair_evolve_rule.h"
#include "match3/story/speech_bubble.h"

namespace grelm::testing {

// The bubble whose line is up (shown, not yet tapped away); with `typed`,
// only once its line has typed out.
inline SpeechBubble* LineUp(bool typed) {
  for (SpeechBubble* bubble : host::Object::FindObjectsOfType<SpeechBubble>())
    if (bubble->LineIsUp(typed)) return bubble;
  return nullptr;
}

// A world point where the place's chip is the topmost one, the nearest to
// its middle (chips lie over each other; a finger presses where the chip
// shows). None when other chips cover it all.
inline std::optional<host::Vector3> WhereItShows(const MatchPairEvolveRule& rule, EvolveChipPlace& place) {
  EvolveChip* chip = place.Chip.get();
  if (chip == nullptr) return std::nullopt;
  const host::Vector2 size = chip->Size();
  constexpr int kSteps = 4;
  std::optional<host::Vector3> best;
  float bestDistance = 0.0f;
  for (int iy = -kSteps; iy <= kSteps; ++iy)
    for (int ix = -kSteps; ix <= kSteps; ++ix) {
      const host::Vector2 offset(size.x * 0.45f * ix / kSteps, size.y * 0.45f * iy / kSteps);
      const host::Vector2 point(place.Pos.x + offset.x, place.Pos.y + offset.y);
      if (rule.PlaceAtPoint(point, -std::numeric_limits<float>::infinity()) != &place) continue;
      const float distance = offset.Magnitude();
      if (!best || distance < bestDistance) best = host::Vector3(point.x, point.y, place.Pos.z), bestDistance = distance;
    }
  return best;
}

}  // namespace grelm::testing

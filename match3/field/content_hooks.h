#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "host/core/game_object.h"
#include "host/core/routine.h"
#include "host/math/vector3.h"
#include "host/render/sprite.h"
#include "match3/field/item_color.h"

// Where the board reaches the presentation layer: clips and sounds by logical
// name, colour setters and score numbers. The animator, sound and
// colour-setter components install these functions; while
// one is empty its show is skipped and play goes on unchanged, which is also
// what a headless run and most tests want.
struct ContentHooks {
  // Plays the clip of that name on the object's animator, when it has one.
  static inline std::function<void(host::GameObject&, std::string_view)> playClip;
  // Plays the clip of that name on the object's animator; the routine lasts
  // while the clip plays (and ends at once for a clip the animator lacks).
  static inline std::function<host::Routine(host::GameObject&, std::string_view)> playClipAndWait;
  // Whether the object's animator plays any clip; false without an animator.
  static inline std::function<bool(host::GameObject&)> isAnimating;
  // Jumps the clip to its end (used to stop the hint show).
  static inline std::function<void(host::GameObject&, std::string_view)> completeClip;
  // Plays the sound of that name on the object's sound component, when it has one.
  static inline std::function<void(host::GameObject&, std::string_view)> playSound;
  // Sets every colour setter of the object and of all its descendants,
  // inactive ones included.
  static inline std::function<void(host::GameObject&, ItemColor)> paintColorSetters;
  // The sprite the object's colour setter shows for the colour (nullptr when
  // its table has none); nullopt when the object has no colour setter.
  static inline std::function<std::optional<std::shared_ptr<host::Sprite>>(host::GameObject&, ItemColor)>
      colorSetterSprite;
  // Sets the slot's highlight colour setter.
  static inline std::function<void(host::GameObject&, ItemColor)> paintHighlight;
  // Shows a score number (position, score, colour, scale); the hook is
  // called only for scores above 0.
  static inline std::function<void(const host::Vector3&, int, ItemColor, float)> showScore;

  static void PlayClip(host::GameObject& object, std::string_view clip) {
    if (playClip) playClip(object, clip);
  }
  // Without an animator hook the wait ends at once.
  static host::Routine PlayClipAndWait(host::GameObject& object, std::string clip) {
    if (!playClipAndWait) co_return;
    host::Routine wait = playClipAndWait(object, clip);
    co_await std::move(wait);
  }
  static void CompleteClip(host::GameObject& object, std::string_view clip) {
    if (completeClip) completeClip(object, clip);
  }
  static bool IsAnimating(host::GameObject& object) { return isAnimating && isAnimating(object); }
  static void PlaySound(host::GameObject& object, std::string_view name) {
    if (playSound) playSound(object, name);
  }
  // Every hook empty again.
  static void Reset() {
    playClip = nullptr;
    playClipAndWait = nullptr;
    completeClip = nullptr;
    playSound = nullptr;
    paintColorSetters = nullptr;
    paintHighlight = nullptr;
    showScore = nullptr;
    isAnimating = nullptr;
    colorSetterSprite = nullptr;
  }
};

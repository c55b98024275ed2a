#pragma once

#include <functional>

class ILevelExtension;

// What the board, the session and the automatic players ask of the story
// dialogues and their tutorial actions, which are not built yet. When they
// arrive these entries go and the callers read the dialogue classes
// themselves (the showing count and the autoplayer shade of the dialogue,
// the speech bubbles, the skip flag, the input limit of the tutorial step,
// the map and level dialogue kinds). While an entry is empty its stated
// default holds: no dialogue ever shows, and no extension is a dialogue.
struct DialogueSeams {
  // The input limit of no running tutorial step.
  static constexpr int NoActive = -1;

  // A dialogue is on screen (default: none is).
  static inline std::function<bool()> isShowing;
  // The showing dialogue shades the board for the autoplayer (default: no).
  static inline std::function<bool()> isShadedForAutoplayer;
  // Clicks the first active speech bubble; true when one was clicked
  // (default: none is).
  static inline std::function<bool()> clickOnBubble;
  // Marks the running dialogue skipped (default: nothing to skip).
  static inline std::function<void()> skipDialogue;
  // The input limit of the running tutorial step (default: NoActive).
  static inline std::function<int()> activeLimitType;
  // Whether the extension is a map dialogue, which field creation never
  // starts, or a dialogue played on the level (default: neither).
  static inline std::function<bool(const ILevelExtension&)> isMapDialogue;
  static inline std::function<bool(const ILevelExtension&)> isLevelDialogue;

  static bool IsShowing() { return isShowing && isShowing(); }
  static bool IsShadedForAutoplayer() { return isShadedForAutoplayer && isShadedForAutoplayer(); }
  static bool ClickOnBubble() { return clickOnBubble && clickOnBubble(); }
  static void SkipDialogue() {
    if (skipDialogue) skipDialogue();
  }
  static int ActiveLimitType() { return activeLimitType ? activeLimitType() : NoActive; }
  static bool IsMapDialogue(const ILevelExtension& e) { return isMapDialogue && isMapDialogue(e); }
  static bool IsLevelDialogue(const ILevelExtension& e) { return isLevelDialogue && isLevelDialogue(e); }

  static void Reset() {
    isShowing = nullptr;
    isShadedForAutoplayer = nullptr;
    clickOnBubble = nullptr;
    skipDialogue = nullptr;
    activeLimitType = nullptr;
    isMapDialogue = nullptr;
    isLevelDialogue = nullptr;
  }
};

#pragma once

#include <functional>

// What the AI players and the UI autoplayer ask of the story dialogues,
// which the game joins in at start-up. (The question popup they reach
// directly, through Question::main().) While an entry is empty the stated
// default holds.
struct AutoplayerSeams {
  // A dialogue is on screen (default: none is).
  static inline std::function<bool()> dialogueIsShowing;
  // The showing dialogue shades the board for the autoplayer (default: no).
  static inline std::function<bool()> isShadedForAutoplayer;
  // Clicks the first active speech bubble; true when one was clicked.
  static inline std::function<bool()> clickOnBubble;
  // Marks the running dialogue skipped.
  static inline std::function<void()> skipDialogue;

  static bool DialogueIsShowing() { return dialogueIsShowing && dialogueIsShowing(); }
  static bool IsShadedForAutoplayer() { return isShadedForAutoplayer && isShadedForAutoplayer(); }

  static void Reset() {
    dialogueIsShowing = nullptr;
    isShadedForAutoplayer = nullptr;
    clickOnBubble = nullptr;
    skipDialogue = nullptr;
  }
};

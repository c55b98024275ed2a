#pragma once

#include <functional>
#include <string>
#include <vector>

// What the AI players and the UI autoplayer ask of the story layer (the
// question popup and the dialogues), which the game joins in at start-up.
// While an entry is empty the stated default holds.
struct AutoplayerSeams {
  // Opens the question popup (title, question, answers). Empty: there is no
  // popup and the question ends at once with its default answer, 0.
  static inline std::function<void(const std::string&, const std::string&, const std::vector<std::string>&)> ask;
  // True while the popup waits for an answer (default: not waiting).
  static inline std::function<bool()> wait;
  // The answer given, or the exit result (default: 0).
  static inline std::function<int()> getResult;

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
    ask = nullptr;
    wait = nullptr;
    getResult = nullptr;
    dialogueIsShowing = nullptr;
    isShadedForAutoplayer = nullptr;
    clickOnBubble = nullptr;
    skipDialogue = nullptr;
  }
};

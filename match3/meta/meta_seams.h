#pragma once

#include <functional>
#include <string>

// What the meta-game asks of the interface services: the phrase table
// (LocalizationAssistant) and the on-screen debug panel (DebugPanel). The
// running game binds every entry to them at start-up (app/); the kit's tests
// record through them. Unset, the stated default holds.
struct MetaSeams {
  // ---- LocalizationAssistant's indexer ----
  // The phrase of a key in the current language. Unset: a phrase reads as its key.
  static inline std::function<std::string(const std::string& key)> phrase;

  // ---- DebugPanel.Log ----
  // Writes the line `name` of the category. Unset: debug lines drop.
  static inline std::function<void(const std::string& name, const std::string& category, const std::string& text)>
      debugLog;

  // ---- DebugPanel.AddDelegate ----
  // Adds an action button to the panel. Unset: no button is added.
  static inline std::function<void(const std::string& name, std::function<void()> action)> addDebugButton;

  // Whether the panel is there to write to. Unset: it is not.
  static inline std::function<bool()> debugPanelPresent;

  // The phrase of the key, or the key itself.
  static std::string Phrase(const std::string& key) { return phrase ? phrase(key) : key; }
  static void DebugLog(const std::string& name, const std::string& category, const std::string& text) {
    if (debugLog) debugLog(name, category, text);
  }
  static void AddDebugButton(const std::string& name, std::function<void()> action) {
    if (addDebugButton) addDebugButton(name, std::move(action));
  }
  static bool DebugPanelPresent() { return debugPanelPresent && debugPanelPresent(); }

  static void ResetForTests() {
    phrase = nullptr;
    debugLog = nullptr;
    addDebugButton = nullptr;
    debugPanelPresent = nullptr;
  }
};

#include "app/hook_bindings.h"

#include <string>
#include <string_view>

#include "match3/meta/meta_seams.h"
#include "match3/ui/debug_panel.h"
#include "match3/ui/localization_assistant.h"

namespace grelm {

// The meta-game's texts and debug lines reach the phrase table and the debug
// panel of the interface; every other stand-in hook left in the code stands
// in for a class that does not exist yet and keeps its documented default.
void BindHooks() {
  MetaSeams::phrase = [](const std::string& key) {
    LocalizationAssistant* phrases = LocalizationAssistant::main();
    return phrases != nullptr ? (*phrases)[key] : key;
  };
  MetaSeams::debugLog = [](const std::string& name, const std::string& category, const std::string& text) {
    DebugPanel::Log(name, category, text);
  };
  MetaSeams::addDebugButton = [](const std::string& name, std::function<void()> action) {
    DebugPanel::AddDelegate(name, std::move(action));
  };
  MetaSeams::debugPanelPresent = [] { return DebugPanel::isActive(); };
}

std::vector<HookState> ProductionHooks() {
  return {{"MetaSeams::phrase", static_cast<bool>(MetaSeams::phrase)},
          {"MetaSeams::debugLog", static_cast<bool>(MetaSeams::debugLog)},
          {"MetaSeams::addDebugButton", static_cast<bool>(MetaSeams::addDebugButton)},
          {"MetaSeams::debugPanelPresent", static_cast<bool>(MetaSeams::debugPanelPresent)}};
}

}  // namespace grelm

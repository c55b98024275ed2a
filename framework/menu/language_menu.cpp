/*
 * Matches the menu's items to the languages the persistent services offer and switches the current
 * user's language. Loading hides items without an available language and enters the others in a
 * map by lower-case code; refreshing walks that map to show which one is current. A selection goes
 * from the item to its menu, into the user's prefs, and back to the sprites through the same
 * refresh.
 */
#include "framework/menu/language_menu.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "core/errors.h"
#include "framework/common/persistence_globals.h"
#include "framework/common/persistence_prefs.h"
#include "framework/common/persistence_user_prefs.h"
#include "framework/menu/layout_group_scaler.h"
#include "framework/visuals/any_sprite.h"

namespace Zelvo::Menu::Proto {

namespace {

// An empty result means not available, and also that there are no services, so callers test just
// for empty.
std::string Available(const std::string& code) {
  const Common::PersistenceGlobals* services = Common::PersistenceGlobals::Instance();
  if (services == nullptr) return {};
  return services->GetAvailableLanguageCode(code).value_or(std::string());
}

}  // namespace

void LanguageMenu::OnControlIsLoading() {
  ServiceMenu::OnControlIsLoading();
  LoadLanguages();
}

void LanguageMenu::OnControlIsEnabled() {
  ServiceMenu::OnControlIsEnabled();
  RefreshLanguages();
}

void LanguageMenu::LoadLanguages() {
  for (LanguageItem* item : LoadChildren<LanguageItem>()) {
    const std::string code = LowerLanguageCode(item->LanguageCode);
    if (code.empty()) {
      item->gameObject().SetActive(false);
      continue;
    }
    // Only entered items count here: two items of an unavailable language are both hidden without
    // an error.
    if (itemsByCode.contains(code)) throw Kestav::GameCore::InvalidOperationError(DuplicateItemMessage + code);
    if (Available(code).empty()) {
      item->gameObject().SetActive(false);
      continue;
    }
    item->gameObject().SetActive(true);
    itemsByCode[code] = item;
  }
  RefreshLanguages();
}

void LanguageMenu::RefreshLanguages() {
  const Common::PersistenceGlobals* services = Common::PersistenceGlobals::Instance();
  const std::string current = services != nullptr ? LowerLanguageCode(services->LanguageCode()) : std::string();
  for (const auto& [code, ref] : itemsByCode) {
    LanguageItem* item = ref.get();
    // The test goes one way: a current "en" does not select an item "en-gb". Without services the
    // current code is empty and no item is selected, since entered codes are not empty.
    if (item == nullptr) continue;
    // "en" stands for "en-gb" too.
    const bool selected = current.starts_with(code);
    ShowSprite(item->SelectedSprite, selected);
    ShowSprite(item->NonSelectedSprite, !selected);
  }
  // Comes after loading has shown or hidden the items, because the scaler sums active elements
  // only.
  if (LayoutGroupScaler* scaler = ItemLayoutGroupScaler.get()) scaler->RefreshScaling();
}

void LanguageMenu::SelectLanguage(const std::string& code) {
  const std::string available = Available(code);
  Common::PersistenceUserPrefs* user = Common::PersistenceGlobals::CurrentUserPrefs();
  // Choosing the current language again ends here, without a save or a call of
  // OnLanguageIsChanged.
  if (available.empty() || user == nullptr || available == user->LanguageCode) return;
  user->LanguageCode = available;
  user->OnRefreshingAsCurrentUser();
  if (Common::PersistencePrefs* prefs = Common::PersistenceGlobals::CurrentPrefs()) prefs->SaveForced();
  // Reads the language from the services, not from the argument, so it follows the change of the
  // user's prefs.
  RefreshLanguages();
  OnLanguageIsChanged();
}

// The cast needs Proto:: because inside LanguageItem the plain name means this method.
LanguageMenu* LanguageItem::LanguageMenu() { return dynamic_cast<Proto::LanguageMenu*>(Menu()); }

void LanguageItem::Select(bool) {
  if (Proto::LanguageMenu* menu = LanguageMenu()) menu->SelectLanguage(LanguageCode);
}

}  // namespace Zelvo::Menu::Proto

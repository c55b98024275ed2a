#pragma once

#include <map>
#include <string>

#include "framework/menu/menu_item.h"
#include "framework/menu/service_menu.h"
#include "host/core/ref.h"

namespace Zelvo::Visuals {
class AnySprite;
class RichTextSprite;
}  // namespace Zelvo::Visuals

namespace Zelvo::Menu {
class LayoutGroupScaler;
}

namespace Zelvo::Menu::Proto {

class LanguageItem;

// One item per available language; choosing one switches the current
// user's language and saves it. An item whose language is not available is
// hidden; two items of one language are a fault of the scene.
class LanguageMenu : public ServiceMenu {
 public:
  static constexpr const char* DuplicateItemMessage = "Language menu contains this language item 2 times:";

  // ---- scene data ----
  host::Ref<Visuals::AnySprite> HomeButtonSprite;
  host::Ref<LayoutGroupScaler> ItemLayoutGroupScaler;

  // The entered items by lower-case language code.
  const std::map<std::string, host::Ref<LanguageItem>>& ItemsByCode() const { return itemsByCode; }

  void LoadLanguages();
  void RefreshLanguages();
  void SelectLanguage(const std::string& code);

  // ---- menu hooks ----
  void OnControlIsLoading() override;
  void OnControlIsStarting() override { ServiceMenu::OnControlIsStarting(); }
  void OnControlIsEnabled() override;
  virtual void OnLanguageIsChanged() {}

 private:
  std::map<std::string, host::Ref<LanguageItem>> itemsByCode;
};

// A language of the language menu, chosen by its button or toggle.
class LanguageItem : public MenuItem {
 public:
  std::string LanguageCode;
  host::Ref<Visuals::RichTextSprite> LanguageText;
  host::Ref<Visuals::AnySprite> SelectedSprite;
  host::Ref<Visuals::AnySprite> NonSelectedSprite;

  // Its menu when that is a language menu.
  Proto::LanguageMenu* LanguageMenu();
  // Chooses the item's language; the argument is not used.
  void Select(bool isSelected);

  void OnMenuIsLoading() override { MenuItem::OnMenuIsLoading(); }
};

}  // namespace Zelvo::Menu::Proto

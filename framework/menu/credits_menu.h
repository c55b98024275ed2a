#pragma once

#include <string>
#include <vector>

#include "framework/menu/menu_item.h"
#include "framework/menu/service_menu.h"
#include "host/core/ref.h"

namespace host::ui {
class Image;
}
namespace Zelvo::Visuals {
class AnySprite;
class RichTextSprite;
}  // namespace Zelvo::Visuals
namespace Zelvo::Menu {
class LayoutGroupScaler;
}

namespace Zelvo::Menu::Proto {

class CreditsItem;

// The credits: one item per named contributor, with a title, an icon and a
// link to open; the items' look is refreshed whenever the records change.
class CreditsMenu : public ServiceMenu {
 public:
  // ---- scene data ----
  host::Ref<Visuals::AnySprite> HomeButtonSprite;
  host::Ref<LayoutGroupScaler> ItemLayoutGroupScaler;
  host::Ref<host::GameObject> FirstPlacer;

  const std::vector<host::Ref<CreditsItem>>& Items() const { return tcItems; }

  void LoadItems();
  void UpdateItems();
  void RefreshItems();
  CreditsItem* GetItemByProduct(const std::string& name) const;

  // ---- menu hooks ----
  void OnControlIsLoading() override;
  void OnControlIsStarting() override { ServiceMenu::OnControlIsStarting(); }
  void OnControlIsUpdating() override;

 private:
  int persistenceDataUpdateCounter = 0;
  std::vector<host::Ref<CreditsItem>> tcItems;
};

// One contributor of the credits. An item without a name is not shown.
class CreditsItem : public MenuItem {
 public:
  bool IsEnabled = true;
  std::string Name;
  host::Ref<Visuals::RichTextSprite> NameTextSprite;
  std::string Title;
  host::Ref<Visuals::RichTextSprite> TitleTextSprite;
  host::Ref<Visuals::AnySprite> Icon;
  host::Ref<host::ui::Image> IconImage;
  host::Ref<Visuals::AnySprite> LinkButtonSprite;
  std::string Link;

  CreditsMenu* Credits();
  // Asks the platform to open the link.
  void OpenLink();

  void OnMenuIsLoading() override { MenuItem::OnMenuIsLoading(); }
  virtual void OnCreditsItemIsRefrehsed(bool isEnabled);
};

}  // namespace Zelvo::Menu::Proto

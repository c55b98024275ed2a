#pragma once

#include <string>
#include <vector>

#include "framework/menu/menu_item.h"
#include "framework/menu/service_menu.h"
#include "host/core/ref.h"

namespace host {
class GameObject;
}
namespace Zelvo::Visuals {
class AnySprite;
}
namespace Zelvo::Menu {
class LayoutGroupScaler;
}

namespace Zelvo::Menu::Proto {

class AchivementItem;

// The current user's achievements, one item each, collected or not. Which
// items show is a subclass's choice (OnAchivementItemIsRefreshing); the
// items' look follows the records whenever they change. A newly collected
// achievement may move to the top, right after the first placer.
class AchivementsMenu : public ServiceMenu {
 public:
  // ---- scene data ----
  host::Ref<Visuals::AnySprite> HomeButtonSprite;
  host::Ref<LayoutGroupScaler> ItemLayoutGroupScaler;
  bool IsFirstOnCollecting = false;
  host::Ref<host::GameObject> FirstPlacer;

  const std::vector<host::Ref<AchivementItem>>& Items() const { return tcItems; }

  void LoadItems();
  void UpdateItems();
  void RefreshItems();
  // False for a disabled or unnamed item or an unknown achievement; true
  // when it is collected (saving only a new collection).
  bool CollectItem(AchivementItem& item);
  AchivementItem* GetItemByProduct(const std::string& name) const;

  // ---- menu hooks ----
  void OnControlIsLoading() override;
  void OnControlIsStarting() override { ServiceMenu::OnControlIsStarting(); }
  void OnControlIsUpdating() override;
  // Whether the item shows; none does here.
  virtual bool OnAchivementItemIsRefreshing(AchivementItem& item, int achivementMask) {
    (void)item;
    (void)achivementMask;
    return false;
  }

 private:
  int persistenceDataUpdateCounter = 0;
  std::vector<host::Ref<AchivementItem>> tcItems;
};

// One achievement of the achievements menu.
class AchivementItem : public MenuItem {
 public:
  bool IsEnabled = true;
  std::string AchivementName;
  host::Ref<Visuals::AnySprite> CollectedSprite;
  host::Ref<Visuals::AnySprite> NotCollectedSprite;

  AchivementsMenu* Achivements();
  bool CollectIt();

  void OnMenuIsLoading() override { MenuItem::OnMenuIsLoading(); }
  virtual void OnAchivementsItemIsRefrehsed(bool isEnabled, bool isCollected);
};

}  // namespace Zelvo::Menu::Proto

#pragma once

#include "framework/common/item.h"
#include "host/core/ref.h"

namespace Zelvo::Menu {

class Menu;
class MenuControlScene;

// Base of everything that belongs to a menu: finds its menu among its
// ancestors, binds to it, and hears the menu's loading, starting, updating
// and enabling.
class MenuItem : public Common::Item {
 public:
  // Binds first when unbound.
  Zelvo::Menu::Menu* Menu();
  MenuControlScene* Scene();
  bool IsUpdating() { return OnMenuItemIsGettingUpdating(); }
  // The bound menu without binding.
  Zelvo::Menu::Menu* BoundMenu() const { return tpMenu.get(); }

  void ReloadMenu();
  void FlushMenu();

  virtual bool OnMenuIsListingThisItem(Zelvo::Menu::Menu& menu);
  virtual void OnMenuIsLoading() { ReloadMenu(); }
  virtual void OnMenuIsStarting() {}
  virtual void OnMenuIsUpdating() {}
  virtual void OnMenuIsActiveUpdating() {}
  virtual void OnMenuIsEnabled() {}
  virtual void OnMenuIsDisabled() {}
  virtual bool OnMenuItemIsGettingUpdating() { return true; }

  bool OnItemWillBeDestroyed() override;

 protected:
  void OnComponentIsLoading() override { Common::Item::OnComponentIsLoading(); }
  void OnComponentIsDestroying() override;

 private:
  host::Ref<Zelvo::Menu::Menu> tpMenu;
};

}  // namespace Zelvo::Menu

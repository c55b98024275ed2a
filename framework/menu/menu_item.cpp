/*
 * Ties an item and a menu to each other: binding stores the reference and tells the menu, flushing
 * clears it and tells the menu. Both ways of being destroyed flush first.
 */
#include "framework/menu/menu_item.h"

#include <utility>

#include "framework/menu/menu.h"

namespace Zelvo::Menu {

Menu* MenuItem::Menu() {
  if (!tpMenu) ReloadMenu();
  return tpMenu.get();
}

MenuControlScene* MenuItem::Scene() {
  Zelvo::Menu::Menu* menu = Menu();
  return menu ? menu->Scene() : nullptr;
}

void MenuItem::ReloadMenu() {
  if (IsItemDestroying() || tpMenu) return;
  Zelvo::Menu::Menu* menu = LoadAnyParent<Zelvo::Menu::Menu>();
  // Checked again because the ancestor search may have bound the item meanwhile; a second notice
  // would report it twice.
  if (menu == nullptr || tpMenu) return;
  tpMenu = menu;
  menu->OnMenuItemIsAdded(*this);
}

void MenuItem::FlushMenu() {
  // Cleared before the notice, so the menu's hook already sees the item unbound.
  host::Ref<Zelvo::Menu::Menu> former = std::exchange(tpMenu, host::Ref<Zelvo::Menu::Menu>());
  if (Zelvo::Menu::Menu* menu = former.get()) menu->OnMenuItemIsRemoved(*this);
}

bool MenuItem::OnMenuIsListingThisItem(Zelvo::Menu::Menu& menu) {
  if (IsItemDestroying()) return false;
  if (tpMenu.get() == &menu) return true;
  FlushMenu();
  tpMenu = &menu;
  menu.OnMenuItemIsAdded(*this);
  return true;
}

bool MenuItem::OnItemWillBeDestroyed() {
  FlushMenu();
  return Common::Item::OnItemWillBeDestroyed();
}

void MenuItem::OnComponentIsDestroying() {
  // Destroyed without the item protocol too: its menu must not keep listing it.
  FlushMenu();
  Common::Item::OnComponentIsDestroying();
}

}  // namespace Zelvo::Menu

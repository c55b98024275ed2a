/*
 * Shows achievements as collected, not collected or hidden, according to bit masks in the user's
 * preferences. Loading gathers the child items and refreshes them; later updates refresh again
 * only when TakePersistenceUpdate reports a change. AchivementsMask holds the collected bits and
 * AchivementsShownMask those a refresh has already handled as collected. CollectItem sets
 * collected bits and saves, but leaves the items' look to a refresh.
 */
#include "framework/menu/achivements_menu.h"

#include "framework/common/persistence_globals.h"
#include "framework/common/persistence_prefs.h"
#include "framework/common/persistence_user_prefs.h"
#include "framework/menu/layout_group_scaler.h"
#include "framework/visuals/any_sprite.h"
#include "host/core/game_object.h"

namespace Zelvo::Menu::Proto {

void AchivementsMenu::OnControlIsLoading() {
  ServiceMenu::OnControlIsLoading();
  LoadItems();
}

void AchivementsMenu::OnControlIsUpdating() {
  ServiceMenu::OnControlIsUpdating();
  UpdateItems();
}

void AchivementsMenu::LoadItems() {
  // Emptied first, so that loading again doesn't list the items twice.
  tcItems.clear();
  for (AchivementItem* item : LoadChildren<AchivementItem>()) tcItems.emplace_back(item);
  RefreshItems();
}

void AchivementsMenu::UpdateItems() {
  if (TakePersistenceUpdate(persistenceDataUpdateCounter)) RefreshItems();
}

void AchivementsMenu::RefreshItems() {
  Common::PersistenceUserPrefs* user = Common::PersistenceGlobals::CurrentUserPrefs();
  Common::PersistencePrefs* prefs = Common::PersistenceGlobals::CurrentPrefs();
  for (const host::Ref<AchivementItem>& ref : tcItems) {
    AchivementItem* item = ref.get();
    if (item == nullptr) continue;
    bool isEnabled = false;
    bool isCollected = false;
    // A mask of 0 hides the item. It also stands for a missing user, so user can be used freely
    // wherever the mask is not 0.
    const int mask = item->IsEnabled && !item->AchivementName.empty() && user != nullptr
                         ? user->GetAchivementMask(item->AchivementName)
                         : 0;
    if (mask != 0 && OnAchivementItemIsRefreshing(*item, mask)) {
      const bool notCollected = (mask & user->AchivementsMask) == 0;
      const bool shownBefore = (mask & user->AchivementsShownMask) != 0;
      // The shown bits disagree with the collected ones.
      if (notCollected == shownBefore) {
        // With mask 4 collected and not yet shown, notCollected and shownBefore are both false, so
        // bit 4 is set. If the bit is no longer collected but was shown, both are true and it is
        // cleared, so collecting it again counts as new.
        if (notCollected)
          user->AchivementsShownMask &= ~mask;
        else
          user->AchivementsShownMask |= mask;
        if (prefs != nullptr) prefs->SetDirty();
      }
      isCollected = !notCollected;
      // Newly collected ones come right after the placer.
      if (!shownBefore && IsFirstOnCollecting && isCollected) {
        // The item goes first and the placer then goes in front of it. Of two new items in one
        // pass, the later one ends up nearer the placer.
        item->transform().SetAsFirstSibling();
        if (host::GameObject* placer = FirstPlacer.get()) placer->transform().SetAsFirstSibling();
      }
      isEnabled = true;
    }
    item->OnAchivementsItemIsRefrehsed(isEnabled, isCollected);
  }
  // Comes after the loop, so one call covers the changes to all items.
  if (prefs != nullptr) prefs->Save();
  // Runs last, once the loop has settled which items are active.
  if (LayoutGroupScaler* scaler = ItemLayoutGroupScaler.get()) scaler->RefreshScaling();
}

bool AchivementsMenu::CollectItem(AchivementItem& item) {
  Common::PersistenceUserPrefs* user = Common::PersistenceGlobals::CurrentUserPrefs();
  if (!item.IsEnabled || item.AchivementName.empty() || user == nullptr) return false;
  const int mask = user->GetAchivementMask(item.AchivementName);
  if (mask == 0) return false;
  // All bits are already there, so this succeeds without saving: mask 4 in an AchivementsMask of 5
  // gives 4.
  if ((user->AchivementsMask & mask) == mask) return true;
  user->AchivementsMask |= mask;
  if (Common::PersistencePrefs* prefs = Common::PersistenceGlobals::CurrentPrefs()) prefs->SaveForced();
  return true;
}

// Takes the first item whose name matches exactly, skipping references whose item is gone; an
// empty name finds nothing.
AchivementItem* AchivementsMenu::GetItemByProduct(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (const host::Ref<AchivementItem>& ref : tcItems)
    if (AchivementItem* item = ref.get(); item != nullptr && item->AchivementName == name) return item;
  return nullptr;
}

// Null when the item sits in a menu of another type, and CollectIt then returns false.
AchivementsMenu* AchivementItem::Achivements() { return dynamic_cast<AchivementsMenu*>(Menu()); }

bool AchivementItem::CollectIt() {
  AchivementsMenu* menu = Achivements();
  return menu != nullptr && menu->CollectItem(*this);
}

void AchivementItem::OnAchivementsItemIsRefrehsed(bool isEnabled, bool isCollected) {
  // A hidden item keeps its sprites as they were; they are set when it is next shown.
  if (!isEnabled) {
    gameObject().SetActive(false);
    return;
  }
  if (isCollected) {
    ShowSprite(CollectedSprite, true);
    ShowSprite(NotCollectedSprite, false);
    gameObject().SetActive(true);
    return;
  }
  ShowSprite(CollectedSprite, false);
  // Without a sprite for it, an achievement not collected is not shown.
  if (NotCollectedSprite)
    ShowSprite(NotCollectedSprite, true);
  else
    gameObject().SetActive(false);
}

}  // namespace Zelvo::Menu::Proto

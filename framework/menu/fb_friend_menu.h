#pragma once

#include <string>
#include <vector>

#include "framework/menu/menu_item.h"
#include "framework/menu/service_menu.h"
#include "host/core/ref.h"

namespace host {
class GameObject;
}
namespace host::ui {
class Image;
}
namespace Zelvo::Visuals {
class RichTextSprite;
}
namespace Zelvo::Menu {
class CheckboxButton;
class LayoutGroupScaler;
}  // namespace Zelvo::Menu

namespace Zelvo::Menu::Proto {

class FBFriendItem;

// The player's friends on the social network, one row each, made from a
// row template: an invitation list with check boxes, or the friends'
// leaderboard. While the manager has no list loaded the menu's progress bar
// stands in for the rows.
class FBFriendMenu : public ServiceMenu {
 public:
  // ---- scene data ----
  host::Ref<FBFriendItem> ItemPrototype;
  host::Ref<LayoutGroupScaler> ItemLayoutGroupScaler;
  host::Ref<host::GameObject> FirstPlacer;
  host::Ref<CheckboxButton> SelectAllCheckbox;
  bool IsLeaderboard = false;

  const std::vector<host::Ref<FBFriendItem>>& Items() const { return items; }

  void BuildItems();
  void RefreshItems();
  void ClearItems();
  // ---- actions for the select-all box and the invite button ----
  void SelectAll(bool isSelected);
  void InviteSelected();
  FBFriendItem* GetItemByProduct(const std::string& name) const;

  // ---- menu hooks ----
  void OnControlIsLoading() override;
  void OnControlIsStarting() override { ServiceMenu::OnControlIsStarting(); }
  void OnControlIsUpdating() override;
  void OnControlIsEnabled() override;
  void OnFBLogoutIsDone() override;
  void OnFBFriendsCleared() override { ClearItems(); }
  void OnFBFriendsListIsReady() override {
    if (!IsLeaderboard) BuildItems();
  }
  void OnFBFriendsLeaderboardIsReady() override {
    if (IsLeaderboard) BuildItems();
  }
  void OnFBFriendPictureIsLoaded(const std::string& friendId) override {
    (void)friendId;
    isItemRefreshing = true;
  }

 private:
  std::vector<host::Ref<FBFriendItem>> items;
  bool isItemRefreshing = false;
};

// One friend's row.
class FBFriendItem : public MenuItem {
 public:
  std::string ManagerId;
  host::Ref<Visuals::RichTextSprite> RankText;
  host::Ref<Visuals::RichTextSprite> NameText;
  host::Ref<Visuals::RichTextSprite> ScoreText;
  host::Ref<CheckboxButton> SelectCheckbox;
  bool IsProfileImageLoaded = false;
  host::Ref<host::ui::Image> ProfileImage;

  FBFriendMenu* FBFriends();
  bool IsSelected() const;
  // Serves the row's check box.
  void Select(bool isSelected);

  void OnMenuIsLoading() override { MenuItem::OnMenuIsLoading(); }
  virtual void OnFBFriendItemSelectionIsChanged(bool isSelected);
  virtual void OnFBFriendItemIsRefreshed() {}
};

}  // namespace Zelvo::Menu::Proto

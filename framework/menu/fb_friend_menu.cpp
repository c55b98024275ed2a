/*
 * Turns the social manager's friends into menu rows and keeps those rows current. Enabling the
 * menu or a ready notice runs BuildItems, which drops the old rows, clones the template for the
 * friends that pass IsShown and ends in RefreshItems. A loaded picture only raises
 * isItemRefreshing, so the next update refreshes the rows once however many pictures came in. A
 * row keeps just the friend's id; refreshing and inviting fetch the record again through it.
 */
#include "framework/menu/fb_friend_menu.h"

#include "framework/common/globals.h"
#include "framework/common/persistence_globals.h"
#include "framework/menu/layout_group_scaler.h"
#include "framework/menu/menu_buttons.h"
#include "framework/menu/waiting_progress_bar.h"
#include "framework/visuals/rich_text_sprite.h"
#include "host/core/game_object.h"
#include "host/core/object.h"
#include "host/data/clone.h"
#include "host/render/sprite.h"
#include "host/text/number_format.h"
#include "host/text/number_parse.h"
#include "host/ui/image.h"

namespace Zelvo::Menu::Proto {

namespace {

// A leaderboard row needs a score above 0 and a rank; an invitation row a friend.
bool IsShown(const Services::FBManagerFriend& friendRecord, bool isLeaderboard) {
  // The id is what a row later finds its friend by, so a record without one gets no row.
  if (friendRecord.id.empty() || friendRecord.name.empty()) return false;
  if (!isLeaderboard) return friendRecord.isFriend;
  double score = 0.0;
  // Text that does not parse hides the row just as a score of 0 does; the default rank of -1 fails
  // as well.
  return host::text::TryParseDouble(friendRecord.scoreText, score) && score > 0.0 && friendRecord.rank > 0;
}

}  // namespace

void FBFriendMenu::OnControlIsLoading() {
  ServiceMenu::OnControlIsLoading();
  // Left active, the template would stand among its own copies as an extra row.
  if (FBFriendItem* prototype = ItemPrototype.get()) prototype->gameObject().SetActive(false);
}

void FBFriendMenu::OnControlIsUpdating() {
  ServiceMenu::OnControlIsUpdating();
  if (!isItemRefreshing) return;
  // Lowered here because RefreshItems returns before its own reset when there is no manager, and
  // the request would then repeat on every update.
  isItemRefreshing = false;
  RefreshItems();
}

void FBFriendMenu::OnControlIsEnabled() {
  ServiceMenu::OnControlIsEnabled();
  BuildItems();
}

void FBFriendMenu::OnFBLogoutIsDone() {
  isLoginToFBInteracted = false;
  TransitionBack();
}

void FBFriendMenu::BuildItems() {
  Services::FBManager* social = Services::FBManager::SupportedOfGlobals();
  if (social == nullptr) return;
  // Old rows go before the loaded check, so the progress bar never stands beside a stale list.
  ClearItems();
  FBFriendItem* prototype = ItemPrototype.get();
  if (prototype == nullptr) return;
  const bool loaded = IsLeaderboard ? social->IsFriendsLeaderboardLoaded() : social->IsFriendsListLoaded();
  if (!loaded) {
    // A waiting bar gives up after its time-out: no list is coming then.
    if (auto* waiting = dynamic_cast<WaitingProgressBar*>(ProgressBar.get()))
      waiting->StartWaiting();
    else
      ShowProgressBar({});
    return;
  }
  const std::vector<Services::FBManagerFriend> friends = IsLeaderboard ? social->FriendsRanked() : social->Friends();
  // Last to first, each to the top: the rows end in list order after the placer.
  for (auto it = friends.rbegin(); it != friends.rend(); ++it) {
    const Services::FBManagerFriend& friendRecord = *it;
    if (!IsShown(friendRecord, IsLeaderboard)) continue;
    host::GameObject& copy = CloneRowOnTop(*prototype, FirstPlacer.get());
    FBFriendItem* row = copy.GetComponent<FBFriendItem>();
    if (row == nullptr) continue;
    // Rows are stored in the order they are made, so the last friend of the list comes first in
    // items.
    items.emplace_back(row);
    row->ManagerId = friendRecord.id;
    if (Visuals::RichTextSprite* name = row->NameText.get())
      name->SetText(NameForText(friendRecord.name, name));
    if (Visuals::RichTextSprite* score = row->ScoreText.get()) score->SetText(friendRecord.scoreText);
    if (Visuals::RichTextSprite* rank = row->RankText.get()) rank->SetText(host::text::ToString(friendRecord.rank));
    // RefreshItems tries to load a picture only while this is false.
    if (row->ProfileImage) row->IsProfileImageLoaded = false;
  }
  RefreshItems();
}

void FBFriendMenu::RefreshItems() {
  Services::FBManager* social = Services::FBManager::SupportedOfGlobals();
  if (social == nullptr) return;
  // Any refresh also serves a pending picture request.
  isItemRefreshing = false;
  for (const host::Ref<FBFriendItem>& ref : items) {
    FBFriendItem* row = ref.get();
    if (row == nullptr) continue;
    if (row->ProfileImage && !row->IsProfileImageLoaded) {
      // Fetched anew by id, since the texture may have come in after the row was built.
      if (const Services::FBManagerFriend* friendRecord = social->GetFriend(row->ManagerId))
        LoadRowPicture(row->ProfileImage.get(), row->IsProfileImageLoaded, friendRecord->picTexture);
    }
    row->OnFBFriendItemIsRefreshed();
  }
  if (LayoutGroupScaler* scaler = ItemLayoutGroupScaler.get()) scaler->RefreshScaling();
}

void FBFriendMenu::ClearItems() { DestroyRows(items); }

void FBFriendMenu::SelectAll(bool isSelected) {
  // With false, each row's hook also takes the select-all box off.
  for (const host::Ref<FBFriendItem>& ref : items)
    if (FBFriendItem* row = ref.get()) row->Select(isSelected);
}

void FBFriendMenu::InviteSelected() {
  Common::Globals* globals = Common::Globals::Current();
  Services::FBManager* social = globals != nullptr ? globals->FBManager.get() : nullptr;
  if (social == nullptr) return;
  std::vector<Services::FBManagerFriend> invited;
  // Selected rows whose friend the manager no longer finds are left out. With nothing selected the
  // manager still gets an empty list and the menu closes.
  for (const host::Ref<FBFriendItem>& ref : items) {
    const FBFriendItem* row = ref.get();
    if (row == nullptr || !row->IsSelected()) continue;
    if (const Services::FBManagerFriend* friendRecord = social->GetFriend(row->ManagerId))
      invited.push_back(*friendRecord);
  }
  social->SendInviteRequestTo(invited);
  TransitionBack();
}

FBFriendItem* FBFriendMenu::GetItemByProduct(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (const host::Ref<FBFriendItem>& ref : items) {
    FBFriendItem* row = ref.get();
    // Compares with the text on the label, not the friend's record. Of two equal names the lower
    // row wins, as items runs from the bottom up.
    if (row != nullptr && row->NameText && row->NameText->Text() == name) return row;
  }
  return nullptr;
}

FBFriendMenu* FBFriendItem::FBFriends() { return dynamic_cast<FBFriendMenu*>(Menu()); }

bool FBFriendItem::IsSelected() const {
  const CheckboxButton* box = SelectCheckbox.get();
  // A row without a check box counts as not selected and is never invited.
  return box != nullptr && box->IsOn();
}

void FBFriendItem::Select(bool isSelected) {
  // The box is set only when it differs, but the hook below runs either way.
  if (CheckboxButton* box = SelectCheckbox.get(); box != nullptr && box->IsOn() != isSelected) box->SetIsOn(isSelected);
  OnFBFriendItemSelectionIsChanged(isSelected);
}

// Deselecting a row takes the select-all box off; selecting does not put it on.
void FBFriendItem::OnFBFriendItemSelectionIsChanged(bool isSelected) {
  if (isSelected) return;
  FBFriendMenu* menu = FBFriends();
  if (menu == nullptr) return;
  if (CheckboxButton* all = menu->SelectAllCheckbox.get()) all->SetIsOn(false);
}

}  // namespace Zelvo::Menu::Proto

/*
 * Shows the table of the selected scope and steers the submission of the ranked score. Enabling
 * the menu refreshes invalid tables, hands the score over for checking and builds the rows; the
 * service answers through the hooks, which rebuild or refresh them. An estimated record either
 * opens the name box or goes straight to SubmitScore. The scope is kept in the manager, so the
 * view switches set it there before BuildItems and RefreshItems read it back. Rows find their
 * users again by name.
 */
#include "framework/menu/highscore_board_menu.h"

#include <algorithm>

#include "framework/common/persistence_globals.h"
#include "framework/common/persistence_user_prefs.h"
#include "framework/menu/layout_group_scaler.h"
#include "framework/visuals/any_sprite.h"
#include "framework/visuals/rich_text_sprite.h"
#include "host/core/game_object.h"
#include "host/data/device.h"
#include "host/text/number_format.h"
#include "host/ui/controls.h"

namespace Zelvo::Menu::Proto {

namespace {

using Services::HighscoreManager;

// No services, a manager of another type and an unsupported service all end in nullptr, so callers
// test a single pointer.
HighscoreManager* SupportedManager() {
  const Common::PersistenceGlobals* services = Common::PersistenceGlobals::Instance();
  auto* manager = services != nullptr ? dynamic_cast<HighscoreManager*>(services->HighscoreManager.get()) : nullptr;
  return manager != nullptr && manager->IsHighscoreSupported() ? manager : nullptr;
}

// Without user prefs the score handed to the service is 0.
int CurrentRankedScore() {
  const Common::PersistenceUserPrefs* user = Common::PersistenceGlobals::CurrentUserPrefs();
  return user != nullptr ? user->RankedScore : 0;
}

// Labels are optional scene data; a missing one is skipped.
void SetTextIn(const host::Ref<Visuals::RichTextSprite>& sprite, const std::string& text) {
  if (Visuals::RichTextSprite* label = sprite.get()) label->SetText(text);
}

void SetColouredText(const host::Ref<Visuals::RichTextSprite>& sprite, const host::Color& colour,
                     const std::string& text) {
  if (Visuals::RichTextSprite* label = sprite.get()) {
    label->SetColor(colour);
    label->SetText(text);
  }
}

// A rank as the name box shows it: "3." for a rank, nothing without one.
std::string RankLabel(int rank) { return rank > 0 ? host::text::ToString(rank) + "." : std::string(); }

}  // namespace

void HighscoreBoardMenu::OnControlIsLoading() {
  ServiceMenu::OnControlIsLoading();
  // Hidden so that the template does not stand among its copies as a row.
  if (HighscoreBoardItem* prototype = ItemPrototype.get()) prototype->gameObject().SetActive(false);
}

void HighscoreBoardMenu::OnControlIsUpdating() {
  ServiceMenu::OnControlIsUpdating();
  if (!isItemRefreshing) return;
  // Lowered before the call, since RefreshItems returns ahead of its own reset when no manager is
  // found and would be asked again on every update.
  isItemRefreshing = false;
  RefreshItems();
}

void HighscoreBoardMenu::OnControlIsEnabled() {
  ServiceMenu::OnControlIsEnabled();
  if (HighscoreManager* manager = SupportedManager()) {
    manager->CheckInternetConnection();
    if (manager->IsHighscoreAvailable()) {
      if (!manager->AreTablesValid()) manager->RefreshTableAndUser();
      if (IsResubmitRankedScore) {
        // These ranks are what OnHighscoreProcessingIsGotEstimatedRecord later compares with, so
        // they are saved before the new score is handed over. A missing user leaves the earlier
        // values, -1 at first.
        if (const Services::HighscoreManagerUser* global = manager->LocalUserAsGlobal()) {
          lastRankAsGlobal = global->Rank;
          lastRankedScoreAsGlobal = global->Score;
        }
        if (const Services::HighscoreManagerUser* daily = manager->LocalUserAsDaily()) {
          lastRankAsDaily = daily->Rank;
          lastRankedScoreAsDaily = daily->Score;
        }
        // No name is given yet; SubmitScore supplies one when the name box is open.
        manager->SetUser({}, CurrentRankedScore());
        manager->CheckUserScore();
      }
      // Only this path skips the connection-failed box. No manager, an unavailable service and an
      // unreachable network all fall through to it.
      if (host::Device::InternetReachability() != host::NetworkReachability::NotReachable) {
        BuildItems();
        return;
      }
    }
  }
  ShowConnectionFailed();
  // Whatever tables the manager still holds are shown along with the box; without a manager this
  // does nothing.
  BuildItems();
}

void HighscoreBoardMenu::ShowConnectionFailed() {
  HideProgressBar();
  if (MessageBox* box = MBConnectionFailed.get()) box->Show({}, {});
}

void HighscoreBoardMenu::OnMessageBoxIsClosed(MessageBox& messageBox, int result) {
  ServiceMenu::OnMessageBoxIsClosed(messageBox, result);
  // Compared by address, so closing another box, such as the name box, does not leave the board.
  if (&messageBox == MBConnectionFailed.get()) TransitionBack();
}

void HighscoreBoardMenu::OnFBLogoutIsDone() {
  isLoginToFBInteracted = false;
  TransitionBack();
}

void HighscoreBoardMenu::BuildItems() {
  HighscoreManager* manager = SupportedManager();
  if (manager == nullptr) return;
  ClearItems();
  HighscoreBoardItem* prototype = ItemPrototype.get();
  if (prototype == nullptr) return;
  // Stays null for a scope that is neither global nor daily, and the board is then left without
  // rows.
  const std::vector<Services::HighscoreManagerUser>* users = nullptr;
  if (manager->SelectedScope == HighscoreManager::ScopeNameForGlobal)
    users = manager->GlobalUsers();
  else if (manager->SelectedScope == HighscoreManager::ScopeNameForDaily)
    users = manager->DailyUsers();
  const int max = manager->UsersMaxNumber();
  if (max <= 0 || users == nullptr) return;
  // With a maximum of 100 and 250 users, the first 100 are considered.
  const int n = std::min(max, static_cast<int>(users->size()));
  if (n == 0) {
    // An empty table still needs its title and scope buttons set.
    RefreshItems();
    return;
  }
  const std::optional<std::string> registered = manager->UserNameRegistered();
  int count = 0;
  int localIndex = -1;
  // Last to first, each to the top: the rows end in table order after the placer.
  for (int i = n - 1; i >= 0; --i) {
    const Services::HighscoreManagerUser& user = (*users)[static_cast<std::size_t>(i)];
    // Incomplete users get no row, so count can end below n.
    if (user.Name.empty() || user.ScoreText.empty() || user.Rank <= 0) continue;
    host::GameObject& copy = CloneRowOnTop(*prototype, FirstPlacer.get());
    HighscoreBoardItem* row = copy.GetComponent<HighscoreBoardItem>();
    if (row == nullptr) continue;
    items.emplace_back(row);
    // Without a registered name no row is the local one, and the scroll position is left alone.
    row->IsLocalUser = registered.has_value() && user.Name == *registered;
    // An index into the table, counted from the top.
    if (row->IsLocalUser) localIndex = i;
    const host::Color& colour = row->IsLocalUser ? TextColorForRegisteredUser : TextColorForOtherUser;
    row->ManagerName = user.Name;
    SetColouredText(row->NameText, colour, NameForText(user.Name, row->NameText.get()));
    SetColouredText(row->ScoreText, colour, user.ScoreText);
    SetColouredText(row->RankText, colour, host::text::ToString(user.Rank));
    ++count;
    // Marks the picture as pending for the RefreshItems call after the loop.
    if (row->ProfileImage) row->IsProfileImageLoaded = false;
  }
  RefreshItems();

  host::ui::ScrollRect* scroll = ScrollRect.get();
  const float h = ScrollItemHeight;
  const float p = ScrollPanelHeight;
  // Both heights must be set in the scene; at their default of 0 the list is not scrolled to the
  // player.
  if (count == 0 || localIndex < 0 || scroll == nullptr || h <= 0.0f || p <= 0.0f) return;
  // How far the content can move: 10 rows of 100 without extra space in a panel of 400 give 1000 -
  // 400 = 600. At 0 or less everything fits.
  const float range = h * static_cast<float>(count) + ScrollSpaceFirstHeight + ScrollSpaceLastHeight - p;
  if (range <= 0.0f) {
    scroll->SetVerticalNormalizedPosition(0.0f);
    return;
  }
  // 0 is the bottom of the list, where the last row lies.
  const float centre =
      ((static_cast<float>(count - localIndex) - 0.5f) * h - 0.5f * p + ScrollSpaceLastHeight) / range;
  // In that example, with no row skipped, index 4 has its middle 5.5 * 100 = 550 above the bottom;
  // less half the panel that is 350, and 350 / 600 is about 0.58. Index 0 gives 1.25 and index 9
  // gives -0.25, so rows near either end are clamped and stand off centre.
  scroll->SetVerticalNormalizedPosition(std::clamp(centre, 0.0f, 1.0f));
}

void HighscoreBoardMenu::RefreshItems() {
  HighscoreManager* manager = SupportedManager();
  if (manager == nullptr) return;
  isItemRefreshing = false;
  for (const host::Ref<HighscoreBoardItem>& ref : items) {
    HighscoreBoardItem* row = ref.get();
    if (row == nullptr) continue;
    if (row->ProfileImage && !row->IsProfileImageLoaded) {
      // The scope is part of the lookup, as the same name may be listed in both tables.
      if (const Services::HighscoreManagerUser* user = manager->GetUser(manager->SelectedScope, row->ManagerName))
        LoadRowPicture(row->ProfileImage.get(), row->IsProfileImageLoaded, user->PicTexture);
    }
    row->OnHighscoreBoardItemIsRefreshed();
  }
  if (LayoutGroupScaler* scaler = ItemLayoutGroupScaler.get()) scaler->RefreshScaling();
  const bool isGlobal = manager->SelectedScope == HighscoreManager::ScopeNameForGlobal;
  const bool isDaily = manager->SelectedScope == HighscoreManager::ScopeNameForDaily;
  // An empty scope title leaves the label as it is.
  if (isGlobal && !GlobalScopeTitleText.empty()) SetTextIn(TitleText, GlobalScopeTitleText);
  if (isDaily && !DailyScopeTitleText.empty()) SetTextIn(TitleText, DailyScopeTitleText);
  // Each scope offers only the button that leads to the other one.
  ShowSprite(ViewDailyScopeButtonSprite, isGlobal);
  ShowSprite(ViewGlobalScopeButtonSprite, isDaily);
}

void HighscoreBoardMenu::ClearItems() { DestroyRows(items); }

void HighscoreBoardMenu::ViewGlobalScope() {
  HighscoreManager* manager = SupportedManager();
  // Choosing the scope already in view keeps the rows and does not rebuild them.
  if (manager == nullptr || manager->SelectedScope == HighscoreManager::ScopeNameForGlobal) return;
  manager->SelectedScope = HighscoreManager::ScopeNameForGlobal;
  BuildItems();
}

void HighscoreBoardMenu::ViewDailyScope() {
  HighscoreManager* manager = SupportedManager();
  if (manager == nullptr || manager->SelectedScope == HighscoreManager::ScopeNameForDaily) return;
  manager->SelectedScope = HighscoreManager::ScopeNameForDaily;
  BuildItems();
}

// Serves two callers: the name box, whose text becomes the user's name, and the estimate hook,
// which may come here with no box open. In the second case the user set earlier is sent unchanged.
void HighscoreBoardMenu::SubmitScore() {
  if (!IsResubmitRankedScore) return;
  HighscoreManager* manager = SupportedManager();
  if (manager == nullptr) return;
  manager->CheckInternetConnection();
  if (!manager->IsHighscoreAvailable()) return;
  HighscoreSubmitWithNameMessageBox* box = MBHighscoreSubmitWithName.get();
  if (box != nullptr && ActiveMessageBox.get() == box) {
    // A box without its text sprite counts as an empty name.
    const std::string name = box->NameTextSprite ? box->NameTextSprite->Text() : std::string();
    // An empty name would only be refused by the service: refuse it here.
    if (name.empty()) {
      box->SetWarning(HighscoreSubmitWithNameMessageBox::Warnings::WrongName);
      // Returning here keeps the box open with its warning.
      return;
    }
    manager->SetUser(name, CurrentRankedScore());
    // Offered again by the next name box if the service has no registered name.
    lastNameSubmited = name;
  }
  HideMessageBox();
  // Lowered before sending, so a warning left from an earlier attempt cannot reopen the box when
  // this one fails.
  isSendingUserScoreFailedAndWaring = false;
  manager->SendUserScore();
}

HighscoreBoardItem* HighscoreBoardMenu::GetItemByProduct(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (const host::Ref<HighscoreBoardItem>& ref : items) {
    HighscoreBoardItem* row = ref.get();
    // Matches the text on the label. Rows are stored from the bottom up, so of two equal names the
    // lower row is returned.
    if (row != nullptr && row->NameText && row->NameText->Text() == name) return row;
  }
  return nullptr;
}

void HighscoreBoardMenu::OnHighscoreTableServerIsClosed() { ShowConnectionFailed(); }

// Prepares the warning but does not open the box; OnHighscoreProcessingIsFailed does that when it
// finds the flag raised.
void HighscoreBoardMenu::WarnOfName(int warning) {
  HighscoreSubmitWithNameMessageBox* box = MBHighscoreSubmitWithName.get();
  if (box == nullptr) return;
  box->SetWarning(static_cast<HighscoreSubmitWithNameMessageBox::Warnings>(warning));
  isSendingUserScoreFailedAndWaring = true;
}

void HighscoreBoardMenu::OnHighscoreNewScoreIsFailedByNameIsOffensive() {
  WarnOfName(static_cast<int>(HighscoreSubmitWithNameMessageBox::Warnings::OffensiveName));
}

void HighscoreBoardMenu::OnHighscoreNewScoreIsFailedByNameIsWrong() {
  WarnOfName(static_cast<int>(HighscoreSubmitWithNameMessageBox::Warnings::WrongName));
}

void HighscoreBoardMenu::OnHighscoreNewScoreIsFailedByNameIsReserved() {
  WarnOfName(static_cast<int>(HighscoreSubmitWithNameMessageBox::Warnings::ReservedName));
}

void HighscoreBoardMenu::OnHighscoreNewScoreIsPublished() {
  // The rows follow later, when the list-ready hook rebuilds them.
  if (HighscoreManager* manager = SupportedManager()) manager->RefreshTableAndUser();
}

void HighscoreBoardMenu::OnHighscoreProcessingIsFailed() {
  HideProgressBar();
  HighscoreSubmitWithNameMessageBox* box = MBHighscoreSubmitWithName.get();
  // A failure that is not about the name only takes the progress bar away.
  if (!isSendingUserScoreFailedAndWaring || box == nullptr) return;
  // Used up here, so one refusal opens the box once.
  isSendingUserScoreFailedAndWaring = false;
  box->Show({}, {});
}

void HighscoreBoardMenu::OnHighscoreProcessingIsGotEstimatedRecord(int globalRank, int globalScore, int dailyRank,
                                                                   int dailyScore) {
  if (!IsResubmitRankedScore) return;
  HighscoreManager* manager = SupportedManager();
  if (manager == nullptr) return;
  bool betterGlobal = false;
  bool betterDaily = false;
  if (manager->AreUserScoresAndRanksValid()) {
    // A smaller rank is better: 8 after 12 counts, 12 after 12 does not. A rank of 0 or less on
    // either side means there is nothing to compare.
    betterGlobal = globalRank > 0 && lastRankAsGlobal > 0 && globalRank < lastRankAsGlobal;
    betterDaily = dailyRank > 0 && lastRankAsDaily > 0 && dailyRank < lastRankAsDaily;
  } else {
    betterGlobal = dailyRank > 0;
  }
  HighscoreSubmitWithNameMessageBox* box = MBHighscoreSubmitWithName.get();
  if ((!betterGlobal && !betterDaily) || box == nullptr) {
    // No better rank, or no box to ask with: the score is sent without opening the name box.
    SubmitScore();
    return;
  }
  // Filling in an open box again would overwrite what the player is typing.
  if (ActiveMessageBox.get() == box) return;
  HideProgressBar();
  // The registered name goes first and is remembered; without one, the last submitted name is
  // suggested.
  std::string name = manager->UserNameRegistered().value_or(std::string());
  if (name.empty())
    name = lastNameSubmited;
  else
    lastNameSubmited = name;
  box->SetInfo(name, globalRank, globalScore, dailyRank, dailyScore);
  // Flag and warning from an earlier refusal are both cleared, so the box opens without a
  // complaint.
  isSendingUserScoreFailedAndWaring = false;
  box->SetWarning(HighscoreSubmitWithNameMessageBox::Warnings::None);
  box->Show({}, {});
}

// Gives nullptr when the row sits under another kind of menu.
HighscoreBoardMenu* HighscoreBoardItem::HighscoreBoards() { return dynamic_cast<HighscoreBoardMenu*>(Menu()); }

void HighscoreSubmitWithNameMessageBox::SetInfo(const std::string& name, int globalRank, int globalScore,
                                                int dailyRank, int dailyScore) {
  // An empty name keeps the one already in the box.
  if (!name.empty()) UserName = name;
  GlobalRank = globalRank;
  GlobalScore = globalScore;
  DailyRank = dailyRank;
  DailyScore = dailyScore;
  RefreshInfo();
}

void HighscoreSubmitWithNameMessageBox::RefreshInfo() {
  ShowSprite(ScoreTextSprite, true);
  // One label serves both scopes: a global score of 500 and a daily one of 1200 show 1200.
  SetTextIn(ScoreValueTextSprite, host::text::ToString(std::max(GlobalScore, DailyScore)));
  ShowSprite(GlobalRankTextSprite, GlobalRank > 0);
  ShowSprite(DailyRankTextSprite, DailyRank > 0);
  SetTextIn(GlobalRankValueTextSprite, RankLabel(GlobalRank));
  SetTextIn(DailyRankValueTextSprite, RankLabel(DailyRank));
  // SubmitScore reads the name from the sprite, so sprite and input field are given the same text
  // together.
  if (NameTextSprite && NameInputField) {
    NameTextSprite->SetText(UserName);
    NameInputField->SetText(UserName);
  }
  auto showWarning = [this](const host::Ref<Visuals::RichTextSprite>& label, Warnings value) {
    // At most one warning label is active, and None hides all three.
    if (Visuals::RichTextSprite* sprite = label.get()) sprite->gameObject().SetActive(Warning == value);
  };
  showWarning(WarningOffensiveNameTextSprite, Warnings::OffensiveName);
  showWarning(WarningWrongNameTextSprite, Warnings::WrongName);
  showWarning(WarningReservedNameTextSprite, Warnings::ReservedName);
}

}  // namespace Zelvo::Menu::Proto

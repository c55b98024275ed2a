/*
 * Lays out a highscore board, its rows and the box that asks for a name. The board owns the list
 * of rows: its menu hooks create them when the menu opens, and its highscore hooks rebuild,
 * refresh or clear them as the service reports. The box keeps the values it shows in its own
 * fields, and both of its setters store first and then redraw through RefreshInfo. The public
 * references are optional scene objects, which the code tests before use.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/menu/menu_item.h"
#include "framework/menu/message_box.h"
#include "framework/menu/service_menu.h"
#include "framework/toolkit/toolkit_values.h"
#include "host/core/ref.h"
#include "host/math/color.h"

namespace host {
class GameObject;
}
namespace host::ui {
class Image;
class InputField;
class ScrollRect;
}  // namespace host::ui
namespace Zelvo::Visuals {
class AnySprite;
class RichTextSprite;
}  // namespace Zelvo::Visuals
namespace Zelvo::Menu {
class LayoutGroupScaler;
}

namespace Zelvo::Menu::Proto {

class HighscoreBoardItem;
class HighscoreSubmitWithNameMessageBox;

// The online highscore table in its all-time and daily scopes, one row per
// ranked player made from a row template, scrolled so the local player's
// row stands in the middle; the ranked score can be submitted under a name
// through the name box. Without a highscore service it shows the
// connection-failed box, and closing that box leaves the board.
class HighscoreBoardMenu : public ServiceMenu {
 public:
  // ---- scene data ----
  bool IsResubmitRankedScore = false;
  // Left empty, the title label keeps its text when this scope is shown.
  std::string GlobalScopeTitleText;
  std::string DailyScopeTitleText;
  host::Ref<Visuals::RichTextSprite> TitleText;
  host::Ref<Visuals::AnySprite> HomeButtonSprite;
  host::Ref<Visuals::AnySprite> ViewGlobalScopeButtonSprite;
  host::Ref<Visuals::AnySprite> ViewDailyScopeButtonSprite;
  // Used for the row whose name equals the registered one; the other rows take the colour below.
  host::Color TextColorForRegisteredUser = host::Color::White();
  host::Color TextColorForOtherUser = host::Color::White();
  host::Ref<HighscoreBoardItem> ItemPrototype;
  host::Ref<host::ui::ScrollRect> ScrollRect;
  // These four sizes must share one unit, as BuildItems adds them up to work out the scroll
  // position. Item and panel height must be above 0 for the list to scroll to the player.
  float ScrollSpaceFirstHeight = 0.0f;
  float ScrollSpaceLastHeight = 0.0f;
  float ScrollItemHeight = 0.0f;
  float ScrollPanelHeight = 0.0f;
  // Asked to rescale after each pass over the rows.
  host::Ref<LayoutGroupScaler> ItemLayoutGroupScaler;
  host::Ref<host::GameObject> FirstPlacer;
  // Without this box a better rank is submitted without asking for a name.
  host::Ref<HighscoreSubmitWithNameMessageBox> MBHighscoreSubmitWithName;
  host::Ref<MessageBox> MBConnectionFailed;

  // ---- state ----
  const std::vector<host::Ref<HighscoreBoardItem>>& Items() const { return items; }
  // These four hold the player's standing saved when the menu was enabled, or -1 while none has
  // been found.
  int LastRankAsGlobal() const { return lastRankAsGlobal; }
  int LastRankedScoreAsGlobal() const { return lastRankedScoreAsGlobal; }
  int LastRankAsDaily() const { return lastRankAsDaily; }
  int LastRankedScoreAsDaily() const { return lastRankedScoreAsDaily; }
  const std::string& LastNameSubmited() const { return lastNameSubmited; }

  // Destroys the rows and makes them anew. RefreshItems keeps them and updates pictures, title and
  // scope buttons.
  void BuildItems();
  void RefreshItems();
  void ClearItems();
  // ---- actions for buttons ----
  void ViewGlobalScope();
  void ViewDailyScope();
  void SubmitScore();
  void SubmitScoreIsCancelled() { HideMessageBox(); }
  HighscoreBoardItem* GetItemByProduct(const std::string& name) const;

  // ---- menu hooks ----
  void OnControlIsLoading() override;
  void OnControlIsStarting() override { ServiceMenu::OnControlIsStarting(); }
  void OnControlIsUpdating() override;
  void OnControlIsEnabled() override;
  void OnMessageBoxIsClosed(MessageBox& messageBox, int result) override;
  void OnFBLogoutIsDone() override;

  // ---- highscore hooks ----
  void OnHighscoreTableServerIsClosed() override;
  void OnHighscoreUsersCleared() override { ClearItems(); }
  void OnHighscoreUsersListIsReady() override { BuildItems(); }
  void OnHighscoreUsersListCantBeReady() override { ClearItems(); }
  void OnHighscoreUserPictureIsLoaded(const std::string& userName) override {
    (void)userName;
    // Pictures may arrive in quick succession; the flag lets the next update handle them in one
    // refresh.
    isItemRefreshing = true;
  }
  void OnHighscoreNewScoreIsFailed() override {}
  void OnHighscoreNewScoreIsFailedByNameIsOffensive() override;
  void OnHighscoreNewScoreIsFailedByNameIsWrong() override;
  void OnHighscoreNewScoreIsFailedByNameIsReserved() override;
  void OnHighscoreNewScoreIsNotAvailable() override {}
  void OnHighscoreNewScoreIsPublished() override;
  void OnHighscoreGettingScoreIsReady() override { RefreshItems(); }
  // The bar goes away again when processing finishes or fails, or when the name box opens.
  void OnHighscoreProcessingIsStarted() override { ShowProgressBar({}); }
  void OnHighscoreProcessingIsGotEstimatedRecord(int globalRank, int globalScore, int dailyRank,
                                                 int dailyScore) override;
  void OnHighscoreProcessingIsFinished() override { HideProgressBar(); }
  void OnHighscoreProcessingIsFailed() override;

 private:
  void ShowConnectionFailed();
  // Takes an int because the box class is only declared at this point, so its nested Warnings
  // cannot be named yet.
  void WarnOfName(int warning);

  // Bottom row first, the reverse of what the player sees.
  std::vector<host::Ref<HighscoreBoardItem>> items;
  bool isItemRefreshing = false;
  // Raised by WarnOfName and used up by OnHighscoreProcessingIsFailed; a new submission or a
  // freshly opened name box lowers it.
  bool isSendingUserScoreFailedAndWaring = false;
  // At -1 no estimate counts as an improvement on it.
  int lastRankAsGlobal = -1;
  int lastRankedScoreAsGlobal = -1;
  int lastRankAsDaily = -1;
  int lastRankedScoreAsDaily = -1;
  // Takes over the registered name too, whenever the name box opens with one.
  std::string lastNameSubmited;
};

// One player's row on the board.
class HighscoreBoardItem : public MenuItem {
 public:
  // The user's name as the service gives it, which finds the user again; the label may show an
  // adapted form.
  std::string ManagerName;
  bool IsLocalUser = false;
  host::Ref<Visuals::RichTextSprite> RankText;
  host::Ref<Visuals::RichTextSprite> NameText;
  host::Ref<Visuals::RichTextSprite> ScoreText;
  // While false, each refresh tries again to load the picture.
  bool IsProfileImageLoaded = false;
  host::Ref<host::ui::Image> ProfileImage;

  HighscoreBoardMenu* HighscoreBoards();

  void OnMenuIsLoading() override { MenuItem::OnMenuIsLoading(); }
  virtual void OnHighscoreBoardItemIsRefreshed() {}
};

// Asks for the name a new ranked score goes under, with the score and the
// ranks it would reach, and says why a name was refused.
class HighscoreSubmitWithNameMessageBox : public MessageBox {
 public:
  // WarnOfName carries these values as int and casts them back.
  enum class Warnings : std::int32_t { None = 0, OffensiveName = 1, WrongName = 2, ReservedName = 3 };
  // Found through the type of its argument, whose value is not used. The array size must grow with
  // the enum.
  friend constexpr std::array<Common::Toolkit::EnumMember<Warnings>, 4> EnumMembers(Warnings) {
    return {{{"None", Warnings::None},
             {"OffensiveName", Warnings::OffensiveName},
             {"WrongName", Warnings::WrongName},
             {"ReservedName", Warnings::ReservedName}}};
  }

  // ---- scene data ----
  host::Ref<Visuals::AnySprite> ScoreTextSprite;
  host::Ref<Visuals::RichTextSprite> ScoreValueTextSprite;
  host::Ref<Visuals::AnySprite> GlobalRankTextSprite;
  host::Ref<Visuals::AnySprite> DailyRankTextSprite;
  host::Ref<Visuals::RichTextSprite> GlobalRankValueTextSprite;
  host::Ref<Visuals::RichTextSprite> DailyRankValueTextSprite;
  // Shows the same name as NameTextSprite, which is the one SubmitScore reads.
  host::Ref<host::ui::InputField> NameInputField;
  host::Ref<Visuals::RichTextSprite> NameTextSprite;
  host::Ref<Visuals::RichTextSprite> WarningOffensiveNameTextSprite;
  host::Ref<Visuals::RichTextSprite> WarningWrongNameTextSprite;
  host::Ref<Visuals::RichTextSprite> WarningReservedNameTextSprite;
  host::Ref<Visuals::AnySprite> YesButtonSprite;
  host::Ref<Visuals::AnySprite> NoButtonSprite;
  std::string UserName;
  // A rank of 0 or less hides its caption and leaves its value label empty.
  int GlobalRank = -1;
  int GlobalScore = -1;
  int DailyRank = -1;
  int DailyScore = -1;
  Warnings Warning = Warnings::None;

  void SetInfo(const std::string& name, int globalRank, int globalScore, int dailyRank, int dailyScore);
  // Redraws the whole box, so the name is written again from UserName as well.
  void SetWarning(Warnings warning) {
    Warning = warning;
    RefreshInfo();
  }
  void RefreshInfo();
};

}  // namespace Zelvo::Menu::Proto

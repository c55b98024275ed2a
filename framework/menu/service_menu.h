#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/menu/advertiser.h"
#include "framework/menu/fb_manager.h"
#include "framework/menu/highscore_manager.h"
#include "framework/menu/menu.h"
#include "host/core/ref.h"

namespace host {
class GameObject;
class Texture2D;
}  // namespace host
namespace host::ui {
class Image;
}
namespace Zelvo::Common {
class Scene;
}

namespace Zelvo::Menu {
class MessageBox;
}

namespace Zelvo::Visuals {
class AnySprite;
class RichTextSprite;
}

namespace Zelvo::Menu::Proto {

// What a menu's co-operating scene may want to hear of it.
class ServiceMenuCoopSceneListener {
 public:
  virtual ~ServiceMenuCoopSceneListener() = default;
  virtual void OnServiceMenuIsEnabled() = 0;
  virtual void OnServiceMenuIsDisabled() = 0;
  // False keeps the menu where it is.
  virtual bool OnServiceMenuWillBeTransitioningToOtherMenu() = 0;
};

// Base of the ready-made menus: a menu that drives a second framework scene
// (its co-operating scene) together with itself, asks before quitting and
// offers quitting, adverts and the social login to its buttons, and hands
// the answers of the advertising, social and highscore services to hooks
// its subclasses fill. While enabled it listens to each of those managers
// whose listener slot was free; the first menu enabled keeps a slot until
// it is disabled.
class ServiceMenu : public Zelvo::Menu::Menu,
                    public Services::AdvertiserListener,
                    public Services::FBListener,
                    public Services::HighscoreListener {
 public:
  // ---- scene data ----
  host::Ref<Common::Scene> CoopScene;
  host::Ref<MessageBox> MBQuit;

  bool IsLoginToFBInteracted() const { return isLoginToFBInteracted; }

  // ---- actions for buttons ----
  // Asks with the quit box when there is one, else quits.
  void QuitWithAsk();
  void ShowAd();
  void LoginToFB();
  void LogoutFromFB();
  void FBInviteDialog();

  // ---- menu hooks ----
  std::string OnMenuWillBeTransitioningTo(const std::string& targetName) override;
  void OnControlIsEnabled() override;
  void OnControlIsDisabled() override;
  void OnMessageBoxIsClosed(MessageBox& messageBox, int result) override;

  // ---- its own hooks, in slot order ----
  void OnAdvertisingEvent(Services::Advertiser::ShowResults showResult) override;
  // Each social answer to its hook.
  void OnFBEvent(Services::FBManager::Results result, const std::string& friendId) override;
  // The highscore hooks are called directly, never from here.
  void OnHighscoreEvent(Services::HighscoreManager::Results result,
                        const Services::HighScores_cs_Result* resultAPI) override {
    (void)result;
    (void)resultAPI;
  }
  // Saves the records and asks the platform to quit.
  virtual void Quit();
  virtual void OnAdvertisingFinished() {}
  virtual void OnFBLoginIsProcessing() {}
  virtual void OnFBLoginIsReady() { isLoginToFBInteracted = false; }
  virtual void OnFBLoginIsFailed() { isLoginToFBInteracted = false; }
  virtual void OnFBLogoutIsDone() { isLoginToFBInteracted = false; }
  virtual void OnFBFriendsCleared() {}
  virtual void OnFBFriendsLoadingIsStarted() {}
  virtual void OnFBFriendsListIsReady() {}
  virtual void OnFBFriendsLeaderboardIsReady() {}
  virtual void OnFBFriendPictureIsLoaded(const std::string& friendId) { (void)friendId; }
  virtual void OnFBNewScoreIsProcessing() {}
  virtual void OnFBNewScoreIsNotToBePublished() {}
  virtual void OnFBNewScoreIsFailed() {}
  virtual void OnFBNewScoreIsPublished() {}
  virtual void OnFBGettingScoreIsProcessing() {}
  virtual void OnFBGettingScoreIsFailed() {}
  virtual void OnFBGettingScoreIsReady() {}
  virtual void OnHighscoreTableServerIsClosed() {}
  virtual void OnHighscoreTableIsCreated() {}
  virtual void OnHighscoreTableIsDeleted() {}
  virtual void OnHighscoreUsersCleared() {}
  virtual void OnHighscoreUsersListIsReady() {}
  virtual void OnHighscoreUsersListCantBeReady() {}
  virtual void OnHighscoreUsersListIsNotAvailable() {}
  virtual void OnHighscoreUserPictureIsLoaded(const std::string& userName) { (void)userName; }
  virtual void OnHighscoreNewScoreIsNotToBePublished() {}
  virtual void OnHighscoreNewScoreIsFailed() {}
  virtual void OnHighscoreNewScoreIsFailedByNameIsOffensive() {}
  virtual void OnHighscoreNewScoreIsFailedByNameIsWrong() {}
  virtual void OnHighscoreNewScoreIsFailedByNameIsReserved() {}
  virtual void OnHighscoreNewScoreIsNotAvailable() {}
  virtual void OnHighscoreNewScoreIsPublished() {}
  virtual void OnHighscoreGettingScoreIsProcessing() {}
  virtual void OnHighscoreGettingScoreIsFailed() {}
  virtual void OnHighscoreGettingScoreIsReady() {}
  virtual void OnHighscoreGettingScoreIsNotAvailable() {}
  virtual void OnHighscoreProcessingIsStarted() {}
  virtual void OnHighscoreProcessingIsGotEstimatedRecord(int globalRank, int globalScore, int dailyRank,
                                                         int dailyScore) {
    (void)globalRank;
    (void)globalScore;
    (void)dailyRank;
    (void)dailyScore;
  }
  virtual void OnHighscoreProcessingIsFinished() {}
  virtual void OnHighscoreProcessingIsFailed() {}

 protected:
  // The co-operating scene as a listener, when it is one.
  ServiceMenuCoopSceneListener* CoopListener() const;
  // True, taking the new value, when the records' update counter moved
  // from `counter`.
  static bool TakePersistenceUpdate(int& counter);
  // The managers' listener slots are plain pointers: a menu that goes
  // leaves none of them pointing at it.
  void OnComponentIsDestroying() override;
  void LeaveListenerSlots();

  bool isLoginToFBInteracted = false;
};

// Shows or hides the sprite's object; nothing without a sprite.
void ShowSprite(const host::Ref<Visuals::AnySprite>& sprite, bool visible);
// A player's name adapted to the font of the text that shows it: characters
// the font lacks go through the language's character map, else lose their
// diacritics. Without a text, to the language's map alone.
std::string NameForText(const std::string& name, Visuals::RichTextSprite* text);
// The list menus' rows: a copy of the template, shown, placed as the
// template is and moved to the top of its siblings with the placer (when
// given) above it, so rows made last to first end in list order.
host::GameObject& CloneRowOnTop(Zelvo::Menu::MenuItem& prototype, host::GameObject* placer);
// Takes each row out of its parent and destroys it; the list is emptied.
void DestroyRows(std::vector<host::Ref<Zelvo::Menu::MenuItem>>& rows);
template <class Row>
void DestroyRows(std::vector<host::Ref<Row>>& rows) {
  std::vector<host::Ref<Zelvo::Menu::MenuItem>> all(rows.begin(), rows.end());
  DestroyRows(all);
  rows.clear();
}
// Puts the whole picture into a row's image once it has come.
void LoadRowPicture(host::ui::Image* image, bool& isLoaded, const std::shared_ptr<host::Texture2D>& picture);
// A language code in lower case, as the language menus compare them.
std::string LowerLanguageCode(std::string code);

// A menu of pages (a scroll snap among its children) with the service
// menu's behaviour only.
class PagerMenu : public ServiceMenu {};

}  // namespace Zelvo::Menu::Proto

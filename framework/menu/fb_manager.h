#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/core/component.h"

namespace host {
class Texture2D;
class TypeRegistry;
}

namespace Zelvo::Services {

class FBListener;

// A friend on the social network, as a back-end would fill it.
struct FBManagerFriend {
  std::string id;
  std::string name;
  std::string picUrl;
  std::shared_ptr<host::Texture2D> picTexture;
  bool isFriend = false;
  int rank = -1;
  std::string scoreText;
};

// Stands between the game and a social network: login, friends,
// invitations and a published score. This build has no back-end: every
// operation answers at once with nobody logged in and no friends, calls no
// listener and sends nothing anywhere.
class FBManager : public host::Component {
 public:
  enum class Results : std::int32_t {
    LoginIsProcessing = 0,
    LoginReady = 1,
    LoginFailed = 2,
    LogoutIsDone = 3,
    FriendsCleared = 4,
    FriendsLoadingIsStarted = 5,
    FriendsListIsReady = 6,
    FriendsLeaderboardIsReady = 7,
    FriendPictureIsLoaded = 8,
    NewScoreIsProcessing = 9,
    NewScoreIsNotToBePublished = 10,
    NewScoreIsFailed = 11,
    NewScoreIsPublished = 12,
    GettingScoreIsProcessing = 13,
    GettingScoreIsFailed = 14,
    GettingScoreIsReady = 15,
    FBIsRefreshed = 16,
  };
  using LoadPictureCallback = std::function<void(host::Texture2D* texture, const std::string& friendId)>;

  static inline std::string Tag = "FBManager";
  static inline std::string loadInvitableFriendsString = "me/invitable_friends?limit=150";
  static inline std::string getScoreAPIString = "app/scores?fields=score";

  // The one listener of the social results; empty when nobody listens.
  FBListener* Listener = nullptr;
  std::string InviteDialogTitle;
  std::string InviteDialogMsg;
  std::string InviteAppLinkURL;
  std::string InvitePicURL;
  // Tester logging; a release build's debug check leaves it out.
  bool xLogging = true;
  float xTimeLag = 0.0f;
  bool IsLoginProcessing = false;
  std::vector<std::string> readPermission{"public_profile", "user_friends"};
  std::vector<std::string> publishPermission{"publish_actions"};
  bool mIsFriendsListLoaded = false;
  bool mIsFriendsLeaderboardLoaded = false;
  std::vector<FBManagerFriend> mFriends;
  std::map<std::string, FBManagerFriend> friendsById;
  std::vector<FBManagerFriend> friendsByRank;
  bool mIsLoggedInWithPublishPermissions = false;
  int scoreToPublish = -1;
  int scoreAlreadyPublished = -1;

  static bool IsFBSupported() { return true; }
  // The current globals' manager while it reports support; nullptr
  // without globals or manager.
  static FBManager* SupportedOfGlobals();
  bool IsLoggedIn() const { return false; }
  bool IsFriendsListLoaded() const { return false; }
  bool IsFriendsLeaderboardLoaded() const { return false; }
  bool IsLoggedInToPublishNewScore() const { return false; }
  bool IsLoggedInWithPublishPermissions() const { return false; }
  // A copy of the friends in load order.
  std::vector<FBManagerFriend> Friends() const { return mFriends; }
  const std::vector<FBManagerFriend>& FriendsRanked() const { return friendsByRank; }
  int Score() const { return 0; }
  // Nothing publishes it.
  void SetScore(int /*score*/) {}
  FBManagerFriend* GetFriend(const std::string& /*id*/) { return nullptr; }

  void InitAndLogin() {}
  void LogoutFB() {}
  void ClearFriends() {}
  void LoadFriends() {}
  void SendInviteRequestTo(const std::vector<FBManagerFriend>& /*friends*/) {}
  void ShowInvite() {}
  void ClearScores() {}
  void NewScore(int /*score*/) {}
  void RetrieveScore() {}
  void xClearPublishedScore() { scoreAlreadyPublished = -1; }
};

// Hears the social results; the friend id comes with FriendPictureIsLoaded.
class FBListener {
 public:
  virtual ~FBListener() = default;
  virtual void OnFBEvent(FBManager::Results result, const std::string& friendId) = 0;
};

}  // namespace Zelvo::Services

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton_assistant.h"
#include "host/core/date_time.h"
#include "host/core/event.h"
#include "host/core/ref.h"
#include "host/core/routine.h"
#include "host/render/sprite.h"
#include "match3/meta/current_user.h"
#include "match3/meta/user.h"
#include "match3/ui/i_localized.h"

class LevelDesign;

// The social state of the game.
enum class FacebookMode { NA = 0, Online = 1, Offline = 2, Disabled = 3, Processing = 4 };

// Another player: a friend from the social network, or one generated here.
class FriendUser : public User {
 public:
  std::string userID;
  bool fake = false;

  FriendUser() = default;
  // From {"userID", "fbID", "name", "score": {"<level>": best}}; none (logged)
  // for anything else.
  static std::unique_ptr<FriendUser> DeserializeJSON(std::string_view jsonRaw);
};

// The social side without a network: a mode, the players of the leaderboard
// (the current player and generated ones), an avatar cache, and the
// questions a cloud profile would need.
class Online : public Kestav::GameCore::SingletonAssistant<Online>, public ILocalized {
 public:
  struct FakeUser {
    std::string name;
    std::shared_ptr<host::Sprite> avatar;
  };

  struct Result {
    std::string error;
    bool IsSuccess() const { return error.empty(); }
  };
  template <class T>
  struct ResultOf : Result {
    T result{};
  };

  FacebookMode mode = FacebookMode::NA;
  // Not owned: the current profile first, then the generated players (owned below).
  std::vector<const User*> players;
  FakeUser me;
  std::vector<FakeUser> fakeUsers;
  std::map<std::string, std::shared_ptr<host::Sprite>> avatars;
  std::vector<std::string> avatarOrders;
  host::Event<const std::string&, const std::shared_ptr<host::Sprite>&> onAvatarDownloaded;

  static constexpr const char* kMeAvatar = "ME";

  void Awake() override;
  void Update() override;

  bool IsOnline() const { return mode == FacebookMode::Online; }
  host::Routine Connect(bool force);
  void LoadFriends();
  // The generated players: each stands at a level drawn from a seed of its
  // own and has scores on the levels below it, the same on every run.
  std::vector<std::unique_ptr<FriendUser>> GetFakeUsers() const;
  static std::vector<std::unique_ptr<FriendUser>> GetFakeUsers(const std::vector<const LevelDesign*>& designs,
                                                               const std::vector<FakeUser>& fakes);
  host::Routine AvatarDownloader();
  // The picture when known; else the id is ordered and the callback waits
  // for its arrival.
  std::shared_ptr<host::Sprite> GetOrOrderAvatar(
      const std::string& userID,
      const std::function<void(const std::string&, const std::shared_ptr<host::Sprite>&)>& callback);
  void OrderAvatar(const std::string& userID);
  // Records the save time on the current profile and writes it.
  static void Save();
  // Which profile to play with when a cloud copy turns up.
  host::Routine GetActualUser(CurrentUser* offlineUser, CurrentUser* onlineUser, ResultOf<CurrentUser*>& result);
  host::Routine Conflict(CurrentUser* cloudUser, CurrentUser* localUser, ResultOf<CurrentUser*>& result);
  host::Routine OfflineQuestion();
  static host::DateTime ServerTimeParse(std::int64_t milliseconds);

  std::vector<std::string> RequriedLocalizationKeys() const override;

 private:
  std::vector<std::unique_ptr<FriendUser>> generated_;
  std::vector<host::ScopedConnection> avatarWaits_;
};

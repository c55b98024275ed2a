#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/core/component.h"
#include "host/core/event.h"
#include "host/core/ref.h"
#include "host/core/routine.h"
#include "host/render/sprite.h"
#include "match3/ui/i_localized.h"

namespace host::ui {
class Image;
class Text;
}  // namespace host::ui
class User;

// A user's picture from the avatar cache, or a default one.
class UserAvatar : public host::Component {
 public:
  host::Ref<host::ui::Image> image;
  bool currentUser = false;
  std::string facebookUserID;
  std::shared_ptr<host::Sprite> defaultPicture;

  std::string id() const;

  void OnEnable() override { Refresh(); }
  void OnDestroy() override;
  void Refresh();
  void Callback(const std::string& id, const std::shared_ptr<host::Sprite>& sprite);

 private:
  void Show(const std::shared_ptr<host::Sprite>& sprite);
  host::ScopedConnection counters_;
};

// The players who scored on the selected level, best first, one row each,
// after an invite button. Its object holds the rows.
class Leaderboard : public host::Component {
 public:
  void OnEnable() override;
  host::Routine Loading();
  // The players of the online list with a score on the level, best first;
  // equal scores keep the list's order.
  static std::vector<const User*> Ranked(const std::vector<const User*>& players, int level);
};

// One row of the leaderboard.
class LeaderboardItem : public host::Component {
 public:
  std::vector<host::Ref<host::GameObject>> crowns;
  host::Ref<host::ui::Text> placeLabel;
  host::Ref<UserAvatar> avatar;
  host::Ref<host::ui::Text> scoreLabel;
  host::Ref<host::ui::Text> nameLabel;

  // place from 0: a crown for the first places, else its number from 1.
  void Set(const User& user, int place);
};

// The leaderboard's invite button; it only reports its use.
class LeaderboardInvite : public host::Component, public ILocalized {
 public:
  void Awake() override;
  void OnClick();
  host::Routine Invite();
  std::vector<std::string> RequriedLocalizationKeys() const override;

 private:
  std::vector<host::Connection> clicks_;
};

// The share button; it only reports its use.
class ShareButton : public host::Component, public ILocalized {
 public:
  void Awake() override;
  void OnClick();
  host::Routine Share();
  std::vector<std::string> RequriedLocalizationKeys() const override;

 private:
  std::vector<host::Connection> clicks_;
};

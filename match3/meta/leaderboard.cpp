/*
 * Fills the score table of the selected level and draws its rows, pictures and buttons. Enabling
 * the board starts a routine that clears the old rows, ranks the online players and adds one row
 * at a time. Each row takes its content in one call, and its picture comes from the online avatar
 * store, at once or later through a callback. The invite and share buttons log an analytics event
 * when pressed.
 */
#include "match3/meta/leaderboard.h"

#include <algorithm>

#include "core/content.h"
#include "core/utils.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/text/number_format.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "host/ui/widgets.h"
#include "match3/meta/current_user.h"
#include "match3/meta/online.h"
#include "match3/meta/profile_page.h"
#include "match3/meta/quorb_analytics.h"
#include "match3/meta/user.h"
#include "match3/session/item_counter.h"
#include "match3/session/level_design.h"

using Kestav::GameCore::Content;
using Kestav::GameCore::Utils;

namespace {

int SelectedLevel() { return LevelDesign::selected != nullptr ? LevelDesign::selected->number : 0; }

}  // namespace

std::string UserAvatar::id() const { return currentUser ? Online::kMeAvatar : facebookUserID; }

void UserAvatar::OnDestroy() { counters_.Reset(); }

void UserAvatar::Refresh() {
  if (!image) {
    // The image is looked up on the first refresh. If none is found, the lookup runs again on each
    // later refresh, and the Connected test keeps that from adding a second subscription to the
    // counters.
    image = host::Ref<host::ui::Image>(GetComponent<host::ui::Image>());
    if (!counters_.Connected()) counters_ = ItemCounter::refresh.Add([this] { Refresh(); });
  }
  Online* online = Online::main();
  std::shared_ptr<host::Sprite> picture;
  if (online != nullptr)
    picture = online->GetOrOrderAvatar(
        id(), [ref = host::Ref<UserAvatar>(this)](const std::string& who, const std::shared_ptr<host::Sprite>& sprite) {
          // The picture can arrive after this avatar is gone. The callback therefore holds a
          // reference and tests it, where a captured this could dangle.
          if (UserAvatar* avatar = ref.get()) avatar->Callback(who, sprite);
        });
  Show(picture ? picture : defaultPicture);
}

void UserAvatar::Callback(const std::string& who, const std::shared_ptr<host::Sprite>& sprite) {
  // The id may have changed since the order was placed, as when a row sets facebookUserID, so a
  // picture for the earlier id is dropped.
  if (who != id()) return;
  Show(sprite);
}

void UserAvatar::Show(const std::shared_ptr<host::Sprite>& sprite) {
  if (host::ui::Image* shown = image.get()) shown->sprite = sprite;
}

void Leaderboard::OnEnable() {
  // A run still waiting between rows would go on adding its rows to the new list, so it is stopped
  // first.
  StopAllRoutines();
  StartRoutine(Loading());
}

std::vector<const User*> Leaderboard::Ranked(const std::vector<const User*>& players, int level) {
  std::vector<const User*> ranked;
  for (const User* player : players)
    if (player != nullptr && player->GetScore(level) > 0) ranked.push_back(player);
  std::stable_sort(ranked.begin(), ranked.end(),
                   [level](const User* a, const User* b) { return a->GetScore(level) > b->GetScore(level); });
  return ranked;
}

host::Routine Leaderboard::Loading() {
  transform().SetLocalPosition(host::Vector3(500.0f, 0.0f, 0.0f));
  Utils::DestroyChilds(transform());
  const int level = SelectedLevel();
  const Online* online = Online::main();
  if (online == nullptr) co_return;
  const std::vector<const User*> players = Ranked(online->players, level);
  if (players.empty()) co_return;
  if (LeaderboardInvite* invite = Content::GetItem<LeaderboardInvite>()) {
    invite->transform().SetParent(&transform(), false);
    Utils::Reset(invite->transform());
  }
  for (std::size_t place = 0; place < players.size(); ++place) {
    // The first row appears at once and each later one 0.1 seconds after the one before, so five
    // rows take 0.4 seconds.
    if (place > 0) co_await host::WaitSeconds{0.1f};
    LeaderboardItem* row = Content::GetItem<LeaderboardItem>();
    if (row == nullptr) co_return;
    row->transform().SetParent(&transform(), false);
    Utils::Reset(row->transform());
    row->Set(*players[place], static_cast<int>(place));
  }
}

void LeaderboardItem::Set(const User& user, int place) {
  // The number of crowns decides how many places are crowned. With three crowns, place 1 keeps the
  // second crown and loses its number label, while place 3 loses every crown and shows "4". The
  // unused parts are destroyed, so a row cannot be set again for another place.
  const bool crowned = place >= 0 && static_cast<std::size_t>(place) < crowns.size();
  for (std::size_t i = 0; i < crowns.size(); ++i) {
    host::GameObject* crown = crowns[i].get();
    if (crown == nullptr) continue;
    if (crowned && i == static_cast<std::size_t>(place))
      crown->SetActive(true);
    else
      host::Object::Destroy(crown);
  }
  if (host::ui::Text* label = placeLabel.get()) {
    if (crowned) {
      host::Object::Destroy(&label->gameObject());
    } else {
      label->gameObject().SetActive(true);
      label->text = host::text::ToString(place + 1);
    }
  }
  if (UserAvatar* picture = avatar.get()) {
    // The id goes in before the refresh, because Refresh orders the picture by id().
    picture->facebookUserID = user.facebookID;
    picture->Refresh();
  }
  if (host::ui::Text* label = nameLabel.get()) {
    // The player's own profile carries no name of its own: the row shows
    // the name of the player's profile slot.
    const bool me = &user == static_cast<const User*>(CurrentUser::main());
    // Without a current user the cast gives null, which equals no row's address, so the row keeps
    // the user's own name.
    label->text = me && user.name.empty() ? ProfilePage::CurrentPlayerName() : user.name;
  }
  if (host::ui::Text* label = scoreLabel.get()) label->text = host::text::ToString(user.GetScore(SelectedLevel()));
}

void LeaderboardInvite::Awake() {
  if (auto* button = GetComponent<host::ui::Button>()) clicks_.push_back(button->onClick.Add(*this, [this] { OnClick(); }));
}

void LeaderboardInvite::OnClick() { StartRoutine(Invite()); }

host::Routine LeaderboardInvite::Invite() {
  QuorbAnalytics::Event("Invite Button Press");
  co_return;
}

std::vector<std::string> LeaderboardInvite::RequriedLocalizationKeys() const { return {"invite/message", "invite/title"}; }

void ShareButton::Awake() {
  if (auto* button = GetComponent<host::ui::Button>()) clicks_.push_back(button->onClick.Add(*this, [this] { OnClick(); }));
}

void ShareButton::OnClick() { StartRoutine(Share()); }

host::Routine ShareButton::Share() {
  QuorbAnalytics::Event("Share Button Press");
  co_return;
}

std::vector<std::string> ShareButton::RequriedLocalizationKeys() const {
  return {"share/link-name", "share/link-caption", "share/link-description"};
}

/*
 * Keeps the social mode, builds the leaderboard's players, answers avatar requests and settles
 * which of two profiles to play with. Awake starts two routines: one sets the mode and, once level
 * designs exist, loads the players, while the other publishes the player's own picture. Generated
 * players depend only on the designs, the configured list and fixed seeds. The profile choice runs
 * as a coroutine that may wait on the question popup and answers through a ResultOf passed by
 * reference, which must outlive the routine.
 */
#include "match3/meta/online.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

#include "core/json_utility.h"
#include "core/urandom.h"
#include "core/utils.h"
#include "host/core/log.h"
#include "host/data/application.h"
#include "host/text/number_format.h"
#include "host/text/number_parse.h"
#include "match3/meta/true_time.h"
#include "match3/meta/user_utils.h"
#include "match3/session/item_counter.h"
#include "match3/session/level_assistant.h"
#include "match3/session/level_design.h"
#include "match3/story/question_by_exit.h"
#include "match3/ui/debug_panel.h"
#include "match3/ui/localization_assistant.h"
#include "title/zqk_service.h"

using Kestav::GameCore::JSONUtility;
using Kestav::GameCore::URandom;

namespace {

// Each generated player draws from a seed of its own: 2703 plus its index.
constexpr std::int64_t kFakeSeedBase = 2703;

// Only a to z change; other bytes, such as those of multi-byte UTF-8 letters, pass through
// untouched.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); });
  return text;
}

// Replaces each occurrence and resumes after the inserted text, so a replacement that contains the
// marker is not expanded again. The marker must not be empty, because an empty one is found at
// every position and the loop would not end.
void Replace(std::string& text, std::string_view what, std::string_view with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

// "dd.MM.yyyy HH:mm" of the local reading.
std::string SaveTimeText(const std::optional<std::int64_t>& lastSave) {
  if (!lastSave) return "-";
  // Save stores UTC ticks, so the zone is added only for display.
  const host::DateTime local = host::FromTicks(*lastSave) + TrueTime::Zone();
  // Splits the reading into a calendar day and the time since its midnight; flooring keeps that
  // remainder from going negative.
  const auto day = std::chrono::floor<std::chrono::days>(local);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss<host::Ticks> clock{local - day};
  using host::text::Format;
  // Zero padding keeps the width fixed: 5 March 2024, 7:04 gives "05.03.2024 07:04".
  return Format(static_cast<unsigned>(date.day()), "D2") + "." + Format(static_cast<unsigned>(date.month()), "D2") +
         "." + Format(static_cast<int>(date.year()), "D4") + " " + Format(clock.hours().count(), "D2") + ":" +
         Format(clock.minutes().count(), "D2");
}

// Builds one profile's block for the conflict question. Only the heading is upper-cased, so the
// sprite tags keep the case of their names.
std::string ProfileText(CurrentUser& user, const char* key) {
  std::string level = LocalizationAssistant::Phrase("level");
  Replace(level, "{level}", host::text::ToString(user.level()));
  return Upper(LocalizationAssistant::Phrase(key)) + " (" + SaveTimeText(user.lastSave) + ")\n" + level +
         "\n<sprite name=\"IL_Gem\">" + host::text::ToString(user.GetItemCount(ItemID::coin)) +
         " <sprite name=\"IL_Spin\">" + host::text::ToString(user.GetItemCount(ItemID::spin)) +
         " <sprite name=\"IL_Life\">" + host::text::ToString(user.GetItemCount(ItemID::life));
}

}  // namespace

// Fills a record key by key: unknown keys are skipped and absent ones leave the defaults. Whatever
// throws on the way ends in the catch, so the caller gets a whole record or null, not a
// half-filled one.
std::unique_ptr<FriendUser> FriendUser::DeserializeJSON(std::string_view jsonRaw) {
  try {
    const JSONUtility::Value root = JSONUtility::Deserialize(jsonRaw);
    if (!root.IsObject()) throw std::runtime_error("not an object");
    auto user = std::make_unique<FriendUser>();
    for (const auto& [key, value] : root.AsObject()) {
      if (key == "userID") user->userID = value.AsString();
      if (key == "fbID") user->facebookID = value.AsString();
      if (key == "name") user->name = value.AsString();
      if (key == "score") {
        for (const auto& [level, score] : value.AsObject()) {
          int number = 0;
          // JSON object keys are text, so the level has to be parsed; one bad key rejects the
          // whole record.
          if (!host::text::TryParseInt(level, number)) throw std::runtime_error("level \"" + level + "\" is not a number");
          User::LevelStatistic statistic;
          statistic.bestScore = static_cast<int>(score.AsInteger());
          // If two keys parse to the same level, the later one wins.
          user->sessions.insert_or_assign(number, statistic);
        }
      }
    }
    return user;
  } catch (const std::exception& e) {
    host::Log::Error(std::string("FriendUser: DeserializeJSON: ") + e.what());
    return nullptr;
  }
}

void Online::Awake() {
  StartRoutine(Connect(false));
  StartRoutine(AvatarDownloader());
}

void Online::Update() {
  if (host::Application::IsDebugBuild() && DebugPanel::main() != nullptr) DebugPanel::Log("FB Mode", "Online", host::text::ToString(static_cast<int>(mode)));
}

// Ends in Disabled or Offline; no path here sets Online, and force has no effect.
host::Routine Online::Connect(bool force) {
  (void)force;
  Qv::ZQKService* service = Qv::ZQKService::main();
  if (service == nullptr || service->GetPlatformFilter(Qv::ZQKService::PlatformFilters::IsSocials) == 0) {
    mode = FacebookMode::Disabled;
    co_return;
  }
  mode = FacebookMode::Processing;
  ItemCounter::RefreshAll();
  // LoadFriends draws levels and scores from the designs. With none loaded, each generated player
  // would get level 1 as the only draw and no scores.
  co_await host::WaitUntil{[] { return LevelAssistant::main() != nullptr && !LevelAssistant::main()->designs.empty(); }};
  mode = FacebookMode::Offline;
  LoadFriends();
}

// Assigning generated_ frees the earlier players that the old list still points to, so the list is
// cleared and refilled in the same call, before the counters refresh. Without a current profile it
// starts with the generated players.
void Online::LoadFriends() {
  generated_ = GetFakeUsers();
  players.clear();
  if (const CurrentUser* user = CurrentUser::main()) players.push_back(user);
  for (const auto& player : generated_) players.push_back(player.get());
  ItemCounter::RefreshAll();
}

std::vector<std::unique_ptr<FriendUser>> Online::GetFakeUsers() const {
  std::vector<const LevelDesign*> designs;
  if (const LevelAssistant* levels = LevelAssistant::main())
    for (const auto& design : levels->designs) designs.push_back(design.get());
  return GetFakeUsers(designs, fakeUsers);
}

// Seed and facebookID both come from the position in fakes, so reordering that list gives a name
// different scores.
std::vector<std::unique_ptr<FriendUser>> Online::GetFakeUsers(const std::vector<const LevelDesign*>& designs,
                                                              const std::vector<FakeUser>& fakes) {
  const int count = static_cast<int>(designs.size());
  std::vector<int> levels;
  // Levels run from 4 to one past the last design: 10 designs give 4 to 11. The min lowers the
  // start for short games, so the list holds at least one level to draw from.
  for (int level = std::min(4, count + 1); level <= count + 1; ++level) levels.push_back(level);
  // Null designs are skipped, and the first design wins when a number repeats.
  std::map<int, const LevelDesign*> byNumber;
  for (const LevelDesign* design : designs)
    if (design != nullptr) byNumber.emplace(design->number, design);

  std::vector<std::unique_ptr<FriendUser>> result;
  for (std::size_t i = 0; i < fakes.size(); ++i) {
    URandom random(kFakeSeedBase + static_cast<std::int64_t>(i));
    auto player = std::make_unique<FriendUser>();
    player->fake = true;
    player->facebookID = host::text::ToString(static_cast<int>(i));
    player->name = fakes[i].name;
    const int top = Kestav::GameCore::Utils::GetRandom(levels, random, std::string_view("Level"));
    for (int level = 1; level < top; ++level) {
      const auto found = byNumber.find(level);
      // A gap in the numbering leaves that level without a score.
      if (found == byNumber.end()) continue;
      const LevelDesign& design = *found->second;
      const int low = design.firstStarScore;
      // Scores may pass the third star by half the distance between first and third: stars at 1000
      // and 2000 give an upper bound of 2500.
      const int high = design.thirdStarScore + (design.thirdStarScore - design.firstStarScore) / 2;
      const std::string key = host::text::ToString(level);
      User::LevelStatistic statistic;
      statistic.bestScore = random.Range(low, high, std::string_view(key));
      player->sessions.insert_or_assign(level, statistic);
    }
    result.push_back(std::move(player));
  }
  return result;
}

host::Routine Online::AvatarDownloader() {
  // Cached before the event is raised, so a listener that asks for the picture in its callback
  // already finds it.
  avatars[kMeAvatar] = me.avatar;
  onAvatarDownloaded.Raise(kMeAvatar, me.avatar);
  co_yield nullptr;
}

// An id enters avatarOrders at most once, and not if it is empty or already cached. The cache is
// tested by key, so an entry holding a null picture also counts as known.
void Online::OrderAvatar(const std::string& userID) {
  if (userID.empty() || avatars.count(userID) > 0) return;
  if (std::find(avatarOrders.begin(), avatarOrders.end(), userID) != avatarOrders.end()) return;
  avatarOrders.push_back(userID);
}

// On a cache hit the picture is returned and the callback is not used; on a miss the id is ordered
// and the callback subscribed.
std::shared_ptr<host::Sprite> Online::GetOrOrderAvatar(
    const std::string& userID,
    const std::function<void(const std::string&, const std::shared_ptr<host::Sprite>&)>& callback) {
  if (userID.empty()) return nullptr;
  if (const auto found = avatars.find(userID); found != avatars.end()) return found->second;
  OrderAvatar(userID);
  // One event carries the pictures of different ids, so the callback must check the id it
  // receives.
  if (callback) avatarWaits_.push_back(onAvatarDownloaded.Add(callback));
  return nullptr;
}

void Online::Save() {
  CurrentUser* user = CurrentUser::main();
  if (user == nullptr) return;
  // Set before the write so the stored profile carries the time that GetActualUser later compares.
  user->lastSave = host::ToTicks(TrueTime::Now());
  UserUtils::WriteProfileOnDevice(*user);
}

// Without a cloud copy the offline one is used. An offline copy with a userID is matched by
// CompareTo: a mismatch asks the player, a match goes by save time. An offline copy without a
// userID leads to a question only if both copies hold something.
host::Routine Online::GetActualUser(CurrentUser* offlineUser, CurrentUser* onlineUser,
                                    ResultOf<CurrentUser*>& result) {
  if (onlineUser == nullptr) {
    result.result = offlineUser;
    co_return;
  }
  if (offlineUser != nullptr && !offlineUser->userID.empty()) {
    if (!offlineUser->CompareTo(onlineUser)) {
      co_await Conflict(onlineUser, offlineUser, result);
      co_return;
    }
    // The offline copy wins only if both times are known and its own is strictly later; a tie or a
    // missing time picks the cloud copy.
    const bool offlineLater = offlineUser->lastSave && onlineUser->lastSave && *offlineUser->lastSave > *onlineUser->lastSave;
    result.result = offlineLater ? offlineUser : onlineUser;
    co_return;
  }
  if (offlineUser != nullptr && !offlineUser->IsEmpty() && !onlineUser->IsEmpty()) {
    co_await Conflict(onlineUser, offlineUser, result);
    co_return;
  }
  // At least one copy is empty or absent here. The cloud copy is taken if it holds something or
  // stands alone; when both are empty the offline one stays.
  result.result = !onlineUser->IsEmpty() || offlineUser == nullptr ? onlineUser : offlineUser;
}

host::Routine Online::Conflict(CurrentUser* cloudUser, CurrentUser* localUser, ResultOf<CurrentUser*>& result) {
  // A popup destroyed while it waits cancels the choice.
  host::Ref<QuestionByExit> question(QuestionByExit::mainByExit());
  if (!question || cloudUser == nullptr || localUser == nullptr) {
    host::Log::Error("Online: Conflict: no question popup to ask with");
    result.error = "Canceled";
    co_return;
  }
  std::string description = LocalizationAssistant::Phrase("conflict/description");
  Replace(description, "{0}", ProfileText(*cloudUser, "conflict/online"));
  Replace(description, "{1}", ProfileText(*localUser, "conflict/offline"));
  // The order of the labels fixes the answers read below: 0 is the cloud copy, 1 the local one,
  // and the third button cancels.
  question->Ask(LocalizationAssistant::Phrase("conflict/title"), description, 2,
                {LocalizationAssistant::Phrase("conflict/online"), LocalizationAssistant::Phrase("conflict/offline"),
                 LocalizationAssistant::Phrase("cancel")});
  // The reference is tested before Wait on each check, so a popup destroyed meanwhile ends the
  // wait instead of being called.
  const auto asking = [question] { return question && question->Wait(); };
  co_await host::WaitWhile{asking};
  // A vanished popup gives -1 and shares the default branch with the cancel button; result.result
  // is left as it was.
  switch (question ? question->GetResult() : -1) {
    case 0: result.result = cloudUser; break;
    case 1: result.result = localUser; break;
    default: result.error = "Canceled"; break;
  }
}

// Does nothing when already online or when no popup exists. Only the first button reconnects;
// other answers leave the mode alone.
host::Routine Online::OfflineQuestion() {
  if (mode == FacebookMode::Online) co_return;
  host::Ref<QuestionByExit> question(QuestionByExit::mainByExit());
  if (!question) co_return;
  question->Ask(LocalizationAssistant::Phrase("offline/title"), LocalizationAssistant::Phrase("offline/description"), 1,
                {LocalizationAssistant::Phrase("offline/signin"), LocalizationAssistant::Phrase("offline/cancel")});
  const auto asking = [question] { return question && question->Wait(); };
  co_await host::WaitWhile{asking};
  if (question && question->GetResult() == 0) co_await Connect(false);
}

// Adds the milliseconds to the 1970 epoch expressed in host ticks, so a negative value gives an
// earlier date.
host::DateTime Online::ServerTimeParse(std::int64_t milliseconds) {
  return host::FromTicks(host::kUnixEpochTicks) + std::chrono::milliseconds(milliseconds);
}

// Must stay in step with the conflict/ and offline/ keys the two questions use.
std::vector<std::string> Online::RequriedLocalizationKeys() const {
  return {"conflict/description", "conflict/online", "conflict/offline", "conflict/title",
          "offline/title",        "offline/description", "offline/signin", "offline/cancel"};
}

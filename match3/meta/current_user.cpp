/*
 * Keeps the player's profile: reads and changes its counts and statistics, turns it into XML or
 * JSON and back, and holds the current one. Item reads seed missing kinds from the first-start
 * inventory, and writes compare with the old count to report the change. Both readers fill a new
 * profile, derive the session count from the statistics, then bring impossible values back into
 * range; a failed read gives no profile. SetMain makes a profile current and hands its tasks to
 * the clock. The static methods ending in OfMain serve a running level, with or without a profile.
 */
#include "match3/meta/current_user.h"

#include <chrono>
#include <limits>
#include <utility>

#include "core/json_utility.h"
#include "host/core/log.h"
#include "host/data/device.h"
#include "host/text/number_format.h"
#include "host/text/number_parse.h"
#include "match3/meta/profile_assistant.h"
#include "match3/meta/quorb_analytics.h"
#include "match3/meta/true_time.h"
#include "match3/meta/user_utils.h"
#include "title/zqk_service.h"

using Kestav::GameCore::JSONUtility;
using host::text::ToString;

namespace {

// This order is also the order in which the tasks are scheduled and their elements are written in
// both saved forms.
constexpr CurrentUser::TaskKind kTaskKinds[] = {CurrentUser::TaskKind::Life, CurrentUser::TaskKind::DailySpin,
                                               CurrentUser::TaskKind::RewardedSpin};

// False for a missing attribute as well as for text that is not an integer, so callers need one
// test for both.
bool ParseAttribute(const pugi::xml_node& node, const char* name, int32_t& value) {
  pugi::xml_attribute a = node.attribute(name);
  return a && host::text::TryParseInt(a.value(), value);
}

// Rejects fractions such as 1.5 and integers outside 32 bits, where a plain cast would silently
// change the number.
bool AsInt32(const JSONUtility::Value& value, int& out) {
  if (!value.IsInteger()) return false;
  const int64_t v = value.AsInteger();
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

// The tasks are built with a reference to this object, so a profile must stay at its address;
// copying is deleted for that reason too.
CurrentUser::CurrentUser() : hardwareID(host::Device::UniqueIdentifier()) {
  lifeSystem = std::make_unique<LifeSystemTask>(*this);
  dailySpin = std::make_unique<DailySpinTask>(*this);
  rewardedSpin = std::make_unique<RewardedSpinTask>(*this);
}

CurrentUser::~CurrentUser() = default;

CurrentUser* CurrentUser::main() { return main_.get(); }

void CurrentUser::SetMain(std::unique_ptr<CurrentUser> user) {
  std::unique_ptr<CurrentUser> previous = std::move(main_);
  // The new profile is in place before Initialize runs, so main() already gives it while its tasks
  // are being scheduled. With a null argument nothing is scheduled and there is no current
  // profile. The old one is destroyed on return.
  main_ = std::move(user);
  if (main_) main_->Initialize();
}

void CurrentUser::ResetForTests() { main_.reset(); }

const char* CurrentUser::TaskElementName(TaskKind kind) {
  switch (kind) {
    case TaskKind::Life: return "life";
    case TaskKind::DailySpin: return "dailyspin";
    case TaskKind::RewardedSpin: return "rewardedspin";
  }
  return "";
}

ScheduledTask& CurrentUser::Task(TaskKind kind) const {
  switch (kind) {
    case TaskKind::Life: return *lifeSystem;
    case TaskKind::DailySpin: return *dailySpin;
    // Leaves the switch so that the function ends in a return on every path; a value outside the
    // enum would get the rewarded spin too.
    case TaskKind::RewardedSpin: break;
  }
  return *rewardedSpin;
}

void CurrentUser::Initialize() {
  for (TaskKind kind : kTaskKinds) TrueTime::Schedule(Task(kind));
}

// ---- Inventory ---------------------------------------------------------------

int CurrentUser::InitialCount(ItemID id) const {
  const ProfileAssistant* services = ProfileAssistant::main();
  if (services == nullptr) return 0;
  // The first entry of a kind wins: with 500 coins listed before 9 coins, the count is 500.
  for (const InitialItem& item : services->firstStartInventory)
    if (item.type == id) return item.initialCount;
  return 0;
}

int CurrentUser::GetItemCount(ItemID id) {
  auto it = inventory.find(id);
  if (it != inventory.end()) return it->second;
  const int count = InitialCount(id);
  // Even a read adds the kind, so it appears in later saves. The seed goes straight into the map,
  // not through SetItemCount, and is therefore not reported as a change.
  inventory.insert_or_assign(id, count);
  return count;
}

void CurrentUser::SetItemCount(ItemID id, int value) {
  // Reading through GetItemCount makes the first write of a kind compare with its first-start
  // count: setting 380 coins where 500 were given reports -120.
  const int old = GetItemCount(id);
  // Wrapping like the 32-bit counts it compares.
  const int change = static_cast<int>(static_cast<uint32_t>(value) - static_cast<uint32_t>(old));
  // The skip flag silences coins alone; other kinds are reported whatever its value.
  if (change != 0 && (id != ItemID::coin || !isSkipCoinLog || Qv::ZQKService::IsCoinStore())) {
    QuorbAnalytics::Event("Item Count Changed", static_cast<float>(change),
                          {"ItemID:" + ToString(id), "Balance:" + ToString(change), "Total:" + ToString(value)});
  }
  // Stored even when the change was not reported.
  inventory.insert_or_assign(id, value);
}

bool CurrentUser::IsEmpty() const {
  // A best score on level 1 is enough to reach level 2, so a profile with progress is not empty
  // whatever its counts.
  if (level() >= 2) return false;
  // Kinds that were merely read pass, since they hold their seeded count. A kind missing from the
  // map has never differed and needs no check.
  for (const auto& [id, count] : inventory)
    if (count != InitialCount(id)) return false;
  return true;
}

bool CurrentUser::CompareTo(const CurrentUser* another) const {
  return another != nullptr && userID == another->userID;
}

// ---- Statistics --------------------------------------------------------------

void CurrentUser::UpdateLevelStatistic(int levelNumber, const std::function<void(LevelStatistic&)>& logic) {
  // The entry is created before the logic is looked at, so a null function still leaves an empty
  // statistic behind.
  LevelStatistic& statistic = sessions[levelNumber];
  if (logic) logic(statistic);
}

const User::LevelStatistic* CurrentUser::GetLevelStatistic(int levelNumber) const {
  if (levelNumber < 0) return nullptr;
  auto it = sessions.find(levelNumber);
  return it == sessions.end() ? nullptr : &it->second;
}

// ---- Saved forms -------------------------------------------------------------

void CurrentUser::Save() const { UserUtils::WriteProfileOnDevice(*this); }

pugi::xml_node CurrentUser::Serialize(pugi::xml_node parent) const {
  pugi::xml_node user = parent.append_child("user");
  // Left out when there was no save, which the reader takes as no value instead of 0.
  if (lastSave) user.append_attribute("lastSave").set_value(ToString(*lastSave).c_str());
  user.append_attribute("id").set_value(userID.c_str());
  user.append_attribute("device").set_value(hardwareID.c_str());
  user.append_attribute("name").set_value(name.c_str());
  // The element is appended even when the task has nothing to store, so a new profile gets an
  // empty "life".
  for (TaskKind kind : kTaskKinds) Task(kind).Serialize(user.append_child(TaskElementName(kind)));
  pugi::xml_node items = user.append_child("inventory");
  for (const auto& [id, count] : inventory) {
    pugi::xml_node item = items.append_child("item");
    item.append_attribute("item").set_value(ToString(static_cast<int32_t>(id)).c_str());
    item.append_attribute("count").set_value(ToString(count).c_str());
  }
  pugi::xml_node levels = user.append_child("sessions");
  for (const auto& [number, statistic] : sessions) {
    pugi::xml_node session = levels.append_child("session");
    session.append_attribute("level").set_value(ToString(number).c_str());
    statistic.Serialize(session);
  }
  return user;
}

// Works in a fixed order: identity, inventory, sessions, then the tasks. Every failure returns
// before the tasks are scheduled, so a half-read profile is dropped without the clock having been
// given its tasks.
std::unique_ptr<CurrentUser> CurrentUser::Deserialize(const pugi::xml_node& element, std::string* error) {
  const auto fail = [&](std::string reason) -> std::unique_ptr<CurrentUser> {
    if (error) *error = std::move(reason);
    return nullptr;
  };
  auto user = std::make_unique<CurrentUser>();
  if (pugi::xml_attribute a = element.attribute("lastSave")) {
    int64_t ticks = 0;
    if (!host::text::TryParseInt64(a.value(), ticks)) return fail("\"lastSave\" is not a number");
    user->lastSave = ticks;
  }
  // These three are optional. Without "device" the identifier set by the constructor stays.
  if (pugi::xml_attribute a = element.attribute("name")) user->name = a.value();
  if (pugi::xml_attribute a = element.attribute("id")) user->userID = a.value();
  if (pugi::xml_attribute a = element.attribute("device")) user->hardwareID = a.value();

  pugi::xml_node items = element.child("inventory");
  // An empty element is accepted, a missing one is not: it would pass for a player who owns
  // nothing.
  if (!items) return fail("no \"inventory\"");
  for (pugi::xml_node item : items.children()) {
    // Skips comments and stray text. The element's name is not looked at, so any child element
    // counts as an item.
    if (item.type() != pugi::node_element) continue;
    int32_t id = 0;
    int32_t count = 0;
    if (!ParseAttribute(item, "item", id) || !ParseAttribute(item, "count", count))
      return fail("an inventory entry without a numeric \"item\" and \"count\"");
    // A later entry of the same kind replaces the earlier one: counts 1 and then 6 give 6.
    user->inventory.insert_or_assign(static_cast<ItemID>(id), count);
  }

  pugi::xml_node levels = element.child("sessions");
  if (!levels) return fail("no \"sessions\"");
  for (pugi::xml_node session : levels.children()) {
    if (session.type() != pugi::node_element) continue;
    int32_t number = 0;
    if (!ParseAttribute(session, "level", number)) return fail("a session without a numeric \"level\"");
    std::optional<LevelStatistic> statistic = LevelStatistic::Deserialize(session);
    if (!statistic) return fail("the session of level " + ToString(number) + " lacks a counter");
    user->sessions.insert_or_assign(number, *statistic);
  }

  // Not stored in the XML but summed from the levels: totals of 4 and 2 give 6. The sum stops at
  // the largest int.
  user->sessionCount = 0;
  for (const auto& [number, statistic] : user->sessions)
    user->sessionCount = SaturatingAdd(user->sessionCount, statistic.totalCount);

  for (TaskKind kind : kTaskKinds)
    if (pugi::xml_node node = element.child(TaskElementName(kind))) user->Task(kind).Deserialize(node);
  // Must come after the tasks have read their times, which it may shorten, and before scheduling,
  // so that the clock starts from the corrected ones.
  user->CorrectUnreachableValues("Deserialize");
  for (TaskKind kind : kTaskKinds) TrueTime::Schedule(user->Task(kind));
  return user;
}

// A smaller form than the XML: of a level it keeps the best score alone, and it leaves out the
// account id and the last save.
std::string CurrentUser::SerializeJSON() const {
  JSONUtility::Object root;
  root.insert_or_assign("name", name);
  root.insert_or_assign("device", hardwareID);
  for (TaskKind kind : kTaskKinds) root.insert_or_assign(TaskElementName(kind), Task(kind).Serialize());
  JSONUtility::Object items;
  for (const auto& [id, count] : inventory) items.insert_or_assign(ToString(static_cast<int32_t>(id)), count);
  root.insert_or_assign("inventory", std::move(items));
  JSONUtility::Object scores;
  for (const auto& [number, statistic] : sessions) scores.insert_or_assign(ToString(number), statistic.bestScore);
  root.insert_or_assign("score", std::move(scores));
  return JSONUtility::Serialize(root);
}

// Unlike the XML reader it does not schedule the tasks; that happens once the profile is passed to
// SetMain.
std::unique_ptr<CurrentUser> CurrentUser::DeserializeJSON(std::string_view text) {
  const auto fail = [](std::string_view reason) -> std::unique_ptr<CurrentUser> {
    host::Log::Error(std::string("CurrentUser: DeserializeJSON: ") + std::string(reason));
    return nullptr;
  };
  const JSONUtility::Value value = JSONUtility::Deserialize(text);
  if (!value.IsObject()) return fail("the text is not a JSON object");
  const JSONUtility::Object& root = value.AsObject();
  auto user = std::make_unique<CurrentUser>();

  const auto readText = [&](const char* key, std::string& field) {
    auto it = root.find(key);
    // A missing key and an explicit null both keep the constructor's value; another type is an
    // error.
    if (it == root.end() || it->second.IsNull()) return true;
    if (!it->second.IsString()) return false;
    field = it->second.AsString();
    return true;
  };
  if (!readText("name", user->name)) return fail("\"name\" is not a string");
  if (!readText("device", user->hardwareID)) return fail("\"device\" is not a string");

  for (TaskKind kind : kTaskKinds) {
    auto it = root.find(TaskElementName(kind));
    if (it == root.end() || it->second.IsNull()) continue;
    if (!it->second.IsObject()) return fail(std::string("\"") + TaskElementName(kind) + "\" is not an object");
    user->Task(kind).Deserialize(it->second.AsObject());
  }

  // Each entry of an object under the key as (integer key, 32-bit integer value).
  const auto readTable = [&](const char* key, const std::function<void(int, int)>& store) {
    auto it = root.find(key);
    if (it == root.end() || it->second.IsNull()) return true;
    if (!it->second.IsObject()) return false;
    for (const auto& [name, entry] : it->second.AsObject()) {
      int32_t number = 0;
      int count = 0;
      // Keys must be numbers as text: "14" is read, "coin" fails the whole table.
      if (!host::text::TryParseInt(name, number) || !AsInt32(entry, count)) return false;
      // Entries stored before a bad one stay in the profile, which does no harm because the caller
      // then drops it.
      store(number, count);
    }
    return true;
  };
  if (!readTable("inventory", [&](int id, int count) { user->inventory.insert_or_assign(static_cast<ItemID>(id), count); }))
    return fail("\"inventory\" is not an object of integer counts");
  // Creates the level's statistic with nothing but its best score; the other counters keep their
  // defaults.
  if (!readTable("score", [&](int number, int score) { user->sessions[number].bestScore = score; }))
    return fail("\"score\" is not an object of integer scores");

  user->sessionCount = 0;
  for (const auto& [number, statistic] : user->sessions)
    user->sessionCount = SaturatingAdd(user->sessionCount, statistic.totalCount);
  user->CorrectUnreachableValues("DeserializeJSON");
  return user;
}

// The steps build on each other: negative counts go first, then the slots are capped, then the
// lives are measured against the capped slots. With 150 slots and 300 lives the result is 100
// slots and 200 lives. The times come last because they need a clock.
void CurrentUser::CorrectUnreachableValues(const char* reader) {
  using std::chrono::hours;
  std::string corrected;
  const auto note = [&corrected](const std::string& what) { corrected += (corrected.empty() ? "" : ", ") + what; };

  // Counts are changed in place instead of through SetItemCount, so a repair is not reported as a
  // change made by play.
  for (auto& [id, count] : inventory) {
    if (count >= 0) continue;
    note(ToString(id) + " " + ToString(count) + " to 0");
    count = 0;
  }
  // Slots only grow by a tester's button, ten at a time; lives go past the
  // slots only by what the store and the wheel give.
  constexpr int kMostLifeSlots = 100;
  constexpr int kMostLivesPastTheSlots = 100;
  int slots = 0;
  if (auto it = inventory.find(ItemID::lifeslot); it != inventory.end()) {
    if (it->second > kMostLifeSlots) {
      note("lifeslot " + ToString(it->second) + " to " + ToString(kMostLifeSlots));
      it->second = kMostLifeSlots;
    }
    slots = it->second;
  } else {
    // Asks for the first-start count without seeding it, so the check adds no entry to the
    // profile.
    slots = InitialCount(ItemID::lifeslot);
  }
  // With 5 slots, 105 lives are kept and 106 become 105.
  if (auto it = inventory.find(ItemID::life); it != inventory.end() && it->second > slots + kMostLivesPastTheSlots) {
    note("life " + ToString(it->second) + " to " + ToString(slots + kMostLivesPastTheSlots) + " (" + ToString(slots) +
         " slots)");
    it->second = slots + kMostLivesPastTheSlots;
  }

  // No task sets its time further ahead than its own span from now.
  const std::optional<host::DateTime> now = TrueTime::IsKnown() ? std::optional(TrueTime::Now()) : TrueTime::GetTime();
  if (!now) return;
  // A time later than `latest` becomes `instead`.
  const auto atMost = [&](const char* what, std::optional<host::DateTime>& time, host::DateTime latest,
                          host::DateTime instead) {
    // Times in the past and one exactly at the limit are kept; only what lies beyond it is
    // replaced.
    if (!time || *time <= latest) return;
    note(std::string(what) + " " + host::FormatDateTime(*time) + " to " + host::FormatDateTime(instead));
    time = instead;
  };
  const host::DateTime nextLife = *now + LifeSystemTask::RefillingTime();
  atMost("the next life", lifeSystem->nextLifeTime, nextLife, nextLife);
  // An end 30 hours ahead becomes 24 hours ahead.
  atMost("the end of unlimited lives", lifeSystem->unlimitedLivesEnd, *now + hours(24), *now + hours(24));
  atMost("the next rewarded spin", rewardedSpin->nextReward, *now + rewardedSpin->delay, *now + rewardedSpin->delay);
  // A local time: the next 08:00, or the one after when that came too soon.
  const host::DateTime local = *now + dailySpin->zone.value_or(TrueTime::Zone());
  // Here limit and replacement differ: a spin 30 hours ahead is kept, while one 60 hours ahead
  // falls back to the time GetNextFreeSpin gives.
  atMost("the next free spin", dailySpin->nextFreeSpin, local + hours(48), DailySpinTask::GetNextFreeSpin(local));

  if (!corrected.empty())
    host::Log::Warning(std::string("CurrentUser: ") + reader + ": the profile held values no play makes; corrected " +
                       corrected);
}

// ---- What the running level keeps in the profile ------------------------------

User::LevelStatistic CurrentUser::LevelStatisticOfMain(int levelNumber) {
  LevelStatistic result;
  // Goes through UpdateLevelStatistic, not GetLevelStatistic, because asking for a level must also
  // create its entry. The result is a copy, so changing it does not touch the profile.
  if (CurrentUser* user = main()) user->UpdateLevelStatistic(levelNumber, [&](const LevelStatistic& s) { result = s; });
  return result;
}

void CurrentUser::CountEscapeOfMain(int levelNumber) {
  CurrentUser* user = main();
  if (user == nullptr) return;
  // The session count and the level's total must grow together, since the XML reader rebuilds the
  // first from the second.
  SaturatingIncrement(user->sessionCount);
  user->UpdateLevelStatistic(levelNumber, [](LevelStatistic& s) {
    SaturatingIncrement(s.totalCount);
    SaturatingIncrement(s.escapedCount);
  });
}

bool CurrentUser::HasLifeOfMain() {
  CurrentUser* user = main();
  // Without a profile there are no lives to count, so the level may start.
  return user == nullptr || user->lifeSystem->HasLife();
}

void CurrentUser::BurnLifeOfMain() {
  if (CurrentUser* user = main()) user->lifeSystem->BurnLife();
}

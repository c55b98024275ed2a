#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "core/ordered_map.h"
#include "match3/meta/counts.h"
#include "match3/meta/item_id.h"
#include "match3/meta/scheduled_task.h"
#include "match3/meta/spin_tasks.h"
#include "match3/meta/user.h"

// The player's profile: inventory, per-level statistics, the three timed
// tasks and identity. Exactly one is current (main).
class CurrentUser : public User {
 public:
  // The timed tasks a profile carries, with their XML element names.
  enum class TaskKind { Life, DailySpin, RewardedSpin };

  // What the item indexer gives: reads and writes go through GetItemCount and
  // SetItemCount, so a write reports its change.
  class ItemCount {
   public:
    ItemCount(CurrentUser& user, ItemID id) : user_(user), id_(id) {}
    operator int() const { return user_.GetItemCount(id_); }
    ItemCount(const ItemCount&) = default;
    ItemCount& operator=(int value) {
      user_.SetItemCount(id_, value);
      return *this;
    }
    // user[a] = user[b] copies the count, not the handle.
    ItemCount& operator=(const ItemCount& other) { return *this = static_cast<int>(other); }
    // Saturating at the ends of int, never wrapping.
    ItemCount& operator+=(int delta) { return *this = SaturatingAdd(static_cast<int>(*this), delta); }
    ItemCount& operator-=(int delta) { return *this = SaturatingSubtract(static_cast<int>(*this), delta); }

   private:
    CurrentUser& user_;
    ItemID id_;
  };

  // The lives: the inventory's count of `life`, refilled on the clock one
  // by one up to the count of `lifeslot`, or unlimited for a while.
  class LifeSystemTask : public ScheduledTask {
   public:
    static constexpr ItemID lifeID = ItemID::life;
    static constexpr ItemID slotID = ItemID::lifeslot;

    explicit LifeSystemTask(CurrentUser& owner);

    host::Ticks cooldownTime{0};
    std::optional<host::DateTime> nextLifeTime;
    std::optional<host::DateTime> unlimitedLivesEnd;
    CurrentUser* user;

    // The platform profile counts no lives: the game has no life limit.
    static bool isUnlimitedLifeByPlatform();
    // One life's refill: the project's refilling time (30 minutes without a project).
    static host::Ticks RefillingTime();
    bool HasLife() const;
    // One life less (none below 0), then the profile is written; nothing
    // while lives are unlimited.
    void BurnLife();
    // Every slot full at once.
    void Refuel();
    void SetUnlimitedLives(int hours);
    bool IsFull() const;
    // 0..1 of the way to the next life.
    float GetLifeProgression() const;
    // Hours left of unlimited lives (negative once passed, until the step
    // clears them); 0 when none.
    float GetUnlimitedHours() const;
    std::string GetTimer() const;
    void Step();
    // The reminder that every slot is full again, or its cancellation.
    void UpdateNotification() const;

    std::optional<NextCall> OnStart(host::DateTime time) override;

   protected:
    std::vector<SavedTime> SavedTimes() override {
      return {{"time", &nextLifeTime, nullptr}, {"unlimited", &unlimitedLivesEnd, nullptr}};
    }

   private:
    int Lives() const;
    int Slots() const;
  };

  // An empty profile with this device's identifier and its own, unscheduled tasks.
  CurrentUser();
  ~CurrentUser() override;
  CurrentUser(const CurrentUser&) = delete;
  CurrentUser& operator=(const CurrentUser&) = delete;

  // The current profile, or none.
  static CurrentUser* main();
  // Makes the profile current and schedules its tasks; the previous profile
  // lives until the new tasks have replaced its own.
  static void SetMain(std::unique_ptr<CurrentUser> user);

  std::unique_ptr<LifeSystemTask> lifeSystem;
  std::unique_ptr<DailySpinTask> dailySpin;
  std::unique_ptr<RewardedSpinTask> rewardedSpin;
  std::string userID;
  std::string hardwareID;
  // Only kinds read or written at least once, in the order first added.
  Kestav::GameCore::OrderedMap<ItemID, int> inventory;
  int sessionCount = 0;
  // Ticks (100 ns since 1 January of year 1) of the last explicit save.
  std::optional<int64_t> lastSave;
  // While set, coin changes are not reported (unless the coin store is on).
  bool isSkipCoinLog = false;

  // Hands the tasks to the clock: lives, daily spin, rewarded spin.
  void Initialize();

  ItemCount operator[](ItemID id) { return ItemCount(*this, id); }
  // The count; a kind never seen is seeded from the first-start inventory (0 when not there).
  int GetItemCount(ItemID id);
  // Stores the count (not clamped) and reports a change as "Item Count Changed".
  void SetItemCount(ItemID id, int value);

  // Writes the profile into the current slot.
  void Save() const;
  // Appends the "user" element to the parent and returns it.
  pugi::xml_node Serialize(pugi::xml_node parent) const;
  // A new profile read from a "user" element; none (with the reason in
  // `error`) when a number does not parse, a statistic lacks a counter or
  // "inventory" or "sessions" is missing. The tasks read their elements and
  // are scheduled.
  static std::unique_ptr<CurrentUser> Deserialize(const pugi::xml_node& element, std::string* error = nullptr);
  std::string SerializeJSON() const;
  // None (logged) when the text is not an object or a value has an unexpected type.
  static std::unique_ptr<CurrentUser> DeserializeJSON(std::string_view text);

  // Runs the logic on the level's statistic, created empty when missing.
  void UpdateLevelStatistic(int levelNumber, const std::function<void(LevelStatistic&)>& logic);
  // None for a negative number or a level without a statistic.
  const LevelStatistic* GetLevelStatistic(int levelNumber) const;
  // Still as a first start left it: below level 2, every count at its first-start value.
  bool IsEmpty() const;
  // Same cloud account: equal userID texts; false for none.
  bool CompareTo(const CurrentUser* another) const;

  // ---- What the running level keeps in the profile ----
  // The current profile's statistic of the level, created when missing; an
  // empty one without a profile.
  static User::LevelStatistic LevelStatisticOfMain(int levelNumber);
  // A level left before its end: the session count and the level's total and
  // escaped counts grow by one. Nothing without a profile.
  static void CountEscapeOfMain(int levelNumber);
  // Whether the current player may start a level: yes without a profile.
  static bool HasLifeOfMain();
  // Burns one life of the current player; nothing without a profile.
  static void BurnLifeOfMain();

  // No current profile.
  static void ResetForTests();

  static const char* TaskElementName(TaskKind kind);

 private:
  // Counts and times that no play could have made (a damaged or edited
  // profile) are brought back to the nearest the game can reach, in one log
  // line from the reader.
  void CorrectUnreachableValues(const char* reader);
  int InitialCount(ItemID id) const;
  ScheduledTask& Task(TaskKind kind) const;

  static inline std::unique_ptr<CurrentUser> main_;
};

/*
 * Builds a session's level list, answers lookups in it, and saves and restores it through
 * snapshots. BuildLevels copies one level order from the current level source and deals it into a
 * list and two name maps; LoadLevels then lays saved states over that list, and
 * MakeSnapshotOnLevels writes them back. Both of these work on the global snapshot and do nothing
 * while it is null, so a refresh has to find or make it first. Making a snapshot runs in two
 * phases, an inspection that may refuse and then the writing.
 */
#include "framework/session/session.h"

#include <exception>
#include <vector>

#include "framework/common/persistence_globals.h"
#include "framework/common/persistence_user_level_prefs.h"
#include "framework/session/session_level.h"
#include "framework/session/session_scene.h"
#include "framework/toolkit/random_list.h"
#include "framework/toolkit/toolkit_objects.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/random.h"
#include "host/core/transform.h"

namespace Zelvo::Session {
namespace {

using Common::SnapshotPoint;

constexpr SnapshotPoint::Types kPointOrder[] = {SnapshotPoint::Types::ExitPoint, SnapshotPoint::Types::CheckPoint,
                                                SnapshotPoint::Types::CustomPoint};

// The point types in the order they are tried: the preferred one first.
std::vector<SnapshotPoint::Types> PointTypesInOrder() {
  // Used when there is no services instance to state a preference.
  SnapshotPoint::Types preferred = SnapshotPoint::Types::ExitPoint;
  if (const Common::PersistenceGlobals* services = Common::PersistenceGlobals::Instance())
    preferred = services->PreferredSnapshotPointType;
  std::vector<SnapshotPoint::Types> types{preferred};
  // The preferred type appears twice: with CheckPoint preferred the list is CheckPoint, ExitPoint,
  // CheckPoint, CustomPoint. The second try only repeats a lookup that has already failed.
  for (SnapshotPoint::Types t : kPointOrder) types.push_back(t);
  return types;
}

// Without a selected level there is no level record to keep snapshots in.
Common::PersistenceUserLevelPrefs* CurrentLevelRecord() {
  try {
    return Common::PersistenceGlobals::CurrentUserLevelPrefs();
  } catch (const std::exception&) {
    // The exception becomes null, so callers have a single case to test for.
    return nullptr;
  }
}

Common::LevelSource* CurrentLevelSource() {
  try {
    return Common::PersistenceGlobals::CurrentLevelSource();
  } catch (const std::exception&) {
    return nullptr;
  }
}

// Climbs to the root first and adds names on the way back, giving for example "Map/Room/Door" for
// Door.
std::string PathOf(const host::Transform& t) {
  const host::Transform* parent = t.parent();
  return parent != nullptr ? PathOf(*parent) + "/" + t.gameObject().name() : t.gameObject().name();
}

}  // namespace

std::string Session::HierarchyPath() const { return PathOf(transform()); }

// ---- building and reading the level list ----

void Session::BuildLevels() {
  // Everything from an earlier build is reset before the first early return, so a build that stops
  // halfway leaves an empty list and index -1, not old levels.
  mLevelOrder = {};
  mLevelsInOrder.clear();
  mLevelsByName.clear();
  mLevelIndexByName.clear();
  loopIndexOfLevelsInOrder = -1;
  mLevelIndex = -1;
  mLastLevelName.clear();
  if (!HasLevels) return;
  Common::LevelSource* source = CurrentLevelSource();
  if (source == nullptr) return;
  auto* levelSource = dynamic_cast<SessionLevelSource*>(source);
  if (levelSource == nullptr) {
    host::Log::Warning("Session: BuildLevels: the current level source is not a session level source: " +
                       source->gameObject().name());
    return;
  }
  SessionScene* scene = Common::Toolkit::GetAnyParent<SessionScene>(this);
  // The loop runs over pointers to the members so that the assignment fills the members
  // themselves. A list that is already set is kept. This has to come before LevelOrderRandomList
  // is read below.
  for (host::Ref<Common::RandomList>* random : {&LevelOrderRandomList, &DealingRandomList, &VisualRandomList}) {
    if (!*random && scene != nullptr) *random = scene->GeneralRandomList;
  }
  Common::RandomList* random = LevelOrderRandomList.get();

  // Empty references are dropped first, so the draw cannot land on one.
  std::vector<SessionLevelOrder*> orders;
  for (const host::Ref<SessionLevelOrder>& order : levelSource->LevelOrders)
    if (order) orders.push_back(order.get());
  if (orders.empty()) return;
  SessionLevelOrder* chosen = nullptr;
  if (LevelOrderName.empty()) {
    // Relies on Range leaving out its upper bound: with three orders the index must be 0, 1 or 2.
    const int i = random != nullptr ? random->Range(0, static_cast<int>(orders.size()))
                                    : host::Random::Range(0, static_cast<int>(orders.size()));
    chosen = orders[static_cast<std::size_t>(i)];
  } else {
    for (SessionLevelOrder* order : orders) {
      // The first order with the name wins. A name that matches none leaves chosen null, and the
      // session then has no levels.
      if (order->OrderName() == LevelOrderName) {
        chosen = order;
        break;
      }
    }
  }
  if (chosen == nullptr) return;
  // The deal runs on a copy under the session, and mLevelOrder refers to that copy, not to the
  // order in the level source.
  SessionLevelOrder* copy = Common::Toolkit::InstantiateAndLoad(chosen, &transform());
  if (copy == nullptr) return;
  mLevelOrder = host::Ref<SessionLevelOrder>(copy);

  SessionLevelOrder::Deal deal = copy->DealLevels(LevelChunkName, random, &transform());
  mLevelsInOrder = std::move(deal.levelsInOrder);
  loopIndexOfLevelsInOrder = deal.loopIndex;
  int chosenByName = -1;
  for (int i = 0; i < LevelNumber(); ++i) {
    SessionLevel* level = mLevelsInOrder[static_cast<std::size_t>(i)].get();
    // A level without a name stays in the list but can be reached by index only.
    if (level == nullptr || level->Name.empty()) continue;
    mLevelsByName[level->Name] = mLevelsInOrder[static_cast<std::size_t>(i)];
    // With a repeated name the later level takes the entry: for A, B, A the maps give index 2 for
    // A. LevelName picks the last match in the same way.
    mLevelIndexByName[level->Name] = i;
    if (!LevelName.empty() && level->Name == LevelName) chosenByName = i;
  }
  // The level named by LevelName comes first, then the head of the list; an empty list keeps -1.
  if (chosenByName >= 0)
    mLevelIndex = chosenByName;
  else if (!mLevelsInOrder.empty())
    mLevelIndex = 0;
}

void Session::LoadLevels() {
  // The levels must have been built and the global snapshot found before this call, otherwise the
  // built list keeps its defaults.
  if (!HasLevels || mLevelsInOrder.empty() || mGlobalSnapshot == nullptr) return;
  for (const host::Ref<SessionLevel>& ref : mLevelsInOrder) {
    SessionLevel* level = ref.get();
    if (level == nullptr) continue;
    // The default 0 is NotPlayed, so a level with no saved state counts as not played.
    level->State = static_cast<SessionLevel::States>(mGlobalSnapshot->Item(level->Name).Value("State").Get(0));
  }
  Common::SnapshotItem& common = mGlobalSnapshot->Item(GlobalCommonItem);
  mLastLevelName = common.Value("LastLevel").Get("");
  const std::string current = common.Value("CurrentLevel").Get("");
  // The empty name is tested here because GetLevel would answer it with the current level. An
  // empty or unknown name keeps the level BuildLevels picked.
  if (!current.empty()) {
    if (SessionLevel* level = GetLevel(current)) SetLevel(level);
  }
}

void Session::MakeSnapshotOnLevels() {
  if (mGlobalSnapshot == nullptr || mLevelsInOrder.empty()) return;
  Common::SnapshotItem& common = mGlobalSnapshot->Item(GlobalCommonItem);
  common.Value("LastLevel").Set(mLastLevelName);
  SessionLevel* current = Level();
  // Having no current level is stored as an empty string, which LoadLevels takes as no choice.
  common.Value("CurrentLevel").Set(current != nullptr ? current->Name : std::string());
  for (const host::Ref<SessionLevel>& ref : mLevelsInOrder) {
    // States are keyed by level name, so levels need different names to keep separate states.
    // LoadLevels must read the same keys.
    if (SessionLevel* level = ref.get())
      mGlobalSnapshot->Item(level->Name).Value("State").Set(static_cast<int>(level->State));
  }
}

// ---- level lookups ----

SessionLevel* Session::Level() const {
  // The index is -1 when nothing is selected. A valid index can still give null if the level
  // object is gone.
  if (mLevelIndex < 0 || mLevelIndex >= LevelNumber()) return nullptr;
  return mLevelsInOrder[static_cast<std::size_t>(mLevelIndex)].get();
}

void Session::SetLevel(SessionLevel* level) {
  SessionLevel* previous = Level();
  // Null is handled here because GetLevelIndex answers null with the current index. A level
  // outside the list also gives -1 and so clears the selection.
  mLevelIndex = level != nullptr ? GetLevelIndex(level) : -1;
  // Selecting the same level again leaves the last level alone. If nothing was selected before,
  // previous is null and SetLastLevel falls back to the newly selected level.
  if (previous != Level()) SetLastLevel(previous);
}

SessionLevel* Session::GetLevel(const std::string& levelName) const {
  if (levelName.empty()) return Level();
  // The map is the quick way. The scan after it finds a level whose Name changed after the build,
  // or another one of that name when the mapped one is gone.
  if (auto it = mLevelsByName.find(levelName); it != mLevelsByName.end() && it->second) return it->second.get();
  for (const host::Ref<SessionLevel>& ref : mLevelsInOrder)
    if (ref && ref->Name == levelName) return ref.get();
  return nullptr;
}

SessionLevel* Session::GetLevel(int levelIndex) const {
  // A negative index means the current level, while one past the end gives null: with three
  // levels, -1 is the current one and 3 is none.
  if (levelIndex < 0) return Level();
  if (levelIndex >= LevelNumber()) return nullptr;
  return mLevelsInOrder[static_cast<std::size_t>(levelIndex)].get();
}

int Session::GetLevelIndex(SessionLevel* level) const {
  if (level == nullptr) return mLevelIndex;
  // The mapped index counts only if that very object stands there. With A at 0 and at 2 the map
  // says 2; asked about the first A, the check fails and the scan returns 0.
  if (auto it = mLevelIndexByName.find(level->Name); it != mLevelIndexByName.end() && GetLevel(it->second) == level)
    return it->second;
  for (int i = 0; i < LevelNumber(); ++i)
    if (mLevelsInOrder[static_cast<std::size_t>(i)].get() == level) return i;
  return -1;
}

// Null stands for the current level. The name is kept instead of a pointer, so it can go straight
// into a snapshot.
void Session::SetLastLevel(SessionLevel* lastLevel) {
  if (lastLevel == nullptr) lastLevel = Level();
  if (lastLevel == nullptr)
    mLastLevelName.clear();
  else
    mLastLevelName = lastLevel->Name;
}

// ---- finding snapshots ----

void Session::RefreshSnapshot() {
  // Cleared here because the typed overload leaves mSnapshot as it was when it finds nothing,
  // which would end the search below too early.
  mSnapshot = nullptr;
  mGlobalSnapshot = nullptr;
  const std::vector<SnapshotPoint::Types> types = PointTypesInOrder();
  for (SnapshotPoint::Types type : types) {
    RefreshSnapshot(type, false);
    if (mSnapshot != nullptr) break;
  }
  if (mGlobalSnapshot != nullptr) return;
  // Reached when no point gave a global snapshot along with this session's own. The two pointers
  // can therefore come from different point types.
  for (SnapshotPoint::Types type : types) {
    RefreshGlobalSnapshot(type, false);
    if (mGlobalSnapshot != nullptr) break;
  }
}

void Session::RefreshSnapshot(SnapshotPoint::Types type, bool isForcedToMake) {
  const std::string typeName = SnapshotPoint::TypeName(type);
  Common::PersistenceUserLevelPrefs* record = CurrentLevelRecord();
  if (xLogSnapshot) {
    host::Log::Info("SNAPSHOT::RefreshSnapshot: " + typeName + ", forced to make:" + (isForcedToMake ? "True" : "False"));
    host::Log::Info("SNAPSHOT::RefreshSnapshot: Level of the snapshot:" +
                    (record != nullptr ? std::to_string(record->Index) + " / " + record->Name : std::string(" / ")));
  }
  // Without force the point and the session are only looked up if they exist, so loading does not
  // ask for missing ones.
  if (record != nullptr && (isForcedToMake || record->HasPoint(type))) {
    SnapshotPoint& point = record->Point(type);
    if (isForcedToMake || point.HasSession(Name))
      mSnapshot = &point.Session(Name);
    else if (xLogSnapshot)
      host::Log::Info(
          "SNAPSHOT::RefreshSnapshot: Can't make snapshot because this point has no session is created in level prefs: " +
          typeName);
    // If the point exists but holds no session of this name, the global snapshot is left to the
    // second loop of the untyped overload.
    if (mSnapshot != nullptr || isForcedToMake) RefreshGlobalSnapshot(type, isForcedToMake);
    return;
  }
  if (xLogSnapshot)
    host::Log::Info("SNAPSHOT::RefreshSnapshot: Can't make snapshot because this point is not created in level prefs: " +
                    typeName);
}

void Session::RefreshGlobalSnapshot(SnapshotPoint::Types type, bool isForcedToMake) {
  if (xLogSnapshot)
    host::Log::Info("SNAPSHOT::RefreshGlobalSnapshot: " + SnapshotPoint::TypeName(type) + ", forced to make:" +
                    (isForcedToMake ? "True" : "False"));
  Common::PersistenceUserLevelPrefs* record = CurrentLevelRecord();
  // Unlike mSnapshot above, this is overwritten on each call, with null when there is no level
  // record.
  mGlobalSnapshot = record != nullptr ? record->GetGlobalSessionOfSnapshot(type, isForcedToMake) : nullptr;
}

// ---- making snapshots ----

bool Session::MakeSnapshotOnAllSessions(SnapshotPoint::Types type) {
  const auto log = [](const std::string& text) {
    if (xLogSnapshotStatic) host::Log::Info("SNAPSHOT::MakeSnapshotOnAllSessions: " + text);
  };
  log(SnapshotPoint::TypeName(type));
  // References are held instead of raw pointers because the hooks called below may destroy a
  // session; both loops test for that.
  std::vector<host::Ref<Session>> sessions;
  for (Session* session : host::Object::FindObjectsOfType<Session>())
    if (session->gameObject().activeInHierarchy()) sessions.emplace_back(session);
  for (const host::Ref<Session>& ref : sessions) {
    Session* session = ref.get();
    if (session == nullptr) continue;
    log("Inspect session to make snapshot:" + session->HierarchyPath());
    // Must come before InspectSnapshot, which returns false for a skipping session and would stop
    // the whole run.
    if (session->OnSessionIsSkippingToMakeSnapshot()) {
      log("Session is skipped:" + session->HierarchyPath());
      continue;
    }
    if (!session->InspectSnapshot()) {
      log("Session is inspected but it can't make a snapshot:" + session->HierarchyPath());
      // One refusal ends the call before any session has written, so this phase leaves no
      // half-made set of snapshots.
      return false;
    }
  }
  bool result = true;
  for (const host::Ref<Session>& ref : sessions) {
    Session* session = ref.get();
    if (session == nullptr || session->OnSessionIsSkippingToMakeSnapshot()) continue;
    log("Make snapshot on session:" + session->HierarchyPath());
    // Here a failure does not stop the others: the remaining sessions still write, and the result
    // turns false.
    if (!session->MakeSnapshot(type)) result = false;
  }
  log(std::string("Snapshot is ready:") + (result ? "True" : "False"));
  return result;
}

bool Session::InspectSnapshot() {
  const std::string path = HierarchyPath();
  const auto log = [this, &path](const std::string& text) {
    if (xLogSnapshot) host::Log::Info("SNAPSHOT::InspectSnapshot: " + text + path);
  };
  log("Inspect session:");
  if (OnSessionIsSkippingToMakeSnapshot()) {
    log("Session is skipped:");
    return false;
  }
  if (!OnSessionIsInspectingToMakeSnapshot()) {
    log("Session is inspected but can't make snapshot:");
    return false;
  }
  if (IsSnapshotOnItems) {
    if (xLogSnapshot)
      host::Log::Info("SNAPSHOT::InspectToMakeSnapshotOnItems: Inspect snapshot on items of the session:" + path);
    bool isLocked = false;
    bool isFirstFound = false;
    ForEachItemLocked([&](SessionItem* item) {
      // The walk has no early exit, so after the first locked item the rest are passed over
      // without being asked.
      if (isLocked) return;
      using Results = SessionItem::InspectingToMakeSnapshotResults;
      const Results answer = item->OnSessionIsInspectingToMakeSnapshot();
      // MakeIt matters only for the log. A session whose items all decline still passes; just a
      // locked item refuses.
      if (answer == Results::MakeIt && !isFirstFound) {
        isFirstFound = true;
        if (xLogSnapshot)
          host::Log::Info("SNAPSHOT::InspectToMakeSnapshotOnItems: First item found which make snapshot:" +
                          PathOf(item->transform()));
      } else if (answer == Results::Locked) {
        isLocked = true;
        if (xLogSnapshot)
          host::Log::Info("SNAPSHOT::InspectToMakeSnapshotOnItems: This items is locked to make make snapshot:" +
                          PathOf(item->transform()));
      }
    });
    if (isLocked) {
      log("Items in session are inspected but can't make snapshot because them:");
      return false;
    }
  }
  log("Can make snapshot on session:");
  return true;
}

bool Session::MakeSnapshot(SnapshotPoint::Types type) {
  const std::string path = HierarchyPath();
  if (xLogSnapshot) host::Log::Info("SNAPSHOT::MakeSnapshot: " + SnapshotPoint::TypeName(type) + ", session:" + path);
  // Inspected before the forced refresh, so a refusal neither creates a point nor clears the
  // earlier snapshot.
  if (!InspectSnapshot()) {
    if (xLogSnapshot) host::Log::Info("SNAPSHOT::MakeSnapshot: Session is inspected but can't make snapshot:" + path);
    return false;
  }
  RefreshSnapshot(type, true);
  // Emptied first, so values from the last snapshot of this type do not linger beside the new
  // ones.
  if (mSnapshot != nullptr) mSnapshot->Clear();
  if (xLogSnapshot) host::Log::Info("SNAPSHOT::MakeSnapshot: Make snapshot on implementations of the session:" + path);
  OnSessionIsMakingSnapshot();
  if (!IsSnapshotOnItems) return true;
  const auto log = [this](const std::string& text) {
    if (xLogSnapshot) host::Log::Info("SNAPSHOT::SendMakingSnapshotToItemsAndSlices: " + text);
  };
  log("session:" + path);
  log("Make it on slices:" + std::to_string(mSlices.size()));
  // Walks a copy of the list, so a slice may add or remove slices while it is being called.
  for (const host::Ref<SessionItemSlice>& ref : std::vector<host::Ref<SessionItemSlice>>(mSlices)) {
    SessionItemSlice* slice = ref.get();
    if (slice == nullptr) continue;
    log("Make it on slice:" + slice->gameObject().name());
    slice->OnSessionItemSliceIsMakingSnapshot();
  }
  log("Make it on items:" + std::to_string(GetItemsSnapshot().size()));
  ForEachItemLocked([&](SessionItem* item) {
    using Results = SessionItem::InspectingToMakeSnapshotResults;
    // Items are asked again, since the inspection kept no answers. One that says Locked at this
    // stage is skipped and does not stop the snapshot.
    const Results answer = item->OnSessionIsInspectingToMakeSnapshot();
    if (answer == Results::MakeIt) {
      log("Make it on item:" + PathOf(item->transform()));
      item->OnSessionIsMakingSnapshot();
      return;
    }
    // Indexed by the enum's value, so the names must stay in the enum's order, starting at 0.
    static constexpr const char* kNames[] = {"Locked", "SkipItem", "NotMakeIt", "MakeIt"};
    log(std::string("Skip it on item because:") + kNames[static_cast<int>(answer)] + ", item:" +
        PathOf(item->transform()));
  });
  return true;
}

void Session::ClearSnapshot(SnapshotPoint::Types type) {
  if (xLogSnapshot)
    host::Log::Info("SNAPSHOT::ClearSnapshot: " + SnapshotPoint::TypeName(type) + ", session:" + HierarchyPath());
  // Forced, so a missing point or session entry is made and then left empty. The global snapshot
  // is refreshed but not cleared.
  RefreshSnapshot(type, true);
  if (mSnapshot != nullptr) mSnapshot->Clear();
}

}  // namespace Zelvo::Session

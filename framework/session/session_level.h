#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/common/level_source.h"
#include "framework/common/loadable_component.h"
#include "framework/toolkit/min_max_range.h"
#include "host/core/ref.h"

namespace host {
class Transform;
class TypeRegistry;
}  // namespace host

namespace Zelvo::Common {
class RandomList;
}

namespace Zelvo::Session {

// One level a session deals out: a template copied under the session.
class SessionLevel : public Common::LoadableComponent {
 public:
  enum class States : std::int32_t { NotPlayed = 0, Played = 1, PartiallyCompleted = 2, Completed = 3 };

  std::string Name;  // empty: the template object's name
  States State = States::NotPlayed;
  Common::MinMaxRange HardnessRange{1.0f, 10.0f};
  std::string SceneName;
};

class SessionLevelChunkHolder;

// A band of order slots and the levels placed in it.
struct SessionLevelChunk {
  std::string Name;
  int Order = 1;         // the first slot of the band
  int OrderRange = 100;  // the number of slots it may use
  bool AreLevelsInOrder = false;
  bool IsExclusiveInOrder = false;  // at most one such chunk per Order is used
  std::vector<host::Ref<SessionLevel>> Levels;
  // Further chunks whose orders count from this chunk's Order.
  host::Ref<SessionLevelChunkHolder> MoreChunks;
};

class SessionLevelChunkHolder : public Common::LoadableComponent {
 public:
  std::vector<SessionLevelChunk> Chunks;
};

// A set of chunks dealt into slots 0..OrderMax and read out into one list.
class SessionLevelOrder : public Common::LoadableComponent {
 public:
  std::string Name;  // empty: the object's name
  int OrderMax = 1000;
  int LoopingOrder = -1;  // the first slot of the part of the list that repeats
  std::vector<SessionLevelChunk> Chunks;

  // Name, or the object's name when that is empty.
  std::string OrderName() const;

  // What the deal gives: the levels slot by slot and the list position of
  // the first level from a slot at LoopingOrder or later.
  struct Deal {
    std::vector<host::Ref<SessionLevel>> levelsInOrder;
    std::vector<int> slots;  // the slot each level was placed in
    int loopIndex = -1;
  };
  // Collects the chunks (skipping those whose name differs from a non-empty
  // levelChunkName, copying nested holders under `parent` with their orders
  // shifted), chooses among the exclusive ones, copies every level of the
  // used chunks under `parent` (deactivated) into a slot drawn from the
  // chunk's band, and reads the slots out in order, each shuffled. Draws
  // come from `random` (the host's generator when none).
  Deal DealLevels(const std::string& levelChunkName, Common::RandomList* random, host::Transform* parent);
};

// The level source whose level orders a session builds its levels from.
class SessionLevelSource : public Common::LevelSource {
 public:
  std::vector<host::Ref<SessionLevelOrder>> LevelOrders;
};

void RegisterSessionLevelTypes(host::TypeRegistry& registry);

}  // namespace Zelvo::Session

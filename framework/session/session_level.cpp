/*
 * Deals levels from weighted-by-order chunks into one playing sequence and registers the level
 * types for reflection. Dealing gathers the chunks, nested holders included, grouped by Order;
 * shuffles each group and thins out its exclusive chunks; copies the levels into numbered slots;
 * and finally joins the slots into one list. The random source is shared by all these steps, so
 * changing their order changes the result for a given seed. Chunks are handled by pointer
 * throughout, so their lists must not be resized while a deal is running.
 */
#include "framework/session/session_level.h"

#include <algorithm>
#include <map>

#include "framework/toolkit/random_list.h"
#include "framework/toolkit/toolkit_objects.h"
#include "host/core/game_object.h"
#include "host/core/random.h"
#include "host/data/type_registry.h"

namespace Zelvo::Session {
namespace {

// Chunks grouped by Order, groups in the sequence their Order first appeared.
struct ChunkGroups {
  // Kept beside the map because a std::map walks its keys in ascending order and would lose the
  // sequence of first appearance.
  std::vector<int> orders;
  std::map<int, std::vector<SessionLevelChunk*>> byOrder;

  void Add(SessionLevelChunk* chunk) {
    auto [it, isNew] = byOrder.try_emplace(chunk->Order);
    if (isNew) orders.push_back(chunk->Order);
    it->second.push_back(chunk);
  }
};

void CollectChunks(SessionLevelChunk& chunk, const std::string& levelChunkName, host::Transform* parent,
                   ChunkGroups& groups) {
  // Unnamed chunks pass under any name, and an empty requested name lets all through. A chunk
  // turned away here is not expanded, so its nested chunks are left out with it.
  if (!levelChunkName.empty() && !chunk.Name.empty() && chunk.Name != levelChunkName) return;
  groups.Add(&chunk);
  if (!chunk.MoreChunks) return;
  SessionLevelChunkHolder* copy = Common::Toolkit::Instantiate(chunk.MoreChunks.get(), parent);
  chunk.MoreChunks = host::Ref<SessionLevelChunkHolder>(copy);
  if (copy == nullptr) return;
  for (SessionLevelChunk& inner : copy->Chunks) {
    inner.Order += chunk.Order;
    CollectChunks(inner, levelChunkName, parent, groups);
  }
}

// An integer from a to b, both included.
int Draw(Common::RandomList* random, int a, int b) {
  // Both Range calls are given b + 1 because their upper bound is treated as excluded.
  return random != nullptr ? random->Range(a, b + 1) : host::Random::Range(a, b + 1);
}

}  // namespace

std::string SessionLevelOrder::OrderName() const { return Name.empty() ? gameObject().name() : Name; }

SessionLevelOrder::Deal SessionLevelOrder::DealLevels(const std::string& levelChunkName, Common::RandomList* random,
                                                      host::Transform* parent) {
  Deal deal;
  ChunkGroups groups;
  for (SessionLevelChunk& chunk : Chunks) CollectChunks(chunk, levelChunkName, parent, groups);

  std::vector<SessionLevelChunk*> used;
  for (int order : groups.orders) {
    std::vector<SessionLevelChunk*>& group = groups.byOrder[order];
    // Shuffled before the exclusive chunks are thinned out, so chance decides which of them is
    // kept.
    Common::Toolkit::ShuffleList(group, 3, random);
    bool isExclusiveUsed = false;
    for (SessionLevelChunk* chunk : group) {
      // Of two exclusive chunks and an ordinary one in the same order, the first exclusive one and
      // the ordinary one are used.
      if (chunk->IsExclusiveInOrder) {
        if (isExclusiveUsed) continue;
        isExclusiveUsed = true;
      }
      used.push_back(chunk);
    }
  }

  // A negative OrderMax still leaves slot 0; an OrderMax of 5 gives six slots, 0 to 5.
  const int orderMax = std::max(0, OrderMax);
  std::vector<std::vector<host::Ref<SessionLevel>>> slots(static_cast<std::size_t>(orderMax) + 1);
  for (SessionLevelChunk* chunk : used) {
    int first = chunk->Order;
    if (first > orderMax) continue;
    // A band reaching below slot 0 starts there.
    first = std::max(first, 0);
    // Added up in long long so that a large Order and OrderRange can't overflow an int.
    long long lastWide = static_cast<long long>(chunk->Order) + chunk->OrderRange - 1;
    // Order -2 with a range of 5 ends at 2, giving slots 0 to 2; a range of 0 would end before
    // first and is raised to it. The clamp needs first <= orderMax, which the checks above ensure.
    int last = static_cast<int>(std::clamp<long long>(lastWide, first, orderMax));
    const int levelsNumber = static_cast<int>(chunk->Levels.size());
    if (chunk->AreLevelsInOrder) {
      // Draws the starting slot of the run: in a band of 0 to 9 with three levels it falls between
      // 0 and 6.
      if (first < last - levelsNumber) first = Draw(random, first, last - levelsNumber);
      // Makes the band a single slot, so the levels of an ordered chunk are placed without further
      // draws.
      last = first;
    }
    for (const host::Ref<SessionLevel>& source : chunk->Levels) {
      SessionLevel* level = source.get();
      // An empty reference is passed over before the step below, so it uses up no slot in an
      // ordered run.
      if (level == nullptr) continue;
      SessionLevel* copy = Common::Toolkit::InstantiateAndLoad(level, parent);
      if (copy == nullptr) continue;
      // Named after the source's object, not after the copy's.
      if (copy->Name.empty()) copy->Name = level->gameObject().name();
      const int slot = first < last ? Draw(random, first, last) : first;
      slots[static_cast<std::size_t>(slot)].emplace_back(copy);
      copy->gameObject().SetActive(false);
      if (chunk->AreLevelsInOrder) {
        // Ordered levels go to every second slot. With orderMax 6 and a start at 2 they take 2 and
        // 4; the next would be 6, so the run stops and any levels left over are not dealt.
        first += 2;
        last = first;
        if (first >= orderMax) break;
      }
    }
  }

  for (int slot = 0; slot <= orderMax; ++slot) {
    std::vector<host::Ref<SessionLevel>>& levels = slots[static_cast<std::size_t>(slot)];
    // Levels that share a slot have no order among themselves, so they are mixed here.
    Common::Toolkit::ShuffleList(levels, 3, random);
    for (host::Ref<SessionLevel>& level : levels) {
      // Read before the push, so it is the index of the level about to be added. With slots 0, 0
      // and 2 and a LoopingOrder of 1, the loop begins at index 2.
      if (deal.loopIndex < 0 && slot >= LoopingOrder) deal.loopIndex = static_cast<int>(deal.levelsInOrder.size());
      deal.levelsInOrder.push_back(std::move(level));
      // Grows in step with levelsInOrder, so the same index gives a level and its slot.
      deal.slots.push_back(slot);
    }
  }
  return deal;
}

void RegisterSessionLevelTypes(host::TypeRegistry& registry) {
  using States = SessionLevel::States;
  host::RegisterEnum<States>(registry, "SessionLevel.States",
                             {{"NotPlayed", States::NotPlayed},
                              {"Played", States::Played},
                              {"PartiallyCompleted", States::PartiallyCompleted},
                              {"Completed", States::Completed}});
  // Reflected here unless the registry already has it, so a registration made elsewhere is not
  // repeated.
  if (registry.Find(typeid(Common::MinMaxRange)) == nullptr) {
    host::Reflect<Common::MinMaxRange>(registry, "MinMaxRange")
        .Field("RangeMin", &Common::MinMaxRange::RangeMin)
        .Field("RangeMax", &Common::MinMaxRange::RangeMax);
  }
  host::Reflect<SessionLevel>(registry, "SessionLevel", "LoadableComponent")
      .Field("Name", &SessionLevel::Name)
      .Field("State", &SessionLevel::State)
      .Field("HardnessRange", &SessionLevel::HardnessRange)
      .Field("SceneName", &SessionLevel::SceneName);
  host::Reflect<SessionLevelChunk>(registry, "SessionLevelChunk")
      .Field("Name", &SessionLevelChunk::Name)
      .Field("Order", &SessionLevelChunk::Order)
      .Field("OrderRange", &SessionLevelChunk::OrderRange)
      .Field("AreLevelsInOrder", &SessionLevelChunk::AreLevelsInOrder)
      .Field("IsExclusiveInOrder", &SessionLevelChunk::IsExclusiveInOrder)
      .Field("Levels", &SessionLevelChunk::Levels)
      .Field("MoreChunks", &SessionLevelChunk::MoreChunks);
  host::Reflect<SessionLevelChunkHolder>(registry, "SessionLevelChunkHolder", "LoadableComponent")
      .Field("Chunks", &SessionLevelChunkHolder::Chunks);
  host::Reflect<SessionLevelOrder>(registry, "SessionLevelOrder", "LoadableComponent")
      .Field("Name", &SessionLevelOrder::Name)
      .Field("OrderMax", &SessionLevelOrder::OrderMax)
      .Field("LoopingOrder", &SessionLevelOrder::LoopingOrder)
      .Field("Chunks", &SessionLevelOrder::Chunks);
  host::Reflect<SessionLevelSource>(registry, "SessionLevelSource", "LevelSource")
      .Field("LevelOrders", &SessionLevelSource::LevelOrders);
}

}  // namespace Zelvo::Session

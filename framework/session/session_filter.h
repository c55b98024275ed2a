#pragma once

#include <string>
#include <vector>

#include "framework/session/ordered_dictionary.h"
#include "host/core/ref.h"

namespace Zelvo::Session {

class SessionItem;
class SessionItemSlice;

// A named tag of one session. Membership is kept on both sides: the filter
// lists its member items with the position of itself in each member's own
// filter list, and each member keeps (filter ID, position here) pairs, so
// joining and leaving cost constant time.
class SessionFilter {
 public:
  static constexpr char FiltersSplitChar1 = ',';
  static constexpr char FiltersSplitChar2 = ',';
  static constexpr char FiltersSplitChars[2] = {FiltersSplitChar1, FiltersSplitChar2};
  static constexpr int ItemsCapacityFirst = 10;

  SessionFilter() = default;
  SessionFilter(std::string name, int id) : Name(std::move(name)), ID(id) {}
  virtual ~SessionFilter() = default;
  SessionFilter(const SessionFilter&) = delete;
  SessionFilter& operator=(const SessionFilter&) = delete;

  std::string Name;
  int ID = -1;
  std::vector<host::Ref<SessionItem>> Items = std::vector<host::Ref<SessionItem>>(ItemsCapacityFirst);
  std::vector<int> FilterIndicesInItems = std::vector<int>(ItemsCapacityFirst, 0);
  int ItemsNumber = 0;
  std::vector<SessionItem*> ItemsSnapshot;
  OrderedDictionary<std::string, SessionItem*> ItemsByNameSnapshot;
  std::vector<host::Ref<SessionItemSlice>> Slices;

  virtual std::string ToString() const { return "Filter:" + Name; }

  // The caches built from the members; emptied on every membership change.
  void ClearSnapshots() {
    ItemsSnapshot.clear();
    ItemsByNameSnapshot.Clear();
  }
};

}  // namespace Zelvo::Session

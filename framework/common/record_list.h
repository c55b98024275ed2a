#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Zelvo::Common::RecordList {

// The saved-data root and every user keep lists of level records that grow
// and are searched the same way; the owners differ only in where their list
// lives and how they make a list and a record (their virtual factories).

template <class Record>
using List = std::vector<std::unique_ptr<Record>>;

// Resizes the owner's list to newLength: records below the new length stay,
// new places get fresh records with their index set and cleared.
// getList() -> List<Record>*, makeList(n) lets the owner make its list of n
// places, makeRecord() -> std::unique_ptr<Record>.
template <class Record, class GetList, class MakeList, class MakeRecord>
void Resize(int newLength, GetList getList, MakeList makeList, MakeRecord makeRecord) {
  newLength = std::max(0, newLength);
  List<Record>* current = getList();
  const int oldLength = current ? static_cast<int>(current->size()) : 0;
  if (newLength == oldLength) return;
  List<Record> old;
  if (current) old = std::move(*current);
  makeList(newLength);
  List<Record>* records = getList();
  if (records == nullptr) return;
  records->resize(static_cast<std::size_t>(newLength));
  const int kept = std::min(oldLength, newLength);
  for (int i = 0; i < kept; ++i) (*records)[static_cast<std::size_t>(i)] = std::move(old[static_cast<std::size_t>(i)]);
  for (int i = oldLength; i < newLength; ++i) {
    auto record = makeRecord();
    if (!record) continue;
    record->Index = i;
    record->OnLevelIsClearing();
    (*records)[static_cast<std::size_t>(i)] = std::move(record);
  }
}

// The record at the index, growing the list to reach it; nullptr for a
// negative index or when the owner has no list.
template <class Record, class GetList, class ResizeTo>
Record* SeekIndex(int index, GetList getList, ResizeTo resize) {
  if (index < 0) return nullptr;
  List<Record>* records = getList();
  if (records == nullptr || index >= static_cast<int>(records->size())) resize(index + 1);
  records = getList();
  if (records == nullptr || index >= static_cast<int>(records->size())) return nullptr;
  return (*records)[static_cast<std::size_t>(index)].get();
}

// The record with the name; else an unnamed record takes the name (and is
// cleared); else the list grows by one record that takes it. markDirty()
// runs in the last two cases.
template <class Record, class GetList, class ResizeTo, class MarkDirty>
Record* SeekName(std::string_view name, GetList getList, ResizeTo resize, MarkDirty markDirty) {
  if (name.empty()) return nullptr;
  Record* spare = nullptr;
  if (List<Record>* records = getList()) {
    for (auto& record : *records) {
      if (!record) continue;
      if (record->Name == name) return record.get();
      if (record->Name.empty()) spare = record.get();
    }
  }
  Record* found = spare;
  if (found != nullptr) {
    found->Name = std::string(name);
    found->OnLevelIsClearing();
  } else {
    List<Record>* records = getList();
    resize((records ? static_cast<int>(records->size()) : 0) + 1);
    records = getList();
    if (records != nullptr && !records->empty() && records->back()) {
      found = records->back().get();
      found->Name = std::string(name);
    }
  }
  markDirty();
  return found;
}

}  // namespace Zelvo::Common::RecordList

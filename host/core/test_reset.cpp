/*
 * Keeps one process-wide list of named resets, which Add fills or updates in place and
 * ResetProcessStateForTests runs from front to back.
 */
#include "host/core/test_reset.h"

#include <utility>

namespace host {
namespace {

struct Entry {
  std::string name;
  std::function<void()> reset;
};

std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace

void TestReset::Add(const std::string& name, std::function<void()> reset) {
  for (Entry& e : Entries()) {
    if (e.name == name) {
      e.reset = std::move(reset);
      return;
    }
  }
  Entries().push_back({name, std::move(reset)});
}

std::vector<std::string> TestReset::Names() {
  std::vector<std::string> names;
  for (const Entry& e : Entries()) names.push_back(e.name);
  return names;
}

void ResetProcessStateForTests() {
  // By index, on a copy of each function: a reset may register more.
  for (std::size_t i = 0; i < Entries().size(); ++i) {
    const std::function<void()> reset = Entries()[i].reset;
    // An entry added with a null function keeps its place and name but is skipped, since calling
    // an empty std::function throws.
    if (reset) reset();
  }
}

}  // namespace host

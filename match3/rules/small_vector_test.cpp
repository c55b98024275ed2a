#include "match3/rules/small_vector.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Counts the values alive, so that a lost or doubled element shows in both
// build presets.
struct Counted {
  static inline int alive = 0;
  std::string text;
  explicit Counted(std::string t) : text(std::move(t)) { ++alive; }
  Counted(const Counted& other) : text(other.text) { ++alive; }
  Counted(Counted&& other) noexcept : text(std::move(other.text)) { ++alive; }
  Counted& operator=(const Counted&) = default;
  Counted& operator=(Counted&&) noexcept = default;
  ~Counted() { --alive; }
  bool operator==(const Counted& other) const { return text == other.text; }
};

using List = SmallVector<Counted, 3>;

List Filled(int n) {
  List list;
  for (int i = 0; i < n; ++i) list.emplace_back(std::to_string(i));
  return list;
}

std::vector<std::string> Texts(const List& list) {
  std::vector<std::string> texts;
  for (const Counted& c : list) texts.push_back(c.text);
  return texts;
}

std::vector<std::string> Expected(int n) {
  std::vector<std::string> texts;
  for (int i = 0; i < n; ++i) texts.push_back(std::to_string(i));
  return texts;
}

// Within its room and beyond it, the list keeps every element in order
// through growth, copies and moves, and leaves a moved-from list empty and
// usable; no element is lost or left alive.
TEST(SmallVectorTest, KeepsItsElementsInAndBeyondItsRoom) {
  for (int n : {0, 1, 3, 4, 9}) {
    {
      List list = Filled(n);
      EXPECT_EQ(Texts(list), Expected(n)) << n;
      EXPECT_EQ(list.inlined(), n <= 3) << n;

      List copy = list;
      EXPECT_EQ(Texts(copy), Expected(n)) << n;
      EXPECT_TRUE(copy == list) << n;

      List moved = std::move(copy);
      EXPECT_EQ(Texts(moved), Expected(n)) << n;
      EXPECT_TRUE(copy.empty()) << n;
      copy.emplace_back("again");
      EXPECT_EQ(Texts(copy), std::vector<std::string>{"again"}) << n;

      // Assignments over a list of the other kind (in its room, on the heap).
      List small = Filled(2);
      List large = Filled(5);
      small = list;
      large = std::move(moved);
      EXPECT_EQ(Texts(small), Expected(n)) << n;
      EXPECT_EQ(Texts(large), Expected(n)) << n;
      large = large;
      EXPECT_EQ(Texts(large), Expected(n)) << n;

      list.clear();
      EXPECT_TRUE(list.empty()) << n;
      list = {Counted("a"), Counted("b"), Counted("c"), Counted("d")};
      EXPECT_EQ(Texts(list), (std::vector<std::string>{"a", "b", "c", "d"})) << n;
    }
    EXPECT_EQ(Counted::alive, 0) << n;
  }
}

// An element of the list itself may be appended when the list must grow.
TEST(SmallVectorTest, AppendsItsOwnElementWhileGrowing) {
  {
    List list = Filled(3);
    list.push_back(list[0]);
    list.emplace_back(list.back());
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"0", "1", "2", "0", "0"}));
  }
  EXPECT_EQ(Counted::alive, 0);
}

}  // namespace

/*
 * Checks how MultiDictionary keeps distinct values per key, and how its two ways of removing
 * differ. Values are added out of key order and repeated on purpose, to show ordering and
 * duplicate handling. A short check of StackList's push and pop is included.
 */
#include "framework/toolkit/multi_dictionary.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/toolkit/stack_list.h"

namespace Zelvo::Common {
namespace {

using Values = std::vector<std::string>;

TEST(MultiDictionaryTest, DistinctValuesPerKeyAndFirstValueHandOver) {
  MultiDictionary<std::string, std::string> d;
  d.Add("k", "x");
  d.Add("k", "y");
  d.Add("k", "x");
  d.Add("k", "y");
  EXPECT_EQ(d.GetValues("k"), (Values{"x", "y"}));
  EXPECT_EQ(d.Count(), 2);
  // Removing the first value moves y into its place, so single and list lookups both still find
  // it.
  EXPECT_TRUE(d.Remove("k", "x"));
  EXPECT_EQ(d.GetValues("k"), Values{"y"});
  EXPECT_EQ(d.GetValue("k"), "y");
  EXPECT_FALSE(d.Remove("k", "z"));  // only a first value: nothing thrown
  EXPECT_FALSE(d.Remove("none", "z"));
  EXPECT_TRUE(d.Remove("k", "y"));
  EXPECT_FALSE(d.ContainsKey("k"));
  EXPECT_EQ(d.Count(), 0);
}

TEST(MultiDictionaryTest, KeysValuesAndRemovalOfAKey) {
  MultiDictionary<std::string, std::string> d;
  d.Add("a", "1");
  d.Add("b", "2");
  d.Add("a", "3");
  EXPECT_EQ(d.Keys(), (Values{"a", "b"}));
  // First values come in key order, then the further ones, so 3 follows 2 although it belongs to
  // a.
  EXPECT_EQ(d.Values(), (Values{"1", "2", "3"}));
  EXPECT_TRUE(d.ContainsValue("3"));
  std::vector<std::string> values;
  EXPECT_FALSE(d.TryGetValue("c", values));
  EXPECT_TRUE(values.empty());
  // Remove(key) takes the first value; the further ones stay reachable.
  EXPECT_TRUE(d.Remove("a"));
  std::string first;
  EXPECT_TRUE(d.TryGetValue("a", first));
  EXPECT_EQ(first, "3");
  // The list lookup needs a first value and finds none, while the single lookup above still
  // reaches 3.
  EXPECT_TRUE(d.GetValues("a").empty());
  // With no first value left, the second removal drops the further values.
  EXPECT_TRUE(d.Remove("a"));
  EXPECT_FALSE(d.ContainsKey("a"));
  EXPECT_EQ(d.Count(), 1);
  d.Clear();
  EXPECT_EQ(d.Count(), 0);
}

TEST(MultiDictionaryTest, NullValuesAreNeverStored) {
  int x = 0;
  MultiDictionary<int, int*> d;
  d.Add(1, nullptr);
  EXPECT_EQ(d.Count(), 0);
  d.Add(1, &x);
  EXPECT_EQ(d.GetValue(1), &x);
  EXPECT_EQ(d.GetValue(2), nullptr);
}

TEST(StackListTest, PushPop) {
  StackList<std::string*> stack;
  EXPECT_EQ(stack.Pop(), nullptr);
  std::string a, b;
  stack.Push(&a);
  stack.Push(&b);
  EXPECT_EQ(stack.Pop(), &b);
  EXPECT_EQ(stack.size(), 1u);
}

}  // namespace
}  // namespace Zelvo::Common

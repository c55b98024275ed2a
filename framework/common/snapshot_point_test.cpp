/*
 * Checks the snapshot tree from the outside: creation by name, conversion between stored and
 * requested types, decoding and the travel of change marks. Most tests build a point without an
 * owner, as the values need no saved data to work. The propagation test adds an owner and held
 * prefs, whose update counter shows when a mark has reached the root.
 */
#include "framework/common/snapshot_point.h"

#include <gtest/gtest.h>

#include "framework/common/persistence_prefs.h"
#include "framework/common/persistence_test_user.h"
#include "framework/common/persistence_user_level_prefs.h"

namespace Zelvo::Common {
namespace {

using VT = SnapshotValue::Types;

TEST(SnapshotModelTest, EmptyNamesUsePlaceholders) {
  SnapshotPoint point(nullptr, SnapshotPoint::Types::ExitPoint);
  EXPECT_FALSE(point.HasSession(""));
  SnapshotSession& a = point.Session("");
  EXPECT_EQ(&a, &point.Session("$NoSession$"));
  EXPECT_TRUE(point.HasSession(""));
  EXPECT_EQ(&a.Item(""), &a.Item("$noItem$"));
  EXPECT_EQ(&a.Item("").Value(""), &a.Item("").Value("$noValue$"));
}

TEST(SnapshotModelTest, ConversionsFollowTheStoredType) {
  SnapshotPoint point(nullptr, SnapshotPoint::Types::CheckPoint);
  SnapshotItem& item = point.Session("s").Item("i");

  SnapshotValue& i = item.Value("int");
  i.Set(5);
  EXPECT_EQ(i.Get(0), 5);
  EXPECT_TRUE(i.Get(false));
  EXPECT_EQ(i.Get(""), "5");
  // An int does not convert to float, so the default is returned.
  EXPECT_EQ(i.Get(-1.0f), -1.0f);

  SnapshotValue& c = item.Value("colour");
  c.Set(host::Color(0.1f, 0.2f, 0.3f, 0.75f));
  // Read as a single float, a colour gives its alpha; read as a Vector3, it gives red, green and
  // blue.
  EXPECT_EQ(c.Get(0.0f), 0.75f);
  EXPECT_EQ(c.Get(host::Vector3()), host::Vector3(0.1f, 0.2f, 0.3f));

  SnapshotValue& v = item.Value("v2");
  v.Set(host::Vector2(1, 2));
  // Two stored components cannot fill three, and the default comes back whole instead of being
  // mixed with 1 and 2.
  EXPECT_EQ(v.Get(host::Vector3(9, 9, 9)), host::Vector3(9, 9, 9));
  EXPECT_EQ(v.Get(0.0f), 1.0f);

  SnapshotValue& s = item.Value("text");
  s.Set("True");
  EXPECT_TRUE(s.Get(false));
  s.Set("12");
  EXPECT_EQ(s.Get(0), 12);
  s.Set("1.5,2");
  EXPECT_EQ(s.Get(host::Vector2()), host::Vector2(1.5f, 2));
  s.Set("nope");
  EXPECT_EQ(s.Get(7), 7);
  s.Set("");
  EXPECT_EQ(s.Get("def"), "def");

  SnapshotValue& f = item.Value("float");
  f.Set(0.1f);
  // The float nearest to 0.1 is slightly larger, yet the text is the short form.
  EXPECT_EQ(f.Get(""), "0.1");

  i.SetNone();
  // SetNone leaves the old number in the slot, but every Get now answers with its default.
  EXPECT_EQ(i.ValueIB, 5);
  EXPECT_EQ(i.Get(3), 3);
  EXPECT_EQ(i.Get("d"), "d");
  EXPECT_FALSE(i.Get(false));
  i.Clear();
  EXPECT_EQ(i.Type, VT::None);
  EXPECT_EQ(i.ValueIB, 0);
}

TEST(SnapshotModelTest, DecodeValueKeepsTheSlotOnBadText) {
  SnapshotPoint point(nullptr, SnapshotPoint::Types::CheckPoint);
  SnapshotValue& v = point.Session("s").Item("i").Value("v");
  v.Set(4);
  v.DecodeValue("x");
  EXPECT_EQ(v.ValueIB, 4);
  v.DecodeValue("9");
  EXPECT_EQ(v.ValueIB, 9);
  v.Set(host::Vector4(1, 2, 3, 4));
  // Two components are too few for the stored Vector4, so all four old numbers stay.
  v.DecodeValue("(1, 2)");
  EXPECT_EQ(v.ValueFVC, host::Vector4(1, 2, 3, 4));
}

class PrefsProbe : public PersistencePrefs {};

TEST(SnapshotModelTest, ChangesPropagateUpAndMarkTheSavedDataDirty) {
  PrefsProbe prefs;
  testing::HeldPrefs held(prefs);
  PersistenceUserLevelPrefs owner;
  owner.Name = "Level.3";
  SnapshotPoint& point = owner.ExitPoint();
  SnapshotItem& item = point.Session("s").Item("i");
  item.Value("a").Set(1);
  // Clears the marks left by building the tree; otherwise the next Set would stop at an already
  // marked item.
  point.SetIsChangedSinceSnapshot(false);
  EXPECT_FALSE(item.IsChangedSinceSnapshot());
  EXPECT_FALSE(item.Value("a").IsChangedSinceSnapshot());

  const int before = prefs.UpdateCounter();
  item.Value("a").Set(2);
  EXPECT_TRUE(item.IsChangedSinceSnapshot());
  EXPECT_TRUE(point.Session("s").IsChangedSinceSnapshot());
  EXPECT_TRUE(point.IsChangedSinceSnapshot());
  // Item, session and point are all marked, but the root hears of it once.
  EXPECT_EQ(prefs.UpdateCounter(), before + 1);
  item.Value("b").Set(3);  // already marked: nothing new reaches the root
  EXPECT_EQ(prefs.UpdateCounter(), before + 1);

  EXPECT_EQ(item.Value("a").HierarchyPath(), "Level.3/ExitPoint/s/i/a");
  // Has neither parent nor name, so both parts of the path are placeholders.
  SnapshotValue orphan(nullptr, "");
  EXPECT_EQ(orphan.HierarchyPath(), "$noItem$/$noName$");
}

}  // namespace
}  // namespace Zelvo::Common

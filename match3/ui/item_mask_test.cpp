/*
 * Builds masks in code and reads the outcome from the active flags of objects or from a button's
 * interactable flag. The Mask helper fills in the comparison on an inactive object and only then
 * activates it, so the first evaluation sees the finished settings. The frame that follows lets
 * Start run and subscribe to the counter refresh, which the life count test depends on.
 */
#include "match3/ui/item_mask.h"

#include <gtest/gtest.h>

#include "host/core/transform.h"
#include "host/ui/widgets.h"
#include "match3/meta/clock_test_fixture.h"
#include "match3/session/item_counter.h"

namespace {

using Source = ItemMask::ComparisonSource;
using Op = ItemMask::ComparisonOperator;

// Relies on a new Value having Number as its source.
ItemMask::Value Number(int n) {
  ItemMask::Value v;
  v.value = n;
  return v;
}

class ItemMaskTest : public ClockFixture {
 protected:
  void SetUp() override {
    ClockFixture::SetUp();
    user = &Install(5, 5);
  }
  // A mask over two children, started.
  ItemMask& Mask(ItemMask::Value a, Op op, ItemMask::Value b) {
    host::GameObject& object = host::GameObject::Create("Mask");
    object.SetActive(false);
    for (const char* name : {"One", "Two"}) host::GameObject::Create(name).transform().SetParent(&object.transform(), false);
    ItemMask& mask = object.AddComponent<ItemMask>();
    mask.A = a;
    mask.mustBe = op;
    mask.B = b;
    object.SetActive(true);
    Frame();
    return mask;
  }
  static bool ChildActive(const ItemMask& mask, int i) { return mask.transform().GetChild(i).gameObject().activeSelf(); }

  CurrentUser* user = nullptr;
};

TEST_F(ItemMaskTest, ChildrenFollowTheLifeCount) {
  ItemMask::Value lives;
  lives.source = Source::Item;
  lives.compareItemID = ItemID::life;
  ItemMask& mask = Mask(lives, Op::Greater, Number(0));
  EXPECT_TRUE(ChildActive(mask, 0));
  (*user)[ItemID::life] = 0;
  // The mask has no per-frame check; this refresh is what makes it read the new count, and 0 > 0
  // is false.
  ItemCounter::RefreshAll();
  EXPECT_FALSE(ChildActive(mask, 0));
  EXPECT_FALSE(ChildActive(mask, 1));
}

TEST_F(ItemMaskTest, OperatorsAndSources) {
  struct Case {
    int a;
    Op op;
    int b;
    bool result;
  };
  // Equal operands separate the strict operators from the inclusive ones: 2 < 2 is false, 2 <= 2
  // is true. The last case uses an operator outside the enum, and the result stays false although
  // 1 equals 1.
  for (const Case& c : {Case{1, Op::Less, 2, true}, {2, Op::Less, 2, false}, {2, Op::EqualLess, 2, true},
                        {3, Op::Greater, 2, true}, {2, Op::EqualGreater, 2, true}, {1, Op::Equal, 2, false},
                        {1, static_cast<Op>(9), 1, false}}) {
    ItemMask& mask = Mask(Number(c.a), c.op, Number(c.b));
    EXPECT_EQ(ChildActive(mask, 0), c.result) << c.a << " " << static_cast<int>(c.op) << " " << c.b;
    // Each case builds its own mask, so the old one is removed before the next.
    host::Object::DestroyImmediate(&mask.gameObject());
  }
  ItemMask::Value unknown;
  unknown.source = Source::Reference;
  unknown.reference = "NoSuchReference";
  // A name nobody registered counts as 0 instead of failing.
  EXPECT_EQ(ItemMask::GetValue(unknown), 0);
}

TEST_F(ItemMaskTest, LockButtonLocksButtonsAndLeavesOtherTargets) {
  host::GameObject& object = host::GameObject::Create("Mask");
  object.SetActive(false);
  host::GameObject& withButton = host::GameObject::Create("Buy");
  auto& button = withButton.AddComponent<host::ui::Button>();
  host::GameObject& plain = host::GameObject::Create("Plain");
  ItemMask& mask = object.AddComponent<ItemMask>();
  // With the children left out, only the two listed objects are touched.
  mask.allChild = false;
  mask.action = ItemMask::ComparisonAction::LockButton;
  mask.targets = {host::Ref<host::GameObject>(&withButton), host::Ref<host::GameObject>(&plain)};
  mask.A = Number(5);  // 5 < 1 is false
  object.SetActive(true);
  Frame();
  EXPECT_FALSE(button.interactable);
  // The object without a button is skipped, and both stay visible because this action never
  // changes the active flag.
  EXPECT_TRUE(plain.activeSelf());
  EXPECT_TRUE(withButton.activeSelf());
}

}  // namespace

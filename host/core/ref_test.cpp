#include "host/core/ref.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/testing/host_fixture.h"

namespace host {
namespace {

struct Chip : Component {
  int value = 0;
};

namespace deep::inside {
struct Piece : Component {};
}  // namespace deep::inside

using RefTest = testing::HostFixture;

TEST_F(RefTest, ListKeepingADestroyedComponentStaysSafe) {
  std::vector<Ref<Chip>> chips;
  for (int i = 0; i < 3; ++i) {
    Chip& chip = GameObject::Create("Chip").AddComponent<Chip>();
    chip.value = i;
    chips.emplace_back(chip);
  }
  Object::Destroy(chips[1]);
  ASSERT_TRUE(chips[1]) << "deferred: still there until the end of the frame";
  Host::Step(0.02f);

  EXPECT_FALSE(chips[1]);
  EXPECT_EQ(chips[1].get(), nullptr);
  EXPECT_TRUE(chips[1] == nullptr);
  EXPECT_THROW((void)chips[1]->value, MissingReferenceError);
  int sum = 0;
  for (const Ref<Chip>& c : chips)
    if (c) sum += c->value;
  EXPECT_EQ(sum, 2);

  // New things take the freed memory and life slots; the old Ref stays empty.
  for (int i = 0; i < 10; ++i) GameObject::Create("New").AddComponent<Chip>();
  EXPECT_FALSE(chips[1]);
  Object::Destroy(chips[1]);  // destroying a missing thing does nothing
}

TEST_F(RefTest, ObjectTransformAndComponentRefsDieTogether) {
  GameObject& go = GameObject::Create("Board");
  Chip& chip = go.AddComponent<Chip>();
  Ref<GameObject> object = go;
  Ref<Transform> transform = go.transform();
  Ref<Component> asBase = Ref<Chip>(chip);
  EXPECT_EQ(asBase.get(), &chip);
  EXPECT_TRUE(transform == &go.transform());

  Object::DestroyImmediate(go);
  EXPECT_FALSE(object);
  EXPECT_FALSE(transform);
  EXPECT_FALSE(asBase);
  EXPECT_TRUE(object == nullptr);  // missing things compare equal to null
  EXPECT_FALSE(Ref<Chip>());
}

// Equality is identity: the same life of the same target, alive or not.
TEST_F(RefTest, RefsAreEqualWhenTheyNameTheSameLifeOfTheSameTarget) {
  Chip& a = GameObject::Create("A").AddComponent<Chip>();
  Chip& b = GameObject::Create("B").AddComponent<Chip>();
  const Ref<Chip> refA = a, againA = a, refB = b;
  const Ref<Component> baseA = refA;
  EXPECT_TRUE(refA == againA);
  EXPECT_TRUE(baseA == Ref<Component>(a));
  EXPECT_FALSE(refA == refB);
  EXPECT_TRUE(Ref<Chip>() == Ref<Chip>(nullptr));  // never set equals never set

  Object::DestroyImmediate(a.gameObject());
  Object::DestroyImmediate(b.gameObject());
  EXPECT_FALSE(refA);
  EXPECT_FALSE(refB);
  EXPECT_TRUE(refA == againA);        // still the same (dead) target
  EXPECT_FALSE(refA == refB);         // two different dead objects
  EXPECT_FALSE(refA == Ref<Chip>());  // dead is not never set...
  EXPECT_TRUE(refA == nullptr);       // ...though both read as missing

  // A new object in the freed slot is a new life, not the old target.
  Chip& c = GameObject::Create("C").AddComponent<Chip>();
  EXPECT_FALSE(refA == Ref<Chip>(c));
  EXPECT_FALSE(refB == Ref<Chip>(c));
}

TEST_F(RefTest, OnePrintingFormat) {
  GameObject& go = GameObject::Create("Board");
  Chip& chip = go.AddComponent<Chip>();
  auto& piece = go.AddComponent<deep::inside::Piece>();
  EXPECT_EQ(go.ToString(), "Board (GameObject)");
  EXPECT_EQ(chip.ToString(), "Board (Chip)");
  EXPECT_EQ(piece.ToString(), "Board (Piece)");
  EXPECT_EQ(TypeNameOf(typeid(std::vector<Ref<Chip>>)).substr(0, 17), "vector<Ref<Chip>,");

  Ref<Chip> ref = chip;
  std::ostringstream out;
  out << go.transform() << " | " << ref;
  Object::DestroyImmediate(chip);
  out << " | " << ref;
  EXPECT_EQ(out.str(), "Board (GameObject) | Board (Chip) | null");
  EXPECT_NE(go.GetInstanceID(), piece.GetInstanceID());
}

}  // namespace
}  // namespace host

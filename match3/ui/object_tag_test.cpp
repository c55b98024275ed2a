/*
 * Checks the tag registry through small scenes: objects are created and tagged first, then
 * Initialize lists them, and only then do look-ups find them. The registry is static, so it is
 * emptied after each test.
 */
#include "match3/ui/object_tag.h"

#include "host/core/game_object.h"
#include "host/core/object.h"
#include "host/core/transform.h"
#include "match3/ui/ui_test_fixture.h"

namespace {

class ObjectTagTest : public UiFixture {
 protected:
  // Setting the tag registers nothing yet; the object is listed under whatever tag it has when
  // Initialize runs.
  host::GameObject& Tagged(const std::string& name, const std::string& tag, host::GameObject* parent = nullptr) {
    host::GameObject& object = host::GameObject::Create(name);
    if (parent != nullptr) object.transform().SetParent(&parent->transform());
    object.AddComponent<ObjectTag>().tag = tag;
    return object;
  }
  void TearDown() override {
    // Without this, listings from one test would still be in the registry for the next.
    ObjectTag::ResetForTests();
    UiFixture::TearDown();
  }
};

// Scene order holds below the roots and for inactive objects, and lookups of
// a tag nobody carries answer nothing rather than failing.
TEST_F(ObjectTagTest, FindsTaggedObjectsInSceneOrder) {
  host::GameObject& first = Tagged("First", "alpha");
  host::GameObject& second = Tagged("Second", "alpha", &first);
  second.SetActive(false);
  host::GameObject& third = Tagged("Third", "beta");
  ObjectTag::Initialize();

  // The inactive child is found too and comes after its parent.
  EXPECT_EQ(ObjectTag::Get("alpha"), (std::vector<host::GameObject*>{&first, &second}));
  EXPECT_EQ(ObjectTag::GetFirst("beta"), &third);
  EXPECT_EQ(ObjectTag::GetRandom("beta"), &third);
  EXPECT_EQ(ObjectTag::GetFirst("gamma"), nullptr);
  EXPECT_EQ(ObjectTag::GetRandom("gamma"), nullptr);
  EXPECT_TRUE(ObjectTag::Get("gamma").empty());
  EXPECT_EQ(ObjectTag::GetFirst<ObjectTag>("beta"), third.GetComponent<ObjectTag>());
  EXPECT_EQ(ObjectTag::GetFirst<host::Transform>("gamma"), nullptr);

  // The caller's copy is its own.
  ObjectTag::Get("alpha").clear();
  EXPECT_EQ(ObjectTag::Get("alpha").size(), 2u);
}

TEST_F(ObjectTagTest, DestroyedObjectsLeaveTheTagTheyWereListedUnder) {
  host::GameObject& first = Tagged("First", "alpha");
  host::GameObject& second = Tagged("Second", "alpha");
  ObjectTag::Initialize();

  // The object is listed under "alpha" by now, and changing the field doesn't move it. Its removal
  // has to go by the remembered tag.
  first.GetComponent<ObjectTag>()->tag = "beta";
  host::Object::DestroyImmediate(first);
  EXPECT_EQ(ObjectTag::GetFirst("alpha"), &second);
  EXPECT_TRUE(ObjectTag::Get("beta").empty());
}

TEST_F(ObjectTagTest, RegisteringTwiceListsTwiceAndRemovesOneAtATime) {
  host::GameObject& object = Tagged("Twice", "alpha");
  ObjectTag::Initialize();
  // The second run appends to the lists of the first, giving two entries for one object.
  ObjectTag::Initialize();
  EXPECT_EQ(ObjectTag::Get("alpha").size(), 2u);
  object.GetComponent<ObjectTag>()->Remove();
  // Remove erases a single match, so one of the two listings is left.
  EXPECT_EQ(ObjectTag::Get("alpha"), (std::vector<host::GameObject*>{&object}));
}

}  // namespace

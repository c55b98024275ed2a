/*
 * Checks placement, sibling order and activation of transforms as they move between parents. The
 * tests share one turned and scaled parent and one child that starts as a root, so each test
 * chooses how to join them. World values are often read, changed and read again, which also checks
 * that kept values are dropped in between. Positions and scales are compared with a tolerance
 * because they pass through rotations.
 */
#include "host/core/transform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "host/core/game_object.h"
#include "host/testing/hook_recorder.h"
#include "host/testing/host_fixture.h"
#include "host/testing/log_capture.h"

namespace host {
namespace {

using ::testing::ElementsAre;

// Within 1e-5 on every axis.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

class TransformTest : public testing::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    // A parent at (10, 0, 0), turned 90 degrees about z, scaled by 2.
    parent = &GameObject::Create("Parent").transform();
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    parent->SetLocalScale({2, 2, 2});
    child = &GameObject::Create("Child").transform();
    // Two units from the parent along world x; the expected local values below follow from this
    // offset.
    child->SetLocalPosition({12, 0, 0});
  }
  Transform* parent;
  Transform* child;
};

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacement) {
  child->SetParent(parent);
  ExpectNear(child->position(), {12, 0, 0});
  // The offset (2, 0, 0) turned back by 90 degrees is (0, -2, 0), and divided by the scale of 2 it
  // is (0, -1, 0).
  ExpectNear(child->localPosition(), {0, -1, 0});
  ExpectNear(child->localScale(), {0.5f, 0.5f, 0.5f});
  ExpectNear(child->lossyScale(), {1, 1, 1});
  EXPECT_TRUE(child->rotation() == Quaternion::Identity());
  EXPECT_TRUE(child->localRotation() == Quaternion::Euler(0, 0, -90));

  // As a root its local values are its world values, so the numbers from before the first move
  // come back.
  child->SetParent(nullptr);
  ExpectNear(child->localPosition(), {12, 0, 0});
  ExpectNear(child->localScale(), {1, 1, 1});
  EXPECT_EQ(parent->childCount(), 0);
}

TEST_F(TransformTest, ReparentingWithoutKeepingMovesWithTheParent) {
  child->SetParent(parent, false);
  ExpectNear(child->localPosition(), {12, 0, 0});
  // Scaled to 24, turned onto y, moved by the parent.
  ExpectNear(child->position(), {10, 24, 0});
  // The local scale stays 1, so the parent's 2 shows through.
  ExpectNear(child->lossyScale(), {2, 2, 2});
  EXPECT_TRUE(child->rotation() == Quaternion::Euler(0, 0, 90));
  EXPECT_EQ(&parent->GetChild(0), child);
  EXPECT_EQ(&child->root(), parent);

  // The position was read just above and is therefore kept; this would still read (10, 24, 0) if
  // setting it did not drop the kept value.
  child->SetPosition({0, 0, 5});
  ExpectNear(child->position(), {0, 0, 5});
  child->SetRotation(Quaternion::Euler(0, 0, 30));
  EXPECT_TRUE(child->rotation() == Quaternion::Euler(0, 0, 30));
}

TEST_F(TransformTest, MatricesAgreeWithThePointTransforms) {
  child->SetParent(parent, false);
  child->SetLocalRotation(Quaternion::Euler(10, 20, 30));
  // A different scale on each axis reveals swapped axes, and none is 0, so the matrix has an
  // inverse.
  child->SetLocalScale({1, 3, 0.5f});
  const Vector3 p{1, -2, 3};
  Vector3 world = child->TransformPoint(p);
  // The matrix and the point walk are computed separately from the same local values, so each
  // checks the other.
  ExpectNear(child->localToWorldMatrix().MultiplyPoint3x4(p), world);
  ExpectNear(child->worldToLocalMatrix().MultiplyPoint3x4(world), p);
  ExpectNear(child->InverseTransformPoint(world), p);
  ExpectNear(child->localToWorldMatrix().GetPosition(), child->position());
}

TEST_F(TransformTest, CyclesAndBadIndicesAreRefused) {
  testing::LogCapture log;
  child->SetParent(parent);
  // Both this call and the next would close a loop; each leaves the parent a root and logs one
  // line.
  parent->SetParent(child);
  parent->SetParent(parent);
  EXPECT_EQ(parent->parent(), nullptr);
  EXPECT_EQ(log.Count("Transform: SetParent: cannot parent"), 2);
  // With a single child, 1 is the first index out of range.
  EXPECT_THROW(parent->GetChild(1), std::out_of_range);

  Transform& second = GameObject::Create("Second").transform();
  second.SetParent(parent);
  EXPECT_EQ(&parent->GetChild(1), &second);  // children keep their order
  EXPECT_TRUE(second.IsChildOf(*parent));
  EXPECT_FALSE(parent->IsChildOf(second));
}

// The names of the parent's children, in order.
std::string Order(const Transform& parent) {
  std::string names;
  for (int i = 0; i < parent.childCount(); ++i) names += parent.GetChild(i).gameObject().name();
  return names;
}

TEST_F(TransformTest, SiblingOrderMovesOneChildAndKeepsTheRest) {
  Transform* kids[4];
  for (int i = 0; i < 4; ++i) {
    kids[i] = &GameObject::Create(std::string(1, static_cast<char>('A' + i))).transform();
    kids[i]->SetParent(parent);
  }
  struct Case {
    int child;
    int index;  // -1: first, 99: last (by name), else SetSiblingIndex
    const char* order;
  } cases[] = {
      {0, 2, "BCAD"}, {0, 0, "ABCD"}, {3, 1, "ADBC"}, {3, 3, "ABCD"},
      {2, -1, "CABD"}, {2, 99, "ABDC"}, {1, -7, "BACD"}, {1, 1000, "ACDB"},
  };
  for (const Case& c : cases) {
    // Sending each child to the end in turn restores the order from any start: BCAD becomes BCDA,
    // CDAB, DABC and then ABCD.
    for (Transform* k : kids) k->SetAsLastSibling();  // back to A B C D
    ASSERT_EQ(Order(*parent), "ABCD");
    Transform& moved = *kids[c.child];
    if (c.index == -1)
      moved.SetAsFirstSibling();
    else if (c.index == 99)
      moved.SetAsLastSibling();
    else
      moved.SetSiblingIndex(c.index);
    EXPECT_EQ(Order(*parent), c.order) << moved.gameObject().name() << " to " << c.index;
    // Reading the index back must agree with GetChild for the children that were shifted as well
    // as for the one moved.
    for (int i = 0; i < parent->childCount(); ++i) EXPECT_EQ(parent->GetChild(i).GetSiblingIndex(), i);
  }
  // A root has no siblings to move among.
  Transform& root = GameObject::Create("Root").transform();
  root.SetSiblingIndex(3);
  root.SetAsLastSibling();
  EXPECT_EQ(root.GetSiblingIndex(), 0);
  EXPECT_EQ(root.parent(), nullptr);
}

TEST_F(TransformTest, ActivationFollowsTheNewParent) {
  // The journal belongs to the type and not to one component, so entries from earlier use would
  // spoil the exact list below.
  testing::HookRecorder::Journal().clear();
  child->gameObject().AddComponent<testing::HookRecorder>();
  // The child is still a root here, so it stays active until it is moved under the parent.
  parent->gameObject().SetActive(false);
  child->SetParent(parent);
  EXPECT_FALSE(child->gameObject().activeInHierarchy());
  child->SetParent(nullptr);
  EXPECT_TRUE(child->gameObject().activeInHierarchy());
  // Joining the inactive parent adds OnDisable and leaving it adds the second OnEnable; Awake is
  // not repeated.
  EXPECT_THAT(testing::HookRecorder::Journal(),
              ElementsAre("Child.Awake", "Child.OnEnable", "Child.OnDisable", "Child.OnEnable"));
}

}  // namespace
}  // namespace host

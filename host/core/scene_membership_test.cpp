/*
 * Checks that objects in GameObject::kNoScene stay inactive, together with their children, until
 * they are moved into a scene. The first test follows such a parent and child through a step, an
 * unload and a move into a scene; the second detaches children from such a parent. HookRecorder's
 * journal shows which hooks ran and in what order.
 */
#include <gtest/gtest.h>

#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/testing/hook_recorder.h"
#include "host/testing/host_fixture.h"

namespace host {
namespace {

using testing::HookRecorder;

class SceneMembershipTest : public testing::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    // The journal is shared by the tests, so entries left by an earlier one would break the exact
    // comparisons.
    HookRecorder::Journal().clear();
  }
};

TEST_F(SceneMembershipTest, ObjectsInNoSceneNeverRunAndJoinAScene) {
  GameObject& t = GameObject::CreateInScene("T", GameObject::kNoScene);
  GameObject& child = GameObject::Create("C");
  // Parenting alone takes the child out of its scene, as the scene() check below shows.
  child.transform().SetParent(&t.transform());
  t.AddComponent<HookRecorder>();
  child.AddComponent<HookRecorder>();
  Host::Step(0.1f);

  // The own flags stay, but nothing is active, found or called.
  EXPECT_TRUE(t.activeSelf());
  EXPECT_FALSE(t.activeInHierarchy());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_EQ(child.scene(), GameObject::kNoScene);
  EXPECT_EQ(Object::FindObjectOfType<HookRecorder>(), nullptr);
  EXPECT_TRUE(HookRecorder::Journal().empty());

  // A template survives scene unloads.
  Host::DestroyAllExceptSurvivors();
  // Unlike FindObjectOfType above, this search counts inactive objects: T and C.
  ASSERT_EQ(Object::FindObjectsOfTypeAll<GameObject>().size(), 2u);

  t.MoveToScene(GameObject::CreationScene());
  EXPECT_TRUE(child.activeInHierarchy());
  // The parent comes first, and each object gets both its hooks before the next one starts.
  EXPECT_EQ(HookRecorder::Journal(),
            (std::vector<std::string>{"T.Awake", "T.OnEnable", "C.Awake", "C.OnEnable"}));
}

TEST_F(SceneMembershipTest, ChildTakenOutKeepsItsScene) {
  GameObject& t = GameObject::CreateInScene("T", GameObject::kNoScene);
  GameObject& child = GameObject::CreateInScene("C", GameObject::kNoScene);
  child.transform().SetParent(&t.transform());
  child.transform().SetParent(nullptr);
  EXPECT_EQ(child.scene(), GameObject::kNoScene);
  EXPECT_FALSE(child.activeInHierarchy());

  GameObject& scene = GameObject::Create("S");
  scene.transform().SetParent(&t.transform());
  EXPECT_FALSE(scene.activeInHierarchy());
  // Detaching does not bring back the scene an object had before it was parented.
  scene.transform().SetParent(nullptr);
  EXPECT_EQ(scene.scene(), GameObject::kNoScene);

  child.MoveToScene(7);
  EXPECT_EQ(child.scene(), 7);
  EXPECT_TRUE(child.activeInHierarchy());
}

}  // namespace
}  // namespace host

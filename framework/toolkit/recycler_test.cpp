#include "framework/toolkit/recycler.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/common/common_types.h"
#include "framework/toolkit/toolkit_types.h"
#include "host/core/host.h"
#include "host/core/transform.h"
#include "host/testing/scene_fixture.h"

namespace Zelvo::Common {
namespace {

std::vector<std::string>& Heard() {
  static std::vector<std::string> heard;
  return heard;
}

// Receives the three notifications by name and notes whether its object was
// active when each arrived.
class Listener : public host::Component {
 public:
  Listener() {
    for (const char* message : {"OnRecyclerIsCreated", "OnRecyclerIsReused", "OnRecyclerIsRecycled"}) {
      ReceiveMessage(message, [this, message](const std::any&) {
        Heard().push_back(gameObject().name() + ":" + message + (gameObject().activeSelf() ? "" : "(inactive)"));
      });
    }
  }
};
// Has no receiver: the notifications pass it by.
class Bystander : public host::Component {};

class RecyclerTest : public host::testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    RegisterCommonTypes(host::TypeRegistry::Main());
    RegisterToolkitTypes(host::TypeRegistry::Main());
    host::Reflect<Listener>(host::TypeRegistry::Main(), "RecyclerTest.Listener", "Component");
    host::Reflect<Bystander>(host::TypeRegistry::Main(), "RecyclerTest.Bystander", "Component");
    Heard().clear();
  }

  Recycler& MakePool(const std::string& name, bool isRecycling = true, bool isReusingAsActive = true) {
    host::GameObject& object = host::GameObject::Create(name);
    object.SetActive(false);
    Recycler& pool = object.AddComponent<Recycler>();
    pool.IsRecyclingStart = isRecycling;
    pool.IsReusingAsActive = isReusingAsActive;
    object.AddComponent<Bystander>();
    object.AddComponent<Listener>();
    object.SetActive(true);
    object.transform().SetPosition({3, 4, 5});
    object.transform().SetLocalScale({2, 2, 2});
    return pool;
  }
};

TEST_F(RecyclerTest, ReuseRecycleReuseGivesTheSameNamedCopy) {
  Recycler& pool = MakePool("Bullet");
  Recycler* first = pool.ReuseInstance();
  Recycler* second = pool.ReuseInstance();
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_NE(first, &pool);
  EXPECT_EQ(first->gameObject().name(), "(Re)Bullet");
  EXPECT_EQ(second->gameObject().name(), "(Re)Bullet");
  EXPECT_EQ(first->Pool(), &pool);
  EXPECT_EQ(first->LoadingState(), LoadableComponent::LoadingStates::Ready);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"(Re)Bullet:OnRecyclerIsCreated", "(Re)Bullet:OnRecyclerIsCreated"}));

  first->transform().SetPosition({-9, -9, -9});
  Heard().clear();
  first->RecycleIt();
  EXPECT_EQ(first->transform().parent(), &pool.transform());
  EXPECT_FALSE(first->gameObject().activeSelf());
  EXPECT_EQ(Heard(), std::vector<std::string>{"(Re)Bullet:OnRecyclerIsRecycled"});

  Heard().clear();
  Recycler* again = second->ReuseInstance();  // a copy serves from its pool
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->transform().parent(), nullptr);
  EXPECT_TRUE(again->gameObject().activeSelf());
  EXPECT_EQ(again->transform().position(), host::Vector3(3, 4, 5));
  EXPECT_EQ(again->transform().localScale(), host::Vector3(2, 2, 2));
  EXPECT_EQ(Heard(), std::vector<std::string>{"(Re)Bullet:OnRecyclerIsReused"});
  ASSERT_NE(pool.RecycledInstances(), nullptr);
  EXPECT_TRUE(pool.RecycledInstances()->empty());
}

TEST_F(RecyclerTest, ReusedAsInactiveHearsTheMessageWhileActive) {
  Recycler& pool = MakePool("Spark", true, false);
  Recycler* copy = pool.ReuseInstance();
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->gameObject().activeSelf());
  copy->RecycleIt();
  Heard().clear();
  EXPECT_EQ(pool.ReuseInstance(), copy);
  EXPECT_FALSE(copy->gameObject().activeSelf());
  EXPECT_EQ(Heard(), std::vector<std::string>{"(Re)Spark:OnRecyclerIsReused"});
}

TEST_F(RecyclerTest, ForeignOrPoollessCopiesAreDestroyed) {
  Recycler& pool = MakePool("A");
  Recycler& other = MakePool("B");
  host::GameObject& holder = host::GameObject::Create("Holder");
  pool.transform().SetParent(&holder.transform());
  host::Ref<Recycler> foreign(other.ReuseInstance());
  Heard().clear();
  pool.RecycleInstance(foreign.get());
  EXPECT_EQ(Heard(), std::vector<std::string>{"(Re)B:OnRecyclerIsRecycled"});
  EXPECT_EQ(pool.transform().parent(), &holder.transform());
  EXPECT_EQ(pool.RecycledInstances(), nullptr);

  Recycler& plain = MakePool("Plain", false);
  host::Ref<Recycler> clone(plain.ReuseInstance());
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->Pool(), nullptr);
  EXPECT_FALSE(clone->IsRecycling());
  EXPECT_EQ(clone->gameObject().name(), "Plain (Clone)");
  clone->RecycleIt();

  host::Host::Step(0.01f);
  EXPECT_FALSE(foreign);
  EXPECT_FALSE(clone);
}

TEST_F(RecyclerTest, DestroyAllRecycledDissolvesThePool) {
  Recycler& pool = MakePool("Pool");
  host::Ref<Recycler> a(pool.ReuseInstance());
  host::Ref<Recycler> b(pool.ReuseInstance());
  host::Ref<Recycler> c(pool.ReuseInstance());
  a->RecycleIt();
  b->RecycleIt();
  c->RecycleIt();
  // A parked copy taken out of the stack stays where it is.
  b->DestroyAllRecycled();
  ASSERT_EQ(pool.RecycledInstances()->size(), 2u);
  EXPECT_EQ(b->transform().parent(), nullptr);

  pool.DestroyAllRecycled();
  EXPECT_FALSE(pool.IsRecycling());
  EXPECT_TRUE(pool.RecycledInstances()->empty());
  host::Host::Step(0.01f);
  EXPECT_FALSE(a);
  EXPECT_FALSE(c);
  EXPECT_TRUE(b);
}

TEST_F(RecyclerTest, NullInstanceIsIgnored) {
  Recycler& pool = MakePool("Pool");
  pool.RecycleInstance(nullptr);
  EXPECT_EQ(pool.RecycledInstances(), nullptr);
}

}  // namespace
}  // namespace Zelvo::Common

/*
 * Checks the entity registry together with EntityCore's action rules by building small object
 * trees and reading back IDs, actions, names and filter results. MakeContainer gives each test a
 * loaded container whose entities have IDs in creation order, and PassEntity asks for its own
 * removal in the middle of a pass. Covering is tested with a substitute for the physics query.
 */
#include "framework/common/entity_container.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/core/host.h"
#include "host/core/transform.h"
#include "host/testing/host_fixture.h"

namespace Zelvo::Common {
namespace {

using Actions = EntityCore::Actions;

// Deletes or removes itself from inside the processing pass when told to.
class PassEntity : public EntityCore {
 public:
  bool deleteInPass = false;
  bool removeInPass = false;
  void OnProcessing(float time) override {
    // The base call advances ActionTimer, which the pass test reads. With both flags set the
    // deletion wins, since an entity marked Deleting refuses Removing.
    EntityCore::OnProcessing(time);
    if (deleteInPass) DeleteIt();
    if (removeInPass) RemoveIt();
  }
};

class EntityContainerTest : public host::testing::HostFixture {
 protected:
  void TearDown() override {
    // The query is static and shared by all containers, so one left set would reach into the next
    // test and hold a pointer to an entity of this one.
    EntityContainer::ContactQuery = nullptr;
    HostFixture::TearDown();
  }

  EntityContainer& MakeContainer(int entities) {
    host::GameObject& root = host::GameObject::Create("Box");
    for (int i = 0; i < entities; ++i) {
      host::GameObject& child = host::GameObject::Create("E" + std::to_string(i));
      child.transform().SetParent(&root.transform());
      child.AddComponent<PassEntity>();
    }
    EntityContainer& container = root.AddComponent<EntityContainer>();
    // Loading here makes the container collect its children before it is returned, so tests can
    // use IDs at once.
    container.LoadComponent();
    return container;
  }
  static PassEntity* At(EntityContainer& c, int id) { return dynamic_cast<PassEntity*>(c.EntityAt(id)); }
};

TEST_F(EntityContainerTest, CollectsAndRemovesByMovingTheLastEntry) {
  EntityContainer& box = MakeContainer(3);
  ASSERT_EQ(box.EntityCount(), 3);
  PassEntity* first = At(box, 0);
  PassEntity* last = At(box, 2);
  EXPECT_EQ(first->Action(), Actions::Contained);
  EXPECT_EQ(first->LastAction(), Actions::Alone);
  EXPECT_GE(first->UniqueID(), 1);
  // Kind is empty, which leaves the dot before the space. The unique ID is read from the entity
  // because its counter is static and does not restart with each container.
  EXPECT_EQ(first->Name, "E0.Game.Visual. {Box-0} (" + std::to_string(first->UniqueID()) + ")");
  EXPECT_EQ(first->gameObject().name(), first->Name);

  // Entity 0 leaves a gap that the last one, ID 2, fills, so the survivors are numbered 0 and 1.
  box.RemoveEntity(first);
  EXPECT_EQ(box.EntityCount(), 2);
  EXPECT_EQ(box.EntityAt(0), last);
  EXPECT_EQ(last->ContainerID(), 0);
  EXPECT_EQ(first->Action(), Actions::Alone);
  EXPECT_EQ(first->ContainerID(), -1);
  EXPECT_FALSE(first->IsContained());
  box.RemoveEntity(first);  // a free entity: nothing
  EXPECT_EQ(box.EntityCount(), 2);
}

TEST_F(EntityContainerTest, RegistryGrowsByHalf) {
  EntityContainer& box = MakeContainer(10);
  EXPECT_EQ(box.RegistryLength(), 10);
  host::GameObject& extra = host::GameObject::Create("Extra");
  // The eleventh entity finds all 10 slots taken, and (10 * 150 + 10) / 100 makes 15. The contact
  // buffer follows on request: its 10 entries are fewer than 15, so it is resized to 25.
  box.AddEntity(&extra.AddComponent<PassEntity>());
  EXPECT_EQ(box.RegistryLength(), 15);
  EXPECT_EQ(box.EntityCount(), 11);
  EXPECT_GE(box.ContactColliders().size(), 15u);
}

TEST_F(EntityContainerTest, DeletingDuringAPassWaitsForItsEnd) {
  EntityContainer& box = MakeContainer(3);
  host::Ref<PassEntity> doomed(At(box, 1));
  host::Ref<PassEntity> leaving(At(box, 2));
  doomed->deleteInPass = true;
  leaving->removeInPass = true;
  // Entities 1 and 2 are marked during the pass. Afterwards 2 is removed and 1 deleted, which
  // leaves entity 0 with the 0.5 seconds on its timer.
  box.ProcessingOnEntities(0.5f);
  EXPECT_EQ(box.EntityCount(), 1);
  EXPECT_FALSE(doomed->IsContained());
  EXPECT_EQ(leaving->Action(), Actions::Alone);
  EXPECT_FLOAT_EQ(At(box, 0)->ActionTimer, 0.5f);
  // The removed entity outlives the step, while the deleted one is gone after it.
  host::Host::Step(0.01f);
  EXPECT_FALSE(doomed);
  EXPECT_TRUE(leaving);
}

TEST_F(EntityContainerTest, ActionRules) {
  EntityContainer& box = MakeContainer(1);
  PassEntity* e = At(box, 0);
  e->SetAction(Actions::Selected);
  EXPECT_EQ(e->Action(), Actions::Selected);
  EXPECT_EQ(e->LastAction(), Actions::Contained);
  // Alone and Contained are refused by SetAction, as they belong to joining and leaving a
  // container, so Selected stays.
  e->SetAction(Actions::Alone);
  e->SetAction(Actions::Contained);
  EXPECT_EQ(e->Action(), Actions::Selected);
  e->SetAction(Actions::Removing);
  // After Removing nothing but Deleting is accepted, and after Deleting nothing at all.
  e->SetAction(Actions::Ready);
  EXPECT_EQ(e->Action(), Actions::Removing);
  e->SetAction(Actions::Deleting);
  EXPECT_EQ(e->Action(), Actions::Deleting);
  e->SetAction(Actions::Ready);
  EXPECT_EQ(e->Action(), Actions::Deleting);
  EXPECT_EQ(e->xInfos, "Action:Deleting; Covered:False");
}

TEST_F(EntityContainerTest, FiltersChain) {
  EntityContainer& box = MakeContainer(4);
  At(box, 0)->Type = EntityCore::Types::ChipSimple;
  At(box, 1)->Type = EntityCore::Types::ChipSimple;
  At(box, 1)->Placement = EntityCore::Placements::Menu;
  At(box, 2)->Type = EntityCore::Types::ChipSimple;
  At(box, 2)->Kind = "red";
  // Entities 0, 1 and 2 pass the type test, then 1 falls out for its Menu placement; registry
  // order is kept.
  EXPECT_EQ(box.Filter().By(EntityCore::Types::ChipSimple, true).Skip(EntityCore::Placements::Menu).ResultsCopy(),
            (std::vector<EntityCore*>{At(box, 0), At(box, 2)}));
  EXPECT_EQ(box.Filter().By("red").ResultOne(), At(box, 2));
  EXPECT_EQ(box.Filter().Skip(At(box, 0)).GetResults<PassEntity>().size(), 3u);
  EXPECT_EQ(box.Filter().By(host::Color(1, 1, 1, 1)).Results().size(), 4u);
  box.DeleteFiltering();
  EXPECT_EQ(box.ResultOne(), nullptr);
}

TEST_F(EntityContainerTest, ColourIdentifiers) {
  EntityContainer& box = MakeContainer(1);
  PassEntity* e = At(box, 0);
  e->Color = host::Color(1, 0, 0, 1);
  // Opaque red has bytes r = 255 and a = 255. ColorID32 keeps red in the lowest byte and ColorID
  // in bits 16 to 23; both results are negative as signed numbers, hence the casts.
  EXPECT_EQ(static_cast<std::uint32_t>(e->ColorID32()), 0xFF0000FFu);
  EXPECT_EQ(static_cast<std::uint32_t>(e->ColorID()), 0xFFFF0000u);
}

TEST_F(EntityContainerTest, CoveringAsksThePhysicsQuery) {
  EntityContainer& box = MakeContainer(2);
  PassEntity* back = At(box, 0);
  PassEntity* front = At(box, 1);
  back->CoverableShape = back;  // the shape stands for a collider here
  // Reports the front entity for whatever shape is asked about, so the result depends on the
  // shapes and hooks alone.
  EntityContainer::ContactQuery = [front](const host::Component&, std::int32_t, float, float,
                                          std::vector<host::Component*>& results) { results.push_back(front); };
  box.RefreshCovering(true);
  EXPECT_TRUE(back->IsCovered());
  EXPECT_FALSE(front->IsCovered());  // it has no shape
  EXPECT_EQ(back->xInfos, "Action:Contained; Covered:True");

  EntityContainer::ContactQuery = nullptr;
  // The forced refresh cleared the dirty flag, so the old answer stands although the query is
  // gone. Marking it dirty lets the next refresh find no contacts and uncover the entity.
  box.RefreshCovering(false);  // not dirty: nothing
  EXPECT_TRUE(back->IsCovered());
  box.SetCoveringAsDirty();
  box.RefreshCovering(false);
  EXPECT_FALSE(back->IsCovered());
}

TEST_F(EntityContainerTest, DestroyingTheContainerCanTakeTheEntities) {
  EntityContainer& box = MakeContainer(2);
  host::Ref<PassEntity> a(At(box, 0));
  host::GameObject& loose = host::GameObject::Create("Loose");
  // Moved out of the container's tree, this entity would survive the destruction of the box; just
  // the flag can take it along.
  a->transform().SetParent(&loose.transform());
  box.IsDestroyEntitiesAfterContainer = true;
  host::Object::DestroyImmediate(&box.gameObject());
  host::Host::Step(0.01f);
  EXPECT_FALSE(a);
}

TEST_F(EntityContainerTest, EntityLeavesItsContainerWhenDestroyed) {
  EntityContainer& box = MakeContainer(2);
  // Destroying entity 0 makes it leave its container by itself, and the former entity 1 takes over
  // ID 0.
  host::Object::DestroyImmediate(&At(box, 0)->gameObject());
  EXPECT_EQ(box.EntityCount(), 1);
  EXPECT_EQ(At(box, 0)->ContainerID(), 0);
}

}  // namespace
}  // namespace Zelvo::Common

/*
 * Runs the CSG components in a scene and checks what they leave on the output object. World builds
 * two operands, an output and an operator; the tests then change the operator's fields, advance
 * time by one physics step and read the mesh back. The remaining tests cover operands without a
 * solid, the repeated transform of a CSGObject and the attributes copied into a mesh.
 */
#include "framework/geometry/csg_components.h"

#include <gtest/gtest.h>

#include "framework/geometry/geometry_test_support.h"
#include "framework/geometry/test_resets.h"
#include "host/core/host.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/render/mesh.h"
#include "host/render/render_types.h"
#include "host/render/renderer.h"
#include "host/testing/log_capture.h"
#include "host/testing/scene_fixture.h"

namespace {

using Plomark::Solid;

class CsgComponentsTest : public host::testing::SceneFixture {
 protected:
  CsgComponentsTest() : SceneFixture(&Plomark::RegisterGeometryTestResets) {}
  void SetUp() override {
    SceneFixture::SetUp();
    host::RegisterRenderTypes(host::TypeRegistry::Main());
    Plomark::RegisterGeometryTypes(host::TypeRegistry::Main());
  }

  // GenerateSolid is not called here, so the operator gets the solid exactly as assigned.
  host::GameObject& Operand(const char* name, const Solid& solid) {
    host::GameObject& o = host::GameObject::Create(name);
    o.AddComponent<host::MeshFilter>();
    o.AddComponent<CSGObject>().AssignSolid(solid);
    return o;
  }

  // Operands A and B (unit cubes half overlapping) and an output object.
  CSGOperator& World(CSGOperator::OperatorType operation) {
    host::GameObject& a = Operand("A", Plomark::testing::UnitCube());
    // Shifted by half its width, B shares a volume of 0.5 with A: the union is 1 + 1 - 0.5 = 1.5
    // and the difference 1 - 0.5 = 0.5.
    host::GameObject& b = Operand("B", Plomark::testing::UnitCube(Plomark::Point3d(0.5, 0, 0)));
    host::GameObject& out = host::GameObject::Create("Out");
    host::GameObject& holder = host::GameObject::Create("Operator");
    CSGOperator& op = holder.AddComponent<CSGOperator>();
    op.objectA = host::Ref<host::GameObject>(&a);
    op.objectB = host::Ref<host::GameObject>(&b);
    op.output = host::Ref<host::GameObject>(&out);
    op.operation = operation;
    return op;
  }

  static void PhysicsStep() { host::Host::Step(host::Time::FixedDeltaTime()); }

  // Needs an earlier physics step, as the output object has no mesh filter before the first result
  // is applied.
  static double OutputVolume(const CSGOperator& op) {
    const std::shared_ptr<host::Mesh>& mesh = op.output.get()->GetComponent<host::MeshFilter>()->mesh();
    std::vector<Plomark::Point3d> p;
    for (const host::Vector3& v : mesh->vertices()) p.emplace_back(v.x, v.y, v.z);
    return Plomark::testing::Volume(Solid(p, mesh->triangles(), {}, {}, {}));
  }
};

TEST_F(CsgComponentsTest, OperationChangeShowsOnTheNextPhysicsStep) {
  CSGOperator& op = World(CSGOperator::OperatorType::Union);
  PhysicsStep();
  const Plomark::BooleanModeller* modeller = op.modeller();
  ASSERT_NE(modeller, nullptr);
  EXPECT_NEAR(OutputVolume(op), 1.5, 1e-6);
  EXPECT_FALSE(op.objectA.get()->activeSelf());
  EXPECT_FALSE(op.objectB.get()->activeSelf());
  EXPECT_EQ(op.output.get()->GetComponent<host::MeshFilter>()->mesh()->name(), "Out-mesh");
  ASSERT_NE(op.output.get()->GetComponent<host::MeshRenderer>(), nullptr);

  op.operation = CSGOperator::OperatorType::Difference;
  // Writing the field changes nothing by itself; FixedUpdate notices it on the next step.
  EXPECT_NEAR(OutputVolume(op), 1.5, 1e-6);
  PhysicsStep();
  EXPECT_NEAR(OutputVolume(op), 0.5, 1e-6);
  // A new operation reuses the modeller built in Start.
  EXPECT_EQ(op.modeller(), modeller);
}

TEST_F(CsgComponentsTest, TwoTogglesBetweenStepsApplyNothing) {
  CSGOperator& op = World(CSGOperator::OperatorType::Intersection);
  PhysicsStep();
  const host::Mesh* shown = op.output.get()->GetComponent<host::MeshFilter>()->mesh().get();
  // FixedUpdate compares the switch with its last applied value and does not count flips, so two
  // flips cancel out.
  op.enableOperator = !op.enableOperator;
  op.enableOperator = !op.enableOperator;
  PhysicsStep();
  EXPECT_EQ(op.output.get()->GetComponent<host::MeshFilter>()->mesh().get(), shown);
  op.enableOperator = !op.enableOperator;
  PhysicsStep();
  // Comparing addresses works because the filter still holds the old mesh while the new one is
  // allocated, so the new one cannot take over its address.
  EXPECT_NE(op.output.get()->GetComponent<host::MeshFilter>()->mesh().get(), shown);
}

TEST_F(CsgComponentsTest, HundredSwitchesLeaveOneOutputMesh) {
  CSGOperator& op = World(CSGOperator::OperatorType::Union);
  // Weak pointers watch the meshes without keeping them alive; only the one the filter still holds
  // should survive.
  std::vector<std::weak_ptr<host::Mesh>> made;
  for (int i = 0; i < 100; ++i) {
    // The operation alternates, so every step really builds a new mesh.
    op.operation = i % 2 == 0 ? CSGOperator::OperatorType::Union : CSGOperator::OperatorType::Difference;
    PhysicsStep();
    made.push_back(op.output.get()->GetComponent<host::MeshFilter>()->mesh());
  }
  int alive = 0;
  for (const auto& m : made) alive += m.expired() ? 0 : 1;
  EXPECT_EQ(alive, 1);
}

TEST_F(CsgComponentsTest, MissingOperandSolidsLeaveTheOperatorInert) {
  host::testing::LogCapture log;
  host::GameObject& plain = host::GameObject::Create("Plain");
  CSGOperator& op = host::GameObject::Create("Operator").AddComponent<CSGOperator>();
  // The object exists but has no CSGObject, so Start returns before it makes a modeller.
  op.objectA = host::Ref<host::GameObject>(&plain);
  PhysicsStep();
  EXPECT_TRUE(log.Contains("ObjectA is not a CSGObject."));
  EXPECT_EQ(op.modeller(), nullptr);

  host::GameObject& a = Operand("A", Plomark::testing::UnitCube());
  // Here A is valid and objectB stays an empty reference, which takes Start to its second check.
  CSGOperator& second = host::GameObject::Create("Second").AddComponent<CSGOperator>();
  second.objectA = host::Ref<host::GameObject>(&a);
  PhysicsStep();
  EXPECT_TRUE(log.Contains("ObjectB is not a CSGObject."));
}

TEST_F(CsgComponentsTest, GenerateSolidStartsFromTheAssignedSolid) {
  host::testing::LogCapture log;
  host::GameObject& o = host::GameObject::Create("Moved");
  CSGObject& csg = o.AddComponent<CSGObject>();
  csg.AssignSolid(Plomark::testing::UnitCube());
  // Without a mesh filter the call logs and leaves the solid as assigned.
  csg.GenerateSolid();
  EXPECT_TRUE(log.Contains("No mesh filter to get vertices from."));
  o.AddComponent<host::MeshFilter>();
  o.transform().SetLocalPosition({2, 0, 0});
  csg.GenerateSolid();
  csg.GenerateSolid();
  // Two calls must shift the first corner from 0 to 2; a shift added to the previous result would
  // give 4.
  EXPECT_EQ(csg.GetSolid()->vertices()[0].x, 2.0);
}

TEST_F(CsgComponentsTest, MeshTakesUVFromUAndV) {
  host::GameObject& target = host::GameObject::Create("Target");
  // The third texture component, 3, has no place in the mesh's uv, and the colours have no alpha,
  // which must come out as 1.
  const Solid solid({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}, {{1, 0.5, 0.25}, {1, 1, 1}, {1, 1, 1}},
                    {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}, {{0.1, 0.2, 3}, {0.3, 0.4, 3}, {0.5, 0.6, 3}});
  auto material = std::make_shared<host::Material>();
  const std::shared_ptr<host::Mesh> mesh = CSGSceneObject::GenerateMesh(target, material, solid);
  ASSERT_EQ(mesh->uv().size(), 3u);
  EXPECT_EQ(mesh->uv()[1].x, 0.3f);
  EXPECT_EQ(mesh->uv()[1].y, 0.4f);
  EXPECT_EQ(mesh->colors()[0].g, 0.5f);
  EXPECT_EQ(mesh->colors()[0].a, 1.0f);
  EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(target.GetComponent<host::MeshRenderer>()->sharedMaterial(), material);
}

}  // namespace

// Procedural meshes: a 64 x 64 sphere, a Bezier tube of 100 segments, and
// the play scene's backing plate (a rounded box less a thinner box, then
// mapped by a second member of the chain), made at every start of the scene.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "framework/geometry/bezier_mesh_sprite.h"
#include "framework/geometry/geometry_test_support.h"
#include "framework/geometry/procedural_mesh.h"
#include "host/core/game_object.h"
#include "host/core/object.h"
#include "host/core/transform.h"
#include "host/render/mesh.h"

namespace {

using Zelvo::Visuals::ProceduralMesh;

// Times three mesh builds on host objects that are made once before the loop, so setup stays out
// of the measurement. What the last iteration left is checked after the loop: a wrong count, an
// open surface or a volume out of range is reported as an error. Each benchmark then destroys its
// root object.
void BM_Sphere64(benchmark::State& state) {
  host::GameObject& o = host::GameObject::Create("Ball");
  ProceduralMesh& p = o.AddComponent<ProceduralMesh>();
  p.Shape = ProceduralMesh::Shapes::Sphere;
  p.LongitudeParts = p.LatitudeParts = 64;
  std::size_t vertices = 0;
  for (auto _ : state) {
    const auto mesh = p.CreateMesh();
    vertices = mesh->vertices().size();
    benchmark::DoNotOptimize(mesh.get());
  }
  if (vertices != 65u * 66u) state.SkipWithError(("a 64 x 64 sphere has 4290 vertices, not " + std::to_string(vertices)).c_str());
  host::Object::DestroyImmediate(&o);
}
BENCHMARK(BM_Sphere64)->Unit(benchmark::kMicrosecond);

// A tube of 100 segments along a wavy path, every segment rebuilt.
void BM_Tube100(benchmark::State& state) {
  host::GameObject& o = host::GameObject::Create("Tube");
  Zelvo::Visuals::BezierMeshSprite& tube = o.AddComponent<Zelvo::Visuals::BezierMeshSprite>();
  tube.Type = Zelvo::Visuals::BezierMeshSprite::Types::Cubic;
  tube.HasLineSeperatedMesh = false;
  std::vector<Zelvo::Common::BezierPoint> points;
  // The loop includes both ends, so 101 points give the 100 segments that LinesNumber is checked
  // for below. Odd points are raised by 0.3, so the path zigzags from x = 0 to x = 50.
  for (int i = 0; i <= 100; ++i)
    points.emplace_back(host::Vector3(i * 0.5f, (i % 2) * 0.3f, 0), host::Vector3(-0.2f, 0, 0),
                        host::Vector3(0.2f, 0, 0), host::Color::White(), host::Vector3(0.1f, 0.1f, 1));
  tube.LoadPoints(points);
  for (auto _ : state) {
    tube.CreateMesh();
    benchmark::DoNotOptimize(tube.Mesh().get());
  }
  if (tube.LinesNumber() != 100 || !tube.Mesh() || tube.Mesh()->vertices().empty())
    state.SkipWithError("the tube was not built");
  // SkipWithError does not leave the function, so a missing mesh gets this far too and has to be
  // tested for again.
  state.counters["vertices"] = tube.Mesh() ? static_cast<double>(tube.Mesh()->vertices().size()) : 0.0;
  host::Object::DestroyImmediate(&o);
}
BENCHMARK(BM_Tube100)->Unit(benchmark::kMillisecond);

// The plate of the play scene with its settings.
void BM_PlateSubtractChain(benchmark::State& state) {
  host::GameObject& plate = host::GameObject::Create("BoardPlate");
  host::GameObject& recess = host::GameObject::Create("PlateRecess");
  host::GameObject& skin = host::GameObject::Create("PlateSkin");
  recess.transform().SetParent(&plate.transform());
  skin.transform().SetParent(&plate.transform());
  // Both boxes are 0.3 thick and centred on their objects: the plate spans z from -0.15 to 0.15
  // and the cutter from -0.35 to -0.05, so they share 0.1 of depth. Moving the recess changes the
  // volume expected below.
  recess.transform().SetLocalPosition({0, 0, -0.2f});
  ProceduralMesh& cutter = recess.AddComponent<ProceduralMesh>();
  cutter.Shape = ProceduralMesh::Shapes::Box;
  cutter.Scale = {6.3f, 7, 0.3f};
  cutter.LongitudeParts = cutter.LatitudeParts = 1;
  cutter.Process();
  ProceduralMesh& head = plate.AddComponent<ProceduralMesh>();
  head.Shape = ProceduralMesh::Shapes::Box;
  head.Operation = ProceduralMesh::Operations::OpSubtract;
  head.Scale = {6.7f, 7.4f, 0.3f};
  head.LongitudeParts = head.LatitudeParts = 1;
  head.RoundingParts = 1;
  head.RoundingScale = 0.2f;
  head.OpSourceObject = host::Ref<host::GameObject>(&recess);
  ProceduralMesh& member = skin.AddComponent<ProceduralMesh>();
  member.Operation = ProceduralMesh::Operations::UVOnly;
  member.UVMapping = ProceduralMesh::UVMappings::PlanarXY;
  // The loop calls only the head, so the member's mapping enters the measured work through this
  // link.
  head.Next = host::Ref<ProceduralMesh>(&member);
  for (auto _ : state) {
    head.CleanProcess();
    head.Process();
    benchmark::DoNotOptimize(head.ResultMesh().get());
  }
  const Plomark::Solid result = ProceduralMesh::ConvertMeshToSolid(*head.ResultMesh(), 0);
  // An empty string means the surface is closed. The volume taken below has a meaning only for a
  // closed surface.
  const std::string open = Plomark::testing::ClosedProblem(result);
  if (!open.empty()) state.SkipWithError(("the plate is not closed: " + open).c_str());
  // The box less the recess, 0.1 deep over 6.3 x 7, less a little for the rounded edges.
  const double volume = Plomark::testing::Volume(result);
  // In numbers, 14.874 for the box less 4.41 for the recess gives the upper bound of 10.464, and
  // the lower one is 9.964. A plate left uncut would be far above both.
  if (volume < 6.7 * 7.4 * 0.3 - 6.3 * 7 * 0.1 - 0.5 || volume > 6.7 * 7.4 * 0.3 - 6.3 * 7 * 0.1)
    state.SkipWithError(("the plate's volume is " + std::to_string(volume)).c_str());
  state.counters["triangles"] = static_cast<double>(head.ResultMesh()->triangles().size() / 3);
  host::Object::DestroyImmediate(&plate);
}
BENCHMARK(BM_PlateSubtractChain)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

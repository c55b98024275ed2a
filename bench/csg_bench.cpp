// The boolean modeller on two overlapping spheres of 1,000 triangles each:
// the construction (splitting and classification), then each composition.

#include <benchmark/benchmark.h>

#include <string>

#include "framework/geometry/boolean_modeller.h"
#include "framework/geometry/geometry_test_support.h"
#include "framework/geometry/helper.h"
#include "framework/geometry/primitive_tables.h"

namespace {

using Plomark::BooleanModeller;
using Plomark::Point3d;
using Plomark::Solid;

// 25 meridians and 20 parallels: 1,000 triangles.
Solid Sphere(const Point3d& centre) {
  // Built once and shared by both spheres, which differ only in their centre.
  static const Plomark::PrimitiveTable table = Plomark::LatheSphere(25, 20);
  // A slight turn keeps the two spheres' rings out of each other's planes.
  return Plomark::testing::PoseTable(table.vertices, table.indices, Point3d(1, 1, 1),
                                     {0.96, -0.28, 0, 0.28, 0.96, 0, 0, 0, 1}, centre);
}

// Built at the first call and kept, so all benchmarks work on the same solid.
const Solid& First() {
  static const Solid s = Sphere(Point3d(0, 0, 0));
  return s;
}

const Solid& Second() {
  static const Solid s = Sphere(Point3d(0.3, 0.1, 0.05));
  return s;
}

// Checks a modeller through its union, outside the timed loops. ClosedProblem gives an empty text
// for a closed solid, otherwise what is wrong with it.
void CheckUnion(benchmark::State& state, BooleanModeller& m) {
  const Solid u = m.getUnion();
  const std::string open = Plomark::testing::ClosedProblem(u);
  if (!open.empty()) state.SkipWithError(("the union is not closed: " + open).c_str());
  state.counters["union_triangles"] = static_cast<double>(u.indices().size() / 3);
}

void BM_Construct(benchmark::State& state) {
  for (auto _ : state) {
    // Helper is reset before each modeller is built; here that is part of the measured time.
    Plomark::Helper::Reset();
    BooleanModeller m(First(), Second());
    benchmark::DoNotOptimize(m.getObject1()->getNumFaces());
  }
  // The modellers of the loop are gone by now, so one more is built the same way for the check.
  Plomark::Helper::Reset();
  BooleanModeller m(First(), Second());
  CheckUnion(state, m);
}
BENCHMARK(BM_Construct)->Unit(benchmark::kMillisecond);

// The composition is a template parameter, a pointer to a member function, so one body serves all
// three registrations below.
template <Solid (BooleanModeller::*Compose)()>
void BM_Compose(benchmark::State& state) {
  Plomark::Helper::Reset();
  // Built once outside the timing: the iterations, and the union check after them, all compose
  // from this one modeller.
  BooleanModeller m(First(), Second());
  size_t triangles = 0;
  for (auto _ : state) {
    const Solid s = (m.*Compose)();
    triangles = s.indices().size() / 3;
    benchmark::DoNotOptimize(triangles);
  }
  if (triangles == 0) state.SkipWithError("the composition is empty");
  state.counters["triangles"] = static_cast<double>(triangles);
  CheckUnion(state, m);
}
BENCHMARK(BM_Compose<&BooleanModeller::getUnion>)->Name("BM_Union")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Compose<&BooleanModeller::getIntersection>)->Name("BM_Intersection")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Compose<&BooleanModeller::getDifference>)->Name("BM_Difference")->Unit(benchmark::kMicrosecond);

void BM_Merge(benchmark::State& state) {
  size_t triangles = 0;
  for (auto _ : state) {
    const Solid s = BooleanModeller::ComposeSolidByMerge(First(), Second());
    triangles = s.indices().size() / 3;
    benchmark::DoNotOptimize(triangles);
  }
  // A merge keeps every triangle of both spheres, 1,000 + 1,000, where a union would cut and drop
  // some.
  if (triangles != 2000) state.SkipWithError(("the merge holds " + std::to_string(triangles) + " triangles").c_str());
  state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_Merge)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

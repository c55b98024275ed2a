// Seeded pairs of turned boxes and spheres in general position: every
// result is closed, its volume matches a voxel count of the same operation,
// and union plus intersection balance the operands.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <cstring>

#include "framework/geometry/boolean_modeller.h"
#include "framework/geometry/geometry_test_support.h"
#include "framework/geometry/helper.h"
#include "framework/geometry/primitive_tables.h"
#include "framework/geometry/test_resets.h"
#include "host/testing/host_fixture.h"

namespace Plomark {
namespace {

using testing::ClosedProblem;
using testing::Volume;

class CsgPropertyTest : public host::testing::HostFixture {
 protected:
  CsgPropertyTest() : HostFixture(&RegisterGeometryTestResets) {}
};

// Where each column of the grid meets a convex solid: the lowest and highest
// z of its triangles above the column centre; empty when lo > hi.
struct Spans {
  int n;
  double x0, y0, dx, dy;
  std::vector<double> lo, hi;

  Spans(int n_, const Bound& box) : n(n_), x0(box.xMin), y0(box.yMin) {
    dx = (box.xMax - box.xMin) / n;
    dy = (box.yMax - box.yMin) / n;
    // Starting with lo above hi marks the column as empty, and the first hit replaces both values.
    lo.assign(static_cast<size_t>(n) * n, 1e300);
    hi.assign(static_cast<size_t>(n) * n, -1e300);
  }

  // One span per column cannot hold a gap, so the solid has to be convex.
  void add(const Solid& s) {
    for (size_t t = 0; t + 2 < s.indices().size(); t += 3) {
      const Point3d &a = s.vertices()[s.indices()[t]], &b = s.vertices()[s.indices()[t + 1]],
                    &c = s.vertices()[s.indices()[t + 2]];
      // Twice the signed area of the triangle seen along z. Near zero the triangle stands upright
      // and covers no column, and the divisions below would blow up. The sign cancels in u and v,
      // so the winding does not matter.
      const double det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
      if (std::abs(det) < 1e-14) continue;
      // Column i has its centre at x0 + (i + 0.5) * dx, hence the - 0.5. With dx = 0.25 and a
      // triangle starting 1 past x0, 1 / 0.25 - 0.5 = 3.5 gives column 3. Rounding outwards may
      // take in a column too many, which the u, v test drops.
      const int i0 = std::max(0, static_cast<int>(std::floor((std::min({a.x, b.x, c.x}) - x0) / dx - 0.5)));
      const int i1 = std::min(n - 1, static_cast<int>(std::ceil((std::max({a.x, b.x, c.x}) - x0) / dx - 0.5)));
      const int j0 = std::max(0, static_cast<int>(std::floor((std::min({a.y, b.y, c.y}) - y0) / dy - 0.5)));
      const int j1 = std::min(n - 1, static_cast<int>(std::ceil((std::max({a.y, b.y, c.y}) - y0) / dy - 0.5)));
      for (int i = i0; i <= i1; ++i) {
        for (int j = j0; j <= j1; ++j) {
          const double x = x0 + (i + 0.5) * dx, y = y0 + (j + 0.5) * dy;
          const double u = ((x - a.x) * (c.y - a.y) - (c.x - a.x) * (y - a.y)) / det;
          const double v = ((b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y)) / det;
          // The slack keeps a centre on a shared edge from being missed by both triangles; being
          // hit by both is harmless, since only the minimum and maximum are kept.
          if (u < -1e-12 || v < -1e-12 || u + v > 1 + 1e-12) continue;
          const double z = a.z + u * (b.z - a.z) + v * (c.z - a.z);
          const size_t k = static_cast<size_t>(i) * n + j;
          lo[k] = std::min(lo[k], z);
          hi[k] = std::max(hi[k], z);
        }
      }
    }
  }
};

struct Estimate {
  double a = 0, b = 0, both = 0;
  // The shared part is counted in both a and b, so it is taken off once.
  double unite() const { return a + b - both; }
  double difference() const { return a - both; }
};

// Voxel centres of a 256^3 grid over both bounds, counted per operation
// (both solids are convex).
Estimate VoxelEstimate(const Solid& sa, const Solid& sb) {
  constexpr int kN = 256;
  Bound box(sa.vertices());
  // One box around both solids gives them the same columns, so their spans can be compared index
  // by index.
  for (const Point3d& p : sb.vertices()) box.checkVertex(p);
  const double dx = (box.xMax - box.xMin) / kN, dy = (box.yMax - box.yMin) / kN, dz = (box.zMax - box.zMin) / kN;
  Spans pa(kN, box), pb(kN, box);
  pa.add(sa);
  pb.add(sb);
  auto count = [&](double lo, double hi) -> double {
    if (lo > hi) return 0.0;
    // Centres zMin + (k + 0.5) dz within [lo, hi].
    const double first = std::ceil((lo - box.zMin) / dz - 0.5), last = std::floor((hi - box.zMin) / dz - 0.5);
    // With zMin = 0, dz = 0.5 and a span from 0.5 to 2, first is 1 and last is 3: three centres,
    // at 0.75, 1.25 and 1.75. A span that falls between two centres has last = first - 1 and
    // counts 0.
    return std::max(0.0, std::min(last, kN - 1.0) - std::max(first, 0.0) + 1.0);
  };
  Estimate e;
  for (size_t k = 0; k < pa.lo.size(); ++k) {
    e.a += count(pa.lo[k], pa.hi[k]);
    e.b += count(pb.lo[k], pb.hi[k]);
    // Two spans overlap from the higher start to the lower end; if they are apart, lo > hi and
    // count gives 0.
    e.both += count(std::max(pa.lo[k], pb.lo[k]), std::min(pa.hi[k], pb.hi[k]));
  }
  const double cell = dx * dy * dz;
  e.a *= cell;
  e.b *= cell;
  e.both *= cell;
  return e;
}

std::array<double, 9> RandomRotation(std::mt19937_64& rng) {
  // A unit quaternion from three uniform numbers.
  std::uniform_real_distribution<double> u(0.0, 1.0);
  const double u1 = u(rng), u2 = u(rng) * 2 * std::numbers::pi, u3 = u(rng) * 2 * std::numbers::pi;
  // a² + b² = 1, and the sine and cosine pairs keep that sum, so w, x, y, z has unit length and
  // the matrix below is a pure rotation.
  const double a = std::sqrt(1 - u1), b = std::sqrt(u1);
  const double w = a * std::sin(u2), x = a * std::cos(u2), y = b * std::sin(u3), z = b * std::cos(u3);
  return {1 - 2 * (y * y + z * z), 2 * (x * y - z * w),     2 * (x * z + y * w),
          2 * (x * y + z * w),     1 - 2 * (x * x + z * z), 2 * (y * z - x * w),
          2 * (x * z - y * w),     2 * (y * z + x * w),     1 - 2 * (x * x + y * y)};
}

Solid RandomShape(std::mt19937_64& rng, bool sphere) {
  std::uniform_real_distribution<double> size(0.6, 1.4), place(-0.4, 0.4);
  const PrimitiveTable& table = sphere ? SphereTable() : BoxTable();
  // A sphere takes a single factor for all axes to stay round; a box gets one for each axis.
  const Point3d scale = sphere ? Point3d(1, 1, 1).scale(size(rng)) : Point3d(size(rng), size(rng), size(rng));
  return testing::PoseTable(table.vertices, table.indices, scale, RandomRotation(rng),
                            Point3d(place(rng), place(rng), place(rng)));
}

bool Near(double value, double estimate) {
  // One percent of the estimate, but at least 0.001, because the grid's error does not shrink
  // along with a small volume. An estimate of 2 allows 0.02; below 0.1 the fixed limit takes over.
  return std::abs(value - estimate) <= std::max(0.01 * std::abs(estimate), 0.001);
}

// What is wrong with the seed's results, empty when nothing.
std::string SeedProblem(int seed) {
  std::mt19937_64 rng(static_cast<std::uint64_t>(seed));
  // The two remainders mix the kinds: seed 1 gives two boxes, 2 a sphere and a box, 3 a box and a
  // sphere, 6 two spheres.
  const Solid a = RandomShape(rng, seed % 2 == 0);
  const Solid b = RandomShape(rng, seed % 3 == 0);
  BooleanModeller m(a, b);
  const Solid unite = m.getUnion(), meet = m.getIntersection(), cut = m.getDifference();
  const Estimate e = VoxelEstimate(a, b);
  const double va = Volume(a), vb = Volume(b), vu = Volume(unite), vi = Volume(meet), vd = Volume(cut);
  std::string problem;
  for (const auto& [name, s] : {std::pair{"union", &unite}, {"intersection", &meet}, {"difference", &cut}}) {
    const std::string open = ClosedProblem(*s);
    if (!open.empty()) problem += std::string(" ") + name + ": " + open + ";";
  }
  if (!Near(vu, e.unite())) problem += " union " + std::to_string(vu) + " vs " + std::to_string(e.unite()) + ";";
  if (!Near(vi, e.both)) problem += " intersection " + std::to_string(vi) + " vs " + std::to_string(e.both) + ";";
  if (!Near(vd, e.difference())) {
    problem += " difference " + std::to_string(vd) + " vs " + std::to_string(e.difference()) + ";";
  }
  // This balance involves no voxels, so it can be held far tighter than the comparisons above.
  if (std::abs(vu + vi - va - vb) > 1e-6 * (va + vb)) {
    problem += " union + intersection " + std::to_string(vu + vi) + " vs " + std::to_string(va + vb) + ";";
  }
  return problem;
}

class CsgSeedTest : public CsgPropertyTest, public ::testing::WithParamInterface<int> {};

// 200 seeds in eight runs of 25.
TEST_P(CsgSeedTest, PairsAreClosedAndMatchTheVoxelCount) {
  // Parameter 0 runs seeds 1 to 25, and parameter 7 runs 176 to 200.
  for (int seed = GetParam() * 25 + 1; seed <= GetParam() * 25 + 25; ++seed) {
    EXPECT_EQ(SeedProblem(seed), "") << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, CsgSeedTest, ::testing::Range(0, 8));

TEST_F(CsgPropertyTest, SameInputsGiveBitIdenticalSolids) {
  auto run = [] {
    // Reset and the fixed seed are repeated inside run so that both runs begin alike.
    Helper::Reset();
    std::mt19937_64 rng(77);
    const Solid a = RandomShape(rng, true), b = RandomShape(rng, false);
    return BooleanModeller(a, b).getDifference();
  };
  const Solid first = run(), second = run();
  ASSERT_EQ(first.indices(), second.indices());
  // The sizes must agree before the loop indexes both solids.
  ASSERT_EQ(first.vertices().size(), second.vertices().size());
  for (size_t i = 0; i < first.vertices().size(); ++i) {
    // Comparing bytes is stricter than ==, which treats 0.0 and -0.0 as equal.
    EXPECT_EQ(std::memcmp(&first.vertices()[i], &second.vertices()[i], sizeof(Point3d)), 0) << i;
    EXPECT_EQ(std::memcmp(&first.normals()[i], &second.normals()[i], sizeof(Vector3d)), 0) << i;
    EXPECT_EQ(std::memcmp(&first.uvms()[i], &second.uvms()[i], sizeof(Point3d)), 0) << i;
  }
}

}  // namespace
}  // namespace Plomark

#include "framework/geometry/primitive_tables.h"

#include <cmath>
#include <numbers>

namespace Plomark {

namespace {

void Triangle(PrimitiveTable& t, int a, int b, int c) { t.indices.insert(t.indices.end(), {a, b, c}); }

// Rings of `segments` points around y, from bottom to top, with a centre
// point closing each end: rings[k] = {y, radius}.
PrimitiveTable Lathe(int segments, const std::vector<std::pair<double, double>>& rings) {
  PrimitiveTable t;
  t.vertices.emplace_back(0.0, rings.front().first, 0.0);
  for (const auto& [y, radius] : rings) {
    for (int s = 0; s < segments; ++s) {
      const double a = 2.0 * std::numbers::pi * s / segments;
      t.vertices.emplace_back(radius * std::cos(a), y, radius * std::sin(a));
    }
  }
  t.vertices.emplace_back(0.0, rings.back().first, 0.0);
  const int bottom = 0, top = static_cast<int>(t.vertices.size()) - 1;
  auto at = [segments](int ring, int s) { return 1 + ring * segments + (s % segments); };
  const int last = static_cast<int>(rings.size()) - 1;
  // Segment by segment, caps and sides mixed: a cut through the sides then
  // breaks few faces in a row, which the splitting takes for a stall.
  for (int s = 0; s < segments; ++s) {
    Triangle(t, bottom, at(0, s), at(0, s + 1));
    for (int r = 0; r < last; ++r) {
      Triangle(t, at(r, s), at(r + 1, s), at(r + 1, s + 1));
      Triangle(t, at(r, s), at(r + 1, s + 1), at(r, s + 1));
    }
    Triangle(t, top, at(last, s + 1), at(last, s));
  }
  return t;
}

PrimitiveTable MakeBox() {
  PrimitiveTable t;
  for (int i = 0; i < 8; ++i) t.vertices.emplace_back(i & 1 ? 0.5 : -0.5, i & 2 ? 0.5 : -0.5, i & 4 ? 0.5 : -0.5);
  const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& q : quads) {
    Triangle(t, q[0], q[1], q[2]);
    Triangle(t, q[0], q[2], q[3]);
  }
  return t;
}

}  // namespace

PrimitiveTable LatheSphere(int segments, int innerRings) {
  std::vector<std::pair<double, double>> rings;
  for (int r = 1; r <= innerRings; ++r) {
    const double polar = std::numbers::pi * r / (innerRings + 1);
    rings.emplace_back(-0.5 * std::cos(polar), 0.5 * std::sin(polar));
  }
  PrimitiveTable t = Lathe(segments, rings);
  // The poles sit on the surface, not at the end rings' height.
  t.vertices.front() = Point3d(0.0, -0.5, 0.0);
  t.vertices.back() = Point3d(0.0, 0.5, 0.0);
  return t;
}

const PrimitiveTable& BoxTable() {
  static const PrimitiveTable table = MakeBox();
  return table;
}

const PrimitiveTable& ConeTable() {
  static const PrimitiveTable table = [] {
    PrimitiveTable t = Lathe(72, {{-0.5, 0.5}, {0.0, 0.25}});
    t.vertices.back() = Point3d(0.0, 0.5, 0.0);
    return t;
  }();
  return table;
}

const PrimitiveTable& CylinderTable() {
  static const PrimitiveTable table = Lathe(54, {{-0.5, 0.5}, {0.5, 0.5}});
  return table;
}

const PrimitiveTable& SphereTable() {
  static const PrimitiveTable table = LatheSphere(24, 20);
  return table;
}

}  // namespace Plomark

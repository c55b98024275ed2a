#pragma once

#include <cmath>

#include "host/math/vector3.h"

namespace Zelvo::Visuals {

// Unit length however short the vector is: the engine's normalising gives
// zero below a length of 1e-5, which loses the normals of flattened shapes
// and the tangents at the eased ends of straight Bezier segments.
inline host::Vector3 ExactUnit(const host::Vector3& v) {
  const double len = std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y +
                               static_cast<double>(v.z) * v.z);
  if (len == 0.0) return host::Vector3::Zero();
  return host::Vector3(static_cast<float>(v.x / len), static_cast<float>(v.y / len), static_cast<float>(v.z / len));
}

}  // namespace Zelvo::Visuals
